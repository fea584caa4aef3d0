#pragma once
// File access for the engine: content, stored settings and saved records all go through this interface,
// so the engine holds no file code of its own. The platform provides the disk backend; tests use
// MemoryFileSystem. Paths use '/' separators.
//
// Reads take only regular files of at most kMaxFileSize bytes: a folder, a FIFO, a device or an endless
// file in the place of a data file is refused with a reason instead of blocking or eating memory.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Something under a folder that a listing could not take: the path and why ("dangling symlink").
struct FileProblem {
    std::string path;
    std::string reason;
};

class FileSystem {
public:
    /// Data files are small; this bounds what one read may hold.
    static constexpr std::size_t kMaxFileSize = 16 * 1024 * 1024;

    virtual ~FileSystem() = default;

    /// Whole file, or nothing with `reason` set: "does not exist", "is a folder", "is not a regular
    /// file", "is larger than 16 MB", or the system's reason ("Permission denied").
    virtual std::optional<std::string> ReadFile(const std::string& path, std::string& reason) = 0;
    /// ReadFile without the reason.
    std::optional<std::string> ReadText(const std::string& path);
    /// Writes through a temporary file then renames it over `path`, so a reader never sees half a file.
    /// Missing parent folders are created.
    virtual bool WriteAtomic(const std::string& path, std::string_view data) = 0;
    /// Anything is at `path`: a file, a folder, a special file, a symlink (even a dangling one).
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    /// Regular files under `dir`, as paths relative to it, sorted; recursive into sub-folders, following
    /// symlinks. What cannot be taken goes to `problems` with its full path: `dir` itself when it "does
    /// not exist", "is a file, not a folder", "is not a folder" or cannot be read; below it, folders that
    /// cannot be read, dangling symlinks, symlink loops and entries that are neither files nor folders.
    virtual std::vector<std::string> ListFiles(const std::string& dir,
                                               std::vector<FileProblem>& problems) = 0;
};

/// `a` + '/' + `b`, without doubling separators; `b` alone when `a` is empty.
std::string JoinPath(std::string_view a, std::string_view b);

}  // namespace engine
