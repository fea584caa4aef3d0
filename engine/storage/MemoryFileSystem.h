#pragma once
// In-memory FileSystem, for tests and for the data folder of a replay: a map from path to contents. A
// folder exists while a file lies under it. A file open for writing writes straight into its entry, as a
// disk would, so a write that stops half way leaves half a file. `broken` simulates entries that cannot be
// read (an unreadable folder, a dangling symlink, a FIFO): reads of such a path, and of anything below it,
// fail with its reason, and listings report it.
#include <map>

#include "engine/storage/FileSystem.h"

namespace engine {

class MemoryFileSystem final : public FileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path, std::string& reason) override;
    std::unique_ptr<WritableFile> OpenWrite(const std::string& path, WriteMode mode) override;
    bool Exists(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& dir, std::vector<FileProblem>& problems) override;

    std::map<std::string, std::string> files;
    /// Path to the reason it cannot be read.
    std::map<std::string, std::string> broken;
    /// Number of files opened for writing, for tests of write-through behaviour.
    int writeCount = 0;

private:
    const std::string* BrokenReason(const std::string& path) const;
};

}  // namespace engine
