/*
 * Holds the settings in one process-wide state, loaded from a JSON file and written back whole
 * after each change. Reads and changes go through Opened, which binds the file on first access
 * unless Open has done so. Load turns JSON members into typed values and moves a damaged file
 * aside, and Write does the reverse. A null file system makes Write do nothing, which is how
 * settings stay in memory only. Nothing here locks, so calls must not overlap between threads.
 */
#include "engine/storage/PlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <variant>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/data/JsonFieldReader.h"
#include "engine/data/JsonParser.h"
#include "engine/storage/FileSystem.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct PrefsState {
    bool opened = false;
    // Borrowed, not owned: it has to stay alive until Close or another Open replaces it. Null
    // means memory only.
    FileSystem* fs = nullptr;
    std::string path;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Value, std::less<>> values;
};

PrefsState& State() {
    // Created on first use, so code running during static initialisation can reach it as well.
    static PrefsState state;
    return state;
}

/// "<path>.damaged-<n>": the numbers of the damaged copies kept beside `path`, in increasing order.
std::vector<int> DamagedCopies(FileSystem& fs, const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash);
    const std::string prefix = std::string(PlayerPrefs::kFileName) + ".damaged-";
    std::vector<FileProblem> unused;
    std::vector<int> numbers;
    for (const std::string& rel : fs.ListFiles(dir, unused)) {
        if (rel.compare(0, prefix.size(), prefix) != 0) continue;
        int n = 0;
        const char* first = rel.data() + prefix.size();
        const char* last = rel.data() + rel.size();
        // The number has to fill the rest of the name: "damaged-12" gives 12, while
        // "damaged-12.bak" and "damaged-0" are passed over.
        if (const auto [end, ec] = std::from_chars(first, last, n);
            ec == std::errc() && end == last && n > 0) {
            numbers.push_back(n);
        }
    }
    // Listings are sorted as text, where 10 comes before 9; finding the oldest and the highest
    // copy needs numeric order.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

/// Moves the damaged file aside under the next free number and drops the oldest copies beyond
/// kKeptDamagedCopies; the new name, or empty when the file could not be moved.
std::string KeepAside(FileSystem& fs, const std::string& path) {
    std::vector<int> numbers = DamagedCopies(fs, path);
    const int next = numbers.empty() ? 1 : numbers.back() + 1;
    const std::string aside = fmt::format("{}.damaged-{}", path, next);
    // The rename comes before any removal, so when it fails the earlier copies are all still
    // there.
    if (!fs.Rename(path, aside)) return {};
    numbers.push_back(next);
    // With copies 4, 5, 6 and the new 7, only 4 is removed: 0 + 3 < 4 holds and 1 + 3 < 4 does
    // not. Adding on the left avoids the unsigned wrap that size minus 3 would give for fewer than
    // three copies.
    for (std::size_t i = 0; i + PlayerPrefs::kKeptDamagedCopies < numbers.size(); ++i) {
        fs.Remove(fmt::format("{}.damaged-{}", path, numbers[i]));
    }
    return aside;
}

