#pragma once
// engine::FileSystem on the local disk (std::filesystem and POSIX calls). Flushing a file syncs it to the
// device; a rename also syncs its folder, so that a finished atomic write survives a power cut.
#include "engine/storage/FileSystem.h"

namespace platform {

class DiskFileSystem final : public engine::FileSystem {
public:
    std::optional<std::string> ReadText(const std::string& path) override;
    std::optional<std::uint64_t> RegularFileSize(const std::string& path) override;
    std::unique_ptr<engine::WritableFile> OpenWrite(const std::string& path, engine::WriteMode mode) override;
    bool Exists(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& dir) override;
};

}  // namespace platform
