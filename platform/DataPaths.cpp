/*
 * Finds the folders the game reads from and writes to, using SDL for the per-user and executable
 * paths and the file system to test them. Failures come back as a fallback path, an empty string
 * or an error text.
 */
#include "platform/DataPaths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <SDL.h>

namespace platform {

std::string DefaultDataPath() {
    char* pref = SDL_GetPrefPath("Tolvane", "Arcade");
    if (!pref) return "data";
    std::string path(pref);
    SDL_free(pref);
    // SDL ends the path with a separator; dropping it avoids a double slash when a file name is
    // joined on.
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

bool PrepareDataFolder(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    if (path.empty()) {
        error = "is an empty path";
        return false;
    }
    std::error_code ec;
    fs::create_directories(path, ec);
    // The folder's state decides, not ec, which only supplies the reason when nothing exists at
    // the path.
    if (!fs::is_directory(path)) {
        error = fs::exists(path) ? "is not a folder" : "cannot be created (" + ec.message() + ")";
        return false;
    }
    // A probe file shows whether the folder takes new files (permissions, read-only mounts, /proc).
    const std::string probe = path + "/.write-probe-" + std::to_string(::getpid());
    // O_EXCL refuses an existing name, so the unlink below removes only a file created here.
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = std::string("cannot be written (") + std::strerror(errno) + ")";
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

std::string FindContentRoot() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // With ec passed, a failed lookup counts as not found and the search goes on.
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
