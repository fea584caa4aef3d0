#include "engine/storage/PlayerPrefs.h"

#include <map>
#include <variant>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/FileSystem.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct PrefsState {
    bool opened = false;
    FileSystem* fs = nullptr;
    std::string path;
    std::map<std::string, Value, std::less<>> values;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

void Load(PrefsState& s) {
    s.values.clear();
    if (!s.fs || !s.fs->Exists(s.path)) return;
    const auto text = s.fs->ReadText(s.path);
    std::string problem;
    nlohmann::json doc;
    if (!text) {
        problem = "cannot be read";
    } else {
        doc = nlohmann::json::parse(*text, nullptr, false);
        if (doc.is_discarded()) {
            problem = "malformed JSON";
        } else if (!doc.is_object()) {
            problem = "expected a JSON object";
        }
    }
    if (!problem.empty()) {
        const std::string backup = s.path + ".bak";
        s.fs->Remove(backup);
        const bool kept = s.fs->Rename(s.path, backup);
        Log::Error(fmt::format("{}: damaged settings file ({}); {}; settings reset to defaults", s.path, problem,
                               kept ? "kept aside as " + backup : "could not be kept aside"));
        return;
    }
    for (const auto& [key, v] : doc.items()) {
        if (v.is_number_integer()) {
            s.values[key] = static_cast<int>(v.get<std::int64_t>());
        } else if (v.is_number()) {
            s.values[key] = v.get<float>();
        } else if (v.is_string()) {
            s.values[key] = v.get<std::string>();
        } else {
            Log::Warning(fmt::format("{}: /{}: expected a number or a string; setting ignored", s.path, key));
        }
    }
}

PrefsState& Opened() {
    PrefsState& s = State();
    if (!s.opened) {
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

template <class T>
const T* Find(std::string_view key) {
    PrefsState& s = Opened();
    const auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

template <class T>
void Set(std::string_view key, T value) {
    PrefsState& s = Opened();
    s.values[std::string(key)] = std::move(value);
    Write(s);
}

}  // namespace

void PlayerPrefs::Open(FileSystem& fs, const std::string& dataDir) {
    PrefsState& s = State();
    s.opened = true;
    s.fs = &fs;
    s.path = JoinPath(dataDir, kFileName);
    Load(s);
}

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

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsState& s = Opened();
    return s.values.find(key) != s.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = Opened();
    const auto it = s.values.find(key);
    if (it == s.values.end()) return;
    s.values.erase(it);
    Write(s);
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = Opened();
    s.values.clear();
    Write(s);
}

void PlayerPrefs::Save() { Write(Opened()); }

}  // namespace engine
