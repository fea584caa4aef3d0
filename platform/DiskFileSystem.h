#pragma once
// engine::FileSystem on the local disk (std::filesystem). Atomic writes go to "<path>.tmp", are flushed,
// then renamed over the target.
#include "engine/storage/FileSystem.h"

namespace platform {

class DiskFileSystem final : public engine::FileSystem {
public:
    std::optional<std::string> ReadText(const std::string& path) override;
    bool WriteAtomic(const std::string& path, std::string_view data) override;
    bool Exists(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& dir) override;
};

}  // namespace platform
