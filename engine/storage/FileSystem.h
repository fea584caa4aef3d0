#pragma once
// File access for the engine: content, stored settings and saved records all go through this interface,
// so the engine holds no file code of its own. The platform provides the disk backend; tests use
// MemoryFileSystem. Paths use '/' separators.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// Whole file, or nothing when it cannot be read.
    virtual std::optional<std::string> ReadText(const std::string& path) = 0;
    /// Writes through a temporary file then renames it over `path`, so a reader never sees half a file.
    /// Missing parent folders are created.
    virtual bool WriteAtomic(const std::string& path, std::string_view data) = 0;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    /// Regular files under `dir`, as paths relative to it, sorted; recursive into sub-folders.
    virtual std::vector<std::string> ListFiles(const std::string& dir) = 0;
};

/// `a` + '/' + `b`, without doubling separators; `b` alone when `a` is empty.
std::string JoinPath(std::string_view a, std::string_view b);

}  // namespace engine
