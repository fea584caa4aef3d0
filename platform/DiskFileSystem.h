#pragma once
// engine::FileSystem on the local disk. Atomic writes go to "<path>.tmp", are flushed, then renamed over
// the target. Reads open without blocking and check what they opened, so a FIFO or a device in the place
// of a data file is refused at once; listings follow symlinks and report loops, dangling links and
// folders they cannot read.
#include "engine/storage/FileSystem.h"

namespace platform {

class DiskFileSystem final : public engine::FileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path, std::string& reason) override;
    bool WriteAtomic(const std::string& path, std::string_view data) override;
    bool Exists(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& dir,
                                       std::vector<engine::FileProblem>& problems) override;
};

}  // namespace platform