/// Settings values: integers that fit an int, numbers that fit a float, strings.
bool ToValue(const nlohmann::json& v, Value& out) {
    // Unsigned numbers are tested first because is_number_integer is true for them too. 3000000000
    // exceeds the int maximum of 2147483647 and is refused instead of wrapping.
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return false;
        out = static_cast<int>(v.get<std::uint64_t>());
    } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
    } else if (v.is_number()) {
        const auto x = v.get<double>();
        // The negated comparison also refuses NaN, for which every ordering test is false. 1e39 is
        // refused, as a float ends near 3.4e38.
        if (!(std::fabs(x) <= std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(x);
    } else if (v.is_string()) {
        out = v.get<std::string>();
    } else {
        return false;
    }
    return true;
}

void Load(PrefsState& s) {
    s.values.clear();
    // A missing file is no damage: the settings stay empty and getters return their defaults.
    if (!s.fs || !s.fs->Exists(s.path)) return;
    std::string reason;
    const auto text = s.fs->ReadFile(s.path, reason);
    std::string problem;
    nlohmann::json doc;
    if (!text) {
        problem = "cannot be read: " + reason;
    } else {
        const JsonParser::Result parsed = JsonParser::Parse(*text, doc);
        for (const std::string& pointer : parsed.duplicateKeys) {
            Log::Warning(fmt::format("{}: {}: duplicate key; the last value is used", s.path, pointer));
        }
        if (!parsed.ok) {
            problem = parsed.error;
        } else if (!doc.is_object()) {
            problem = "expected a JSON object";
        }
    }
    if (!problem.empty()) {
        // After a successful move the path is free and fs stays bound, so the next change writes a
        // new file there. In both outcomes values is empty on return.
        const std::string aside = KeepAside(*s.fs, s.path);
        if (aside.empty()) {
            // Writing would replace the only copy of what the player had: keep this run's settings in memory.
            s.fs = nullptr;
            Log::Error(fmt::format(
                "{}: damaged settings file ({}); it could not be kept aside, so settings reset to "
                "defaults and are not saved in this run",
                s.path, problem));
        } else {
            Log::Error(
                fmt::format("{}: damaged settings file ({}); kept aside as {}; settings reset to defaults",
                            s.path, problem, aside));
        }
        return;
    }
    for (const auto& [key, v] : doc.items()) {
        Value value;
        if (ToValue(v, value)) {
            s.values[key] = std::move(value);
        } else {
            // A skipped setting never enters values, so the next write leaves it out of the file.
            Log::Warning(
                fmt::format("{}: /{}: expected an integer, a number within the range of a float or a "
                            "string; setting ignored",
                            s.path, PointerToken(key)));
        }
    }
}

PrefsState& Opened() {
    PrefsState& s = State();
    if (!s.opened) {
        // Set whatever the outcome, so a first access without a data folder settles on memory only
        // until Open or Close is called.
        s.opened = true;
        s.fs = Application::fileSystem();
        if (s.fs && !Application::persistentDataPath().empty()) {
            s.path = JoinPath(Application::persistentDataPath(), PlayerPrefs::kFileName);
            Load(s);
        } else {
            s.fs = nullptr;
        }
    }
    return s;
}

void Write(PrefsState& s) {
    if (!s.fs) return;
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, v] : s.values) {
        // The type survives the round trip: an int 2 is dumped as 2, while a float 2 passes
        // through a double and is dumped as 2.0, which Load reads as a float again.
        if (const int* i = std::get_if<int>(&v)) {
            doc[key] = *i;
        } else if (const float* f = std::get_if<float>(&v)) {
            // Shortest text that reads back as the same float, stored as a double.
            doc[key] = std::stod(fmt::format("{}", *f));
        } else {
            doc[key] = std::get<std::string>(v);
        }
    }
    if (!s.fs->WriteAtomic(s.path, doc.dump())) Log::Error(s.path + ": settings could not be written");
}

// Null when the key is missing or holds another type, so GetInt on a stored float returns the
// default and converts nothing. The pointer leads into the map and is good only until that entry
// is replaced or erased.
template <class T>
const T* Find(std::string_view key) {
    PrefsState& s = Opened();
    const auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

template <class T>
void Set(std::string_view key, T value) {
    PrefsState& s = Opened();
    // Replaces the old value together with its type: a key set as an int and then as a string is a
    // string only.
    s.values[std::string(key)] = std::move(value);
    Write(s);
}

}  // namespace

void PlayerPrefs::Open(FileSystem& fs, const std::string& dataDir) {
    PrefsState& s = State();
    // Marks the state as bound, so that Opened does not replace this file with the one from
    // Application.
    s.opened = true;
    s.fs = &fs;
    s.path = JoinPath(dataDir, kFileName);
    Load(s);
}

// Writes nothing, and clears opened too, so the next access binds to Application's data folder
// afresh.
void PlayerPrefs::Close() { State() = PrefsState{}; }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Ignores the type, so it can be true for a key whose GetInt still returns the default.
bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsState& s = Opened();
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = Opened();
    const auto it = s.values.find(key);
    // Deleting an unknown key changes nothing and so skips the write.
    if (it == s.values.end()) return;
    s.values.erase(it);
    Write(s);
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = Opened();
    s.values.clear();
    Write(s);
}

// Values stay in memory when a write fails, so calling this tries to store them again.
void PlayerPrefs::Save() { Write(Opened()); }

}  // namespace engine
