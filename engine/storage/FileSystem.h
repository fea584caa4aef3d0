#pragma once
// File access for the engine: content, stored settings and saved records all go through this interface,
// so the engine holds no file code of its own. The platform provides the disk backend; tests use
// MemoryFileSystem. Paths use '/' separators.
//
// Reads take only regular files of at most kMaxFileSize bytes: a folder, a FIFO, a device or an endless
// file in the place of a data file is refused with a reason instead of blocking or eating memory.
//
// Backends provide the primitive steps of writing (open, write, flush, close, rename); the atomic write
// and the append built on them are the same for every backend, so a test backend can fail any one step.
#include <cstddef>
#include <memory>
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

/// A file opened for writing by FileSystem::OpenWrite. Destroying it closes it without reporting errors.
class WritableFile {
public:
    virtual ~WritableFile() = default;
    /// False when not all of `data` could be written (a full disk, an I/O error).
    virtual bool Write(std::string_view data) = 0;
    /// Pushes what was written to the storage device, not only to the system's cache.
    virtual bool Flush() = 0;
    /// Closes the file; false when what was written could not be stored.
    virtual bool Close() = 0;
};

enum class WriteMode { Truncate, Append };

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
    /// Opens `path` for writing, emptied or to append to; missing parent folders are created. Null when
    /// the file cannot be opened.
    virtual std::unique_ptr<WritableFile> OpenWrite(const std::string& path, WriteMode mode) = 0;
    /// Anything is at `path`: a file, a folder, a special file, a symlink (even a dangling one).
    virtual bool Exists(const std::string& path) = 0;
    /// Replaces `to` when it exists.
    virtual bool Rename(const std::string& from, const std::string& to) = 0;
    virtual bool Remove(const std::string& path) = 0;
    /// Regular files under `dir`, as paths relative to it, sorted; recursive into sub-folders, following
    /// symlinks. What cannot be taken goes to `problems` with its full path: `dir` itself when it "does
    /// not exist", "is a file, not a folder", "is not a folder" or cannot be read; below it, folders that
    /// cannot be read, dangling symlinks, symlink loops and entries that are neither files nor folders.
    virtual std::vector<std::string> ListFiles(const std::string& dir,
                                               std::vector<FileProblem>& problems) = 0;

    /// Writes `data` to "<path>.tmp" in the same folder, flushes it to the device, closes it and renames
    /// it over `path`, so that whatever fails, and at whatever moment the program stops, `path` holds
    /// either its old or its new whole content. On failure the temporary file is removed.
    bool WriteAtomic(const std::string& path, std::string_view data);
    /// Appends `data` at the end of `path`, creating it when missing.
    bool AppendText(const std::string& path, std::string_view data);
};

/// `a` + '/' + `b`, without doubling separators; `b` alone when `a` is empty.
std::string JoinPath(std::string_view a, std::string_view b);

}  // namespace engine
