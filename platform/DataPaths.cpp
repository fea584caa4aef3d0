#include "platform/DataPaths.h"

#include <filesystem>

#include <SDL.h>

namespace platform {

std::string DefaultDataPath() {
    char* pref = SDL_GetPrefPath("Tolvane", "Arcade");
    if (!pref) return "data";
    std::string path(pref);
    SDL_free(pref);
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

std::string FindContentRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_directory("content", ec)) return "content";
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const fs::path exeDir(base);
    SDL_free(base);
    for (const fs::path& candidate : {exeDir / "content", exeDir / ".." / ".." / "content"}) {
        if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).generic_string();
    }
    return {};
}

}  // namespace platform
