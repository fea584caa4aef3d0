/*
 * Turns file requests into POSIX and std::filesystem calls and hands failures back as return
 * values or short reason texts. Reading stays on one descriptor from open to the last read, while
 * writing gives the caller a stdio handle inside an object that owns it. Listing is a recursive
 * walk in which Walk::Folder and Walk::Entry call each other and append to two shared vectors.
 * DiskFileSystem adds no fields of its own, so a durable replacement rests on the caller's order:
 * Write, Flush, Close, then Rename.
 */
#include "platform/DiskFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

class DiskFile final : public engine::WritableFile {
public:
    explicit DiskFile(std::FILE* file) : file_(file) {}
    ~DiskFile() override {
        // Closes a file the caller left open; a failure to write out buffered data goes unreported
        // here, so callers who need the result use Close.
        if (file_) std::fclose(file_);
    }

    bool Write(std::string_view data) override {
        // A short write counts as failure though part of the data may have gone out; an empty
        // `data` succeeds on an open file.
        return file_ && std::fwrite(data.data(), 1, data.size(), file_) == data.size();
    }
    // The order matters: fflush hands the stdio buffer to the kernel, and only then can fsync push
    // those bytes to the device.
    bool Flush() override { return file_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0; }
    bool Close() override {
        if (!file_) return false;
        const bool closed = std::fclose(file_) == 0;
        // Cleared even when fclose failed, because the stream is gone either way; the destructor
        // then skips it and a second Close returns false.
        file_ = nullptr;
        return closed;
    }

private:
    std::FILE* file_;
};

/// Makes a rename inside `dir` durable; best effort, as some file systems refuse to sync a folder.
void SyncFolder(const fs::path& dir) {
    // A bare file name such as "save.dat" has an empty parent path, which stands for the current
    // folder.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string ErrnoText(int error) {
    if (error == ENOENT) return "does not exist";
    if (error == ELOOP) return "symlink loop";
    return std::strerror(error);
}

// Owns one descriptor and closes it on every return path of ReadFile. It may hold -1 from a failed
// open, which is never closed; copying is deleted because two owners would close the same number
// twice.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

/// True when `inner` is `outer` or lies below it (both canonical).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    // Compares whole path components, not characters: "/a/b/c" is within "/a/b", but "/a/bc" is
    // not.
    auto o = outer.begin();
    auto i = inner.begin();
    for (; o != outer.end(); ++o, ++i) {
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// State of one recursive listing. `files` and `problems` refer to the caller's vectors, which must
// outlive the walk.
struct Walk {
    std::vector<std::string>& files;
    std::vector<engine::FileProblem>& problems;
    /// Canonical paths of the folders being listed, outermost first.
    std::vector<fs::path> open;

    // Lists one folder; `rel` is its path below the listed root, empty for the root itself, so
    // "b.txt" in "a" becomes "a/b.txt".
    void Folder(const fs::path& folder, const std::string& rel) {
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) {
            problems.push_back({folder.generic_string(), "cannot be read (" + ec.message() + ")"});
            return;
        }
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            if (ec) break;
            Entry(it->path(),
                  rel.empty() ? it->path().filename().string() : rel + "/" + it->path().filename().string());
        }
        // A failed increment ends the loop; entries found before it stay in `files`, so a listing
        // can be partial with a problem noted beside it.
        if (ec) problems.push_back({folder.generic_string(), "cannot be read (" + ec.message() + ")"});
    }

    void Entry(const fs::path& path, const std::string& rel) {
        std::error_code ec;
        // Looks at the entry itself, while the next call follows links; comparing the two tells a
        // dangling link from another failure.
        const fs::file_status own = fs::symlink_status(path, ec);
        const fs::file_status target = fs::status(path, ec);
        if (ec) {
            const bool loop = ec == std::errc::too_many_symbolic_link_levels;
            const bool dangling = fs::is_symlink(own) && ec == std::errc::no_such_file_or_directory;
            problems.push_back({path.generic_string(), loop       ? "symlink loop"
                                                       : dangling ? "dangling symlink"
                                                                  : "cannot be read (" + ec.message() + ")"});
            return;
        }
        // Tests the target, so a link to a file is listed under the link's own name.
        if (fs::is_regular_file(target)) {
            files.push_back(rel);
        } else if (fs::is_directory(target)) {
            const fs::path real = fs::canonical(path, ec);
            if (ec) {
                problems.push_back({path.generic_string(), "cannot be read (" + ec.message() + ")"});
                return;
            }
            // A folder that is, or contains, one still being listed would recurse forever. While
            // "/d/a/b" is open, a link to "/d/a" is refused, but a link to the finished sibling
            // "/d/c" is listed again under its new name.
            if (std::any_of(open.begin(), open.end(), [&](const fs::path& o) { return IsWithin(o, real); })) {
                problems.push_back(
                    {path.generic_string(), "symlink loop (leads back to " + real.generic_string() + ")"});
                return;
            }
            open.push_back(real);
            // Descends by the path as found, not `real`, so names and problems show the route
            // through the link.
            Folder(path, rel);
            open.pop_back();
        } else {
            problems.push_back({path.generic_string(), "is not a regular file"});
        }
    }
};

}  // namespace

