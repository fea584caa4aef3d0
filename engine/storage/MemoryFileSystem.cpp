#include "engine/storage/MemoryFileSystem.h"

namespace engine {

std::optional<std::string> MemoryFileSystem::ReadText(const std::string& path) {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool MemoryFileSystem::WriteAtomic(const std::string& path, std::string_view data) {
    ++writeCount;
    files[path] = std::string(data);
    return true;
}

bool MemoryFileSystem::Exists(const std::string& path) { return files.count(path) != 0; }

bool MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
    const auto it = files.find(from);
    if (it == files.end()) return false;
    std::string data = std::move(it->second);
    files.erase(it);
    files[to] = std::move(data);
    return true;
}

bool MemoryFileSystem::Remove(const std::string& path) { return files.erase(path) != 0; }

std::vector<std::string> MemoryFileSystem::ListFiles(const std::string& dir) {
    std::string prefix = dir;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    for (const auto& [path, data] : files) {
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path.substr(prefix.size()));
    }
    return out;
}

}  // namespace engine
