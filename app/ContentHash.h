#pragma once
// Fingerprint of a content folder, so that a replay is only played back on the content it was recorded
// with: FNV-1a 64 over every file's path (relative to the folder) and bytes, in sorted path order.
#include <cstdint>
#include <string>

namespace engine {
class FileSystem;
}

namespace app {

std::uint64_t HashContent(engine::FileSystem& fs, const std::string& root);

}  // namespace app
