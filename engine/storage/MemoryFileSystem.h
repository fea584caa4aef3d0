#pragma once
// In-memory FileSystem for tests: a map from path to contents.
#include <map>

#include "engine/storage/FileSystem.h"

namespace engine {

class MemoryFileSystem final : public FileSystem {
public:
    std::optional<std::string> ReadText(const std::string& path) override;
    bool WriteAtomic(const std::string& path, std::string_view data) override;
    bool Exists(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;
    std::vector<std::string> ListFiles(const std::string& dir) override;

    std::map<std::string, std::string> files;
    /// Number of WriteAtomic calls, for tests of write-through behaviour.
    int writeCount = 0;
};

}  // namespace engine
