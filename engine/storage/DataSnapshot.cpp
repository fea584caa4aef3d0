/*
 * Copies named files out of a directory into memory, puts them back into an in-memory file system,
 * and checks a snapshot against its limits. Take and Restore share one convention: a file that
 * exists but cannot be read is kept with readable false and the reason in bytes, and goes back
 * into the broken map. Take enforces only the total size; the rules on count, names and duplicates
 * are in Check.
 */
#include "engine/storage/DataSnapshot.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/storage/MemoryFileSystem.h"

namespace engine {
namespace {

// The explicit length 3 puts the NUL character in the forbidden set beside both slashes; from a
// plain literal the view would end before it.
bool IsFileName(std::string_view name) {
    return !name.empty() && name.size() <= DataSnapshot::kMaxName && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace

std::size_t DataSnapshot::Bytes() const {
    std::size_t total = 0;
    for (const DataFile& file : files) total += file.bytes.size();
    return total;
}

bool DataSnapshot::Take(FileSystem& fs, const std::string& dir, std::span<const std::string_view> names,
                        DataSnapshot& out, std::string& error) {
    DataSnapshot snapshot;
    for (const std::string_view name : names) {
        const std::string path = JoinPath(dir, name);
        if (!fs.Exists(path)) continue;
        DataFile file;
        file.name = name;
        std::string reason;
        if (std::optional<std::string> bytes = fs.ReadFile(path, reason)) {
            file.bytes = std::move(*bytes);
        } else {
            file.readable = false;
            file.bytes = std::move(reason);
        }
        snapshot.files.push_back(std::move(file));
    }
    // Exactly kMaxBytes passes, and the reasons of unreadable files count too. On failure out
    // stays as it was, as the files are still in the local snapshot.
    if (snapshot.Bytes() > kMaxBytes) {
        std::vector<std::string_view> taken;
        for (const DataFile& file : snapshot.files) taken.push_back(file.name);
        error = fmt::format("{}: {} bytes in {}; at most {} are kept", dir, snapshot.Bytes(),
                            fmt::join(taken, ", "), kMaxBytes);
        return false;
    }
    out = std::move(snapshot);
    return true;
}

void DataSnapshot::Restore(MemoryFileSystem& fs, const std::string& dir) const {
    for (const DataFile& file : files) {
        const std::string path = JoinPath(dir, file.name);
        if (file.readable) {
            fs.files[path] = file.bytes;
        } else {
            fs.broken[path] = file.bytes;
        }
    }
}

bool DataSnapshot::Check(std::string& error) const {
    if (files.size() > kMaxFiles) {
        error = fmt::format("{} data files are more than {}", files.size(), kMaxFiles);
        return false;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& name = files[i].name;
        if (!IsFileName(name)) {
            // Cut because an overlong name also lands here.
            error = fmt::format("data file {}: \"{}\" is not a file name", i, name.substr(0, kMaxName));
            return false;
        }
        const auto same = [&](const DataFile& other) { return other.name == name; };
        // Looks only at earlier entries, so names a, b, a report index 2; the count limit above
        // bounds this quadratic search.
        if (std::any_of(files.begin(), files.begin() + static_cast<std::ptrdiff_t>(i), same)) {
            error = fmt::format("data file {}: \"{}\" is there twice", i, name);
            return false;
        }
    }
    if (Bytes() > kMaxBytes) {
        error = fmt::format("data files take {} bytes, more than {}", Bytes(), kMaxBytes);
        return false;
    }
    return true;
}

}  // namespace engine
