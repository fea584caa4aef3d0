#pragma once
// Some files of a data folder as they stood at one moment, byte for byte, so that a run can later start
// from the same saved state somewhere else: a recording keeps the files its run reads at start, and its
// replay plays in a folder in memory filled from them.
//
// A file that stands in the folder but cannot be read (a folder, a FIFO, a dangling symlink, a file over
// the read bound) is kept as unreadable with the reason the read gave: its readers treat it unlike a
// missing file (they move it aside), and a restored snapshot repeats that.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem;
class MemoryFileSystem;

struct DataFile {
    /// Name inside the folder: one path part (no '/', '\\' or NUL; not "." or "..").
    std::string name;
    bool readable = true;
    /// The file's bytes, or the reason it cannot be read.
    std::string bytes;

    friend bool operator==(const DataFile&, const DataFile&) = default;
};

struct DataSnapshot {
    static constexpr std::size_t kMaxFiles = 16;
    static constexpr std::size_t kMaxName = 255;
    /// Bytes of all files together. A saved record and its settings take a few kB; the bound keeps a
    /// recording's file well inside FileSystem::kMaxFileSize, which its frames need.
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    std::vector<DataFile> files;

    /// Takes those of `names` that exist in `dir` on `fs`, in the order given. False with `error` ("<dir>:
    /// 1300000 bytes in SavedData.json, PlayerPrefs.json; at most 1048576 are kept") when they take
    /// more than kMaxBytes; `out` is then unchanged. `names` must be valid file names (see DataFile).
    static bool Take(FileSystem& fs, const std::string& dir, std::span<const std::string_view> names,
                     DataSnapshot& out, std::string& error);
    /// Puts the files into `fs` under `dir`: readable ones as files, the others as entries that cannot be
    /// read, with their reason.
    void Restore(MemoryFileSystem& fs, const std::string& dir) const;
    /// True when the snapshot keeps the bounds above with valid, distinct names; otherwise false with
    /// `error` naming the fault ("data file 1: \"a/b\" is not a file name").
    bool Check(std::string& error) const;
    /// Bytes of all files together.
    std::size_t Bytes() const;

    friend bool operator==(const DataSnapshot&, const DataSnapshot&) = default;
};

}  // namespace engine
