#pragma once
// In-memory FileSystem for tests: a map from path to contents. A file open for writing writes straight
// into its entry, as a disk would, so a write that stops half way leaves half a file.
#include <map>

#include "engine/storage/FileSystem.h"

namespace engine {

class MemoryFileSystem final : public FileSystem {
public:
    std::optional<std::string> ReadText(const std::string& path) override;
    std::optional<std::uint64_t> RegularFileSize(const std::string& path) override;
    std::unique_ptr<WritableFile> OpenWrite(const std::string& path, WriteMode mode) override;
    bool Exists(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& dir) override;

    std::map<std::string, std::string> files;
    /// Number of files opened for writing, for tests of write-through behaviour.
    int writeCount = 0;
};

}  // namespace engine
