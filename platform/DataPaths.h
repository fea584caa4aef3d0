#pragma once
// Where the game keeps its saved record and settings when --data-dir does not say.
#include <string>

namespace platform {

/// The platform's per-user data folder for the game (created if missing); "./data" when the platform has
/// none.
std::string DefaultDataPath();

/// Makes `path` usable as the data folder: creates it when missing and checks that it is a folder that
/// takes a new file. False with `error` set ("is an empty path", "is not a folder", "cannot be
/// written (Permission denied)") otherwise.
bool PrepareDataFolder(const std::string& path, std::string& error);

/// The content folder: "content" in the working folder, else beside the executable or two levels up from
/// it (build/<preset>/arcade); empty when none is found.
std::string FindContentRoot();

}  // namespace platform
