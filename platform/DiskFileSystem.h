#pragma once
// engine::FileSystem on the local disk (std::filesystem and POSIX calls). Reads open without blocking and
// check what they opened, so a FIFO or a device in the place of a data file is refused at once; listings
// follow symlinks and report loops, dangling links and folders they cannot read. Flushing a file syncs it
// to the device; a rename also syncs its folder, so that a finished atomic write survives a power cut.
#include "engine/storage/FileSystem.h"

namespace platform {

class DiskFileSystem final : public engine::FileSystem {
public:
    std::optional<std::string> ReadFile(const std::string& path, std::string& reason) override;
    std::unique_ptr<engine::WritableFile> OpenWrite(const std::string& path, engine::WriteMode mode) override;
    bool Exists(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& dir,
                                       std::vector<engine::FileProblem>& problems) override;
};

}  // namespace platform
