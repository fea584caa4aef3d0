#include "engine/storage/FileSystem.h"

namespace engine {

std::optional<std::string> FileSystem::ReadText(const std::string& path) {
    std::string reason;
    return ReadFile(path, reason);
}

std::string JoinPath(std::string_view a, std::string_view b) {
    if (a.empty()) return std::string(b);
    std::string out(a);
    if (out.back() != '/') out += '/';
    while (!b.empty() && b.front() == '/') b.remove_prefix(1);
    out += b;
    return out;
}

}  // namespace engine