std::optional<std::string> DiskFileSystem::ReadFile(const std::string& path, std::string& reason) {
    // Non-blocking, so that opening a FIFO returns at once; regular files read as usual.
    const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0) {
        reason = ErrnoText(errno);
        return std::nullopt;
    }
    struct stat st {};
    // Queries the open descriptor rather than the path, so the checks and the reads below concern
    // the same file even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        reason = ErrnoText(errno);
        return std::nullopt;
    }
    if (S_ISDIR(st.st_mode)) {
        reason = "is a folder";
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = "is not a regular file";
        return std::nullopt;
    }
    if (static_cast<std::uint64_t>(st.st_size) > kMaxFileSize) {
        reason = "is larger than 16 MB";
        return std::nullopt;
    }
    // Files of the /proc kind report size 0 and still have contents: read until the end or the bound.
    std::string data;
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        // A signal interrupted the call before any data arrived; try again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = ErrnoText(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        // Checked before appending, so `data` never exceeds the bound, even when the file grows
        // after fstat; exactly kMaxFileSize bytes still pass.
        if (data.size() + static_cast<std::size_t>(n) > kMaxFileSize) {
            reason = "is larger than 16 MB";
            return std::nullopt;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

std::unique_ptr<engine::WritableFile> DiskFileSystem::OpenWrite(const std::string& path,
                                                                engine::WriteMode mode) {
    std::error_code ec;
    const fs::path target(path);
    // The error is not examined: if the folder is still missing, fopen fails and the caller gets
    // nullptr.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::FILE* f = std::fopen(path.c_str(), mode == engine::WriteMode::Append ? "ab" : "wb");
    if (!f) return nullptr;
    return std::make_unique<DiskFile>(f);
}

bool DiskFileSystem::Exists(const std::string& path) {
    std::error_code ec;
    // Does not follow links, so a dangling symlink counts as existing.
    return fs::exists(fs::symlink_status(path, ec));
}

bool DiskFileSystem::Rename(const std::string& from, const std::string& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) return false;
    SyncFolder(fs::path(to).parent_path());
    return true;
}

bool DiskFileSystem::Remove(const std::string& path) {
    std::error_code ec;
    // False both on an error and when nothing was there; a symlink is removed itself, not its
    // target.
    return fs::remove(path, ec);
}

std::vector<std::string> DiskFileSystem::ListFiles(const std::string& dir,
                                                   std::vector<engine::FileProblem>& problems) {
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path base(dir);
    const fs::file_status status = fs::status(base, ec);
    if (ec || !fs::is_directory(status)) {
        // Absence is tested before `ec`, since a missing path sets `ec` too.
        problems.push_back({dir, !fs::exists(status)           ? "does not exist"
                                 : ec                          ? "cannot be read (" + ec.message() + ")"
                                 : fs::is_regular_file(status) ? "is a file, not a folder"
                                                               : "is not a folder"});
        return out;
    }
    // Starts with the root's canonical path, so a link back to the root is caught as a loop.
    Walk walk{out, problems, {fs::canonical(base, ec)}};
    walk.Folder(base, {});
    // Directory iteration has no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace platform
