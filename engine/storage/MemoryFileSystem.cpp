#include "engine/storage/MemoryFileSystem.h"

namespace engine {
namespace {

class MemoryFile final : public WritableFile {
public:
    MemoryFile(std::map<std::string, std::string>& files, std::string path) : files_(files), path_(std::move(path)) {}

    bool Write(std::string_view data) override {
        files_[path_] += data;
        return true;
    }
    bool Flush() override { return true; }
    bool Close() override { return true; }

private:
    std::map<std::string, std::string>& files_;
    std::string path_;
};

}  // namespace

std::optional<std::string> MemoryFileSystem::ReadText(const std::string& path) {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

std::optional<std::uint64_t> MemoryFileSystem::RegularFileSize(const std::string& path) {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second.size();
}

std::unique_ptr<WritableFile> MemoryFileSystem::OpenWrite(const std::string& path, WriteMode mode) {
    ++writeCount;
    std::string& data = files[path];
    if (mode == WriteMode::Truncate) data.clear();
    return std::make_unique<MemoryFile>(files, path);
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
