/*
 * Keeps files as entries of one ordered map and simulates unreadable ones through a second map,
 * whose reasons win when a path is read. Folders have no entries of their own and are inferred
 * from path prefixes. A writer changes the map directly, so readers see its data before it is
 * closed.
 */
#include "engine/storage/MemoryFileSystem.h"

namespace engine {
namespace {

class MemoryFile final : public WritableFile {
public:
    // Holds the map by reference, so a MemoryFile must not outlive the file system that opened it.
    MemoryFile(std::map<std::string, std::string>& files, std::string path)
        : files_(files), path_(std::move(path)) {}

    bool Write(std::string_view data) override {
        // The entry is looked up by name at every write, so a file removed while open comes back
        // under its old path.
        files_[path_] += data;
        return true;
    }
    bool Flush() override { return true; }
    bool Close() override { return true; }

private:
    std::map<std::string, std::string>& files_;
    std::string path_;
};

bool IsUnder(const std::string& path, const std::string& dir) {
    // The character after the prefix has to be a slash: "data/ab" is not under "data/a".
    return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/';
}

}  // namespace

const std::string* MemoryFileSystem::BrokenReason(const std::string& path) const {
    for (const auto& [at, reason] : broken) {
        if (path == at || IsUnder(path, at)) return &reason;
    }
    return nullptr;
}

std::optional<std::string> MemoryFileSystem::ReadFile(const std::string& path, std::string& reason) {
    if (const std::string* why = BrokenReason(path)) {
        reason = *why;
        return std::nullopt;
    }
    const auto it = files.find(path);
    if (it == files.end()) {
        const auto next = files.upper_bound(path);
        reason = next != files.end() && IsUnder(next->first, path) ? "is a folder" : "does not exist";
        return std::nullopt;
    }
    if (it->second.size() > kMaxFileSize) {
        reason = "is larger than 16 MB";
        return std::nullopt;
    }
    return it->second;
}

std::unique_ptr<WritableFile> MemoryFileSystem::OpenWrite(const std::string& path, WriteMode mode) {
    ++writeCount;
    // The lookup creates a missing entry, so opening alone leaves an empty file, in append mode
    // too.
    std::string& data = files[path];
    if (mode == WriteMode::Truncate) data.clear();
    return std::make_unique<MemoryFile>(files, path);
}

bool MemoryFileSystem::Exists(const std::string& path) {
    return files.count(path) != 0 || broken.count(path) != 0;
}

bool MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
    // A broken entry moves together with its reason, which lets a caller put aside a file it
    // cannot read.
    if (const auto b = broken.find(from); b != broken.end()) {
        std::string reason = std::move(b->second);
        broken.erase(b);
        broken[to] = std::move(reason);
        return true;
    }
    const auto it = files.find(from);
    if (it == files.end()) return false;
    // The content is taken out before the erase and stored afterwards, so renaming a path to
    // itself keeps it.
    std::string data = std::move(it->second);
    files.erase(it);
    files[to] = std::move(data);
    return true;
}

// The sum makes both erasures run, where a logical or would stop after the first success; false
// means neither map held the path.
bool MemoryFileSystem::Remove(const std::string& path) { return files.erase(path) + broken.erase(path) != 0; }

std::vector<std::string> MemoryFileSystem::ListFiles(const std::string& dir,
                                                     std::vector<FileProblem>& problems) {
    std::string prefix = dir;
    // The added slash keeps "data2/x" out of a listing of "data"; an empty dir stays an empty
    // prefix and matches all paths.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    std::vector<std::string> out;
    // The map iterates in key order and the same prefix is cut from each match, so the result is
    // already sorted.
    for (const auto& [path, data] : files) {
        if (path.compare(0, prefix.size(), prefix) == 0 && !BrokenReason(path)) {
            out.push_back(path.substr(prefix.size()));
        }
    }
    bool anything = !out.empty();
    for (const auto& [path, reason] : broken) {
        if (path.compare(0, prefix.size(), prefix) == 0) {
            problems.push_back({path, reason});
            anything = true;
        }
    }
    if (!anything) problems.push_back({dir, files.count(dir) ? "is a file, not a folder" : "does not exist"});
    return out;
}

}  // namespace engine
