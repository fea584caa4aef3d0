#pragma once
// Stored key-value settings, kept as one JSON object in "PlayerPrefs.json" in the data folder. Every
// change is written at once, atomically. A damaged file (malformed JSON, not an object, or anything that
// cannot be read: a folder, a FIFO, a device, a file over 16 MB) is logged, kept aside as
// "PlayerPrefs.json.damaged-<n>" (n counts up; the newest kKeptDamagedCopies are kept, so a second damage
// never overwrites the first) and replaced by defaults. When it cannot be moved aside, settings live in
// memory for the run rather than overwrite it. Values that are neither integers within an int, numbers
// within a float nor strings are skipped with a warning. Until Open is called, the first access opens the
// file of Application's file system and data folder; with neither, settings live in memory only.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class FileSystem;

class PlayerPrefs {
public:
    static constexpr std::string_view kFileName = "PlayerPrefs.json";
    static constexpr std::size_t kKeptDamagedCopies = 3;

    /// (Re)loads the settings from `dataDir` on `fs`.
    static void Open(FileSystem& fs, const std::string& dataDir);
    /// Forgets the loaded settings and the file binding (tests).
    static void Close();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Writes the file now (changes are already written as they happen).
    static void Save();
};

}  // namespace engine
