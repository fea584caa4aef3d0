/*
 * Reads a JSON value into typed fields and reports each mismatch with its JSON pointer instead of
 * stopping. A stack of frames tracks the position: BeginField and BeginElement push a child,
 * EndField and EndElement pop it, and the value readers work on the top frame. Input that is
 * rejected leaves the field as it was. Each frame remembers the keys asked for, so that EndRecord
 * can warn about the rest. Frames point into the caller's JSON value, which must outlive the
 * reader and stay unchanged.
 */
#include "engine/assets/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/assets/ContentDiagnostics.h"

namespace engine {
namespace {

bool ParseHexColor(std::string_view s, Color& c) {
    // The length includes the '#': 7 characters for RRGGBB, 9 with alpha.
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so six digits give an opaque colour. The result goes to c only after all
    // digits have parsed.
    float out[4] = {0.f, 0.f, 0.f, 1.f};
    // Channel i has its digits at 1 + 2i and 2 + 2i. "#FF8000" runs three rounds and gives 1, 128
    // / 255 (about 0.502) and 0.
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    c = {out[0], out[1], out[2], out[3]};
    return true;
}

}  // namespace

// Escapes a key for a JSON pointer, where '/' separates steps and '~' starts an escape: "a/b~c"
// becomes "a~1b~0c".
std::string PointerToken(std::string_view key) {
    std::string out;
    for (char ch : key) {
        if (ch == '~') {
            out += "~0";
        } else if (ch == '/') {
            out += "~1";
        } else {
            out += ch;
        }
    }
    return out;
}

JsonFieldReader::JsonFieldReader(const nlohmann::json& value, std::string_view file, std::string pointer,
                                 ContentDiagnostics& diagnostics, RefResolver* resolver)
    : file_(file), diagnostics_(diagnostics), resolver_(resolver) {
    // The root frame stays as long as begins and ends are paired, so Top() has a frame to return.
    Push(&value, std::move(pointer));
}

JsonFieldReader::~JsonFieldReader() = default;

void JsonFieldReader::Push(const nlohmann::json* node, std::string pointer) {
    frames_.push_back({node, std::move(pointer), {}});
}

void JsonFieldReader::Fail(std::string_view message) { diagnostics_.Error(file_, Top().pointer, message); }

// For keys handled without BeginField, so that EndRecord does not call them unknown.
void JsonFieldReader::MarkSeen(std::string_view key) { Top().seen.emplace_back(key); }

// False for an absent field, which is no error: the field keeps its value. Nothing was pushed
// then, so EndField must follow only a true result.
bool JsonFieldReader::BeginField(const char* name) {
    Frame& f = Top();
    f.seen.emplace_back(name);
    if (!f.node->is_object()) return false;
    const auto it = f.node->find(name);
    if (it == f.node->end()) return false;
    // The child's pointer is complete before Push adds a frame; f must not be used afterwards, as
    // growing the stack may move its frames.
    Push(&*it, f.pointer + "/" + PointerToken(name));
    return true;
}

void JsonFieldReader::EndField() { frames_.pop_back(); }

void JsonFieldReader::Value(bool& v) {
    const auto& n = *Top().node;
    if (n.is_boolean()) {
        v = n.get<bool>();
    } else {
        Fail("expected true or false");
    }
}

void JsonFieldReader::Value(std::int32_t& v) {
    const auto& n = *Top().node;
    if (n.is_number_integer()) {
        const auto x = n.get<std::int64_t>();
        // Read as 64 bits first so that the range can be tested before narrowing: 2147483648 is
        // reported, not wrapped to a negative number.
        if (x >= std::numeric_limits<std::int32_t>::min() && x <= std::numeric_limits<std::int32_t>::max()) {
            v = static_cast<std::int32_t>(x);
            return;
        }
        Fail("expected a 32-bit integer");
        return;
    }
    Fail("expected an integer");
}

void JsonFieldReader::Value(std::int64_t& v) {
    const auto& n = *Top().node;
    if (n.is_number_integer()) {
        v = n.get<std::int64_t>();
    } else {
        Fail("expected an integer");
    }
}

void JsonFieldReader::Value(float& v) {
    const auto& n = *Top().node;
    // Integers count as numbers too, so 1 and 1.0 read alike.
    if (n.is_number()) {
        v = n.get<float>();
    } else {
        Fail("expected a number");
    }
}

void JsonFieldReader::Value(double& v) {
    const auto& n = *Top().node;
    if (n.is_number()) {
        v = n.get<double>();
    } else {
        Fail("expected a number");
    }
}

void JsonFieldReader::Value(std::string& v) {
    const auto& n = *Top().node;
    if (n.is_string()) {
        v = n.get<std::string>();
    } else {
        Fail("expected a string");
    }
}

void JsonFieldReader::Floats(float* data, int count) {
    const auto& n = *Top().node;
    // Length and elements are checked before the first write, so a bad array never leaves `data`
    // half filled.
    const bool ok = n.is_array() && n.size() == static_cast<std::size_t>(count) &&
                    std::all_of(n.begin(), n.end(), [](const nlohmann::json& e) { return e.is_number(); });
    if (!ok) {
        Fail(fmt::format("expected an array of {} numbers", count));
        return;
    }
    for (int i = 0; i < count; ++i) data[i] = n[static_cast<std::size_t>(i)].get<float>();
}

// Takes a hex string or an array of three or four numbers. Array numbers are stored as given,
// without dividing by 255: opaque white is [1, 1, 1].
void JsonFieldReader::ColorValue(Color& c) {
    const auto& n = *Top().node;
    if (n.is_string()) {
        if (!ParseHexColor(n.get_ref<const std::string&>(), c)) Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    const bool ok = n.is_array() && (n.size() == 3 || n.size() == 4) &&
                    std::all_of(n.begin(), n.end(), [](const nlohmann::json& e) { return e.is_number(); });
    if (!ok) {
        Fail("expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
        return;
    }
    c.r = n[0].get<float>();
    c.g = n[1].get<float>();
    c.b = n[2].get<float>();
    c.a = n.size() == 4 ? n[3].get<float>() : 1.f;
}

void JsonFieldReader::Enum(std::int64_t& value, std::span<const EnumName> names) {
    const auto& n = *Top().node;
    // An integer is stored without consulting `names`; strings alone are matched, by exact
    // spelling.
    if (n.is_number_integer()) {
        value = n.get<std::int64_t>();
        return;
    }
    if (n.is_string() && !names.empty()) {
        const auto& s = n.get_ref<const std::string&>();
        for (const auto& e : names) {
            if (e.name == s) {
                value = e.value;
                return;
            }
        }
        std::string list;
        for (const auto& e : names) list += (list.empty() ? "" : ", ") + std::string(e.name);
        Fail(fmt::format("unknown value \"{}\" (expected one of {})", s, list));
        return;
    }
    Fail(names.empty() ? "expected an integer" : "expected a name or an integer");
}

void JsonFieldReader::Reference(RefBase& ref, const RefType& type) {
    const auto& n = *Top().node;
    // Null and "" both clear the reference, and need no resolver.
    if (n.is_null() || (n.is_string() && n.get_ref<const std::string&>().empty())) {
        ref.Reset(nullptr);
        return;
    }
    if (!n.is_string()) {
        Fail("expected a reference path (a string) or null");
        return;
    }
    if (!resolver_) {
        Fail("references cannot be read here");
        return;
    }
    std::string error;
    Object* target = resolver_->Resolve(n.get_ref<const std::string&>(), type, error);
    // On failure the resolver's own text is reported and `ref` keeps its earlier target.
    if (!target) {
        Fail(error);
        return;
    }
    ref.Reset(target);
}

// `pointer` continues from the value being read: "/2" while at "/sources" is reported as
// "/sources/2".
void JsonFieldReader::Invalid(std::string_view pointer, std::string_view message) {
    diagnostics_.Error(file_, Top().pointer + std::string(pointer), message);
}

// Pushes no frame: the record's fields are looked up in the value already on top.
bool JsonFieldReader::BeginRecord() {
    if (!Top().node->is_object()) {
        Fail("expected an object");
        return false;
    }
    return true;
}

// Call it after the record's last field, with the record's own frame on top again. A misspelt key
// shows up here as a warning, while BeginField passes over the absent correct name in silence.
void JsonFieldReader::EndRecord() {
    Frame& f = Top();
    for (const auto& [key, value] : f.node->items()) {
        if (std::find(f.seen.begin(), f.seen.end(), key) == f.seen.end()) {
            diagnostics_.Warning(file_, f.pointer + "/" + PointerToken(key), "unknown field");
        }
    }
    f.seen.clear();
}

bool JsonFieldReader::BeginArray(std::size_t& size) {
    if (!Top().node->is_array()) {
        Fail("expected an array");
        return false;
    }
    size = Top().node->size();
    return true;
}

// `index` must be below the size BeginArray gave, since the const subscript does not check it.
void JsonFieldReader::BeginElement(std::size_t index) {
    const Frame& f = Top();
    Push(&(*f.node)[index], f.pointer + "/" + std::to_string(index));
}

void JsonFieldReader::EndElement() { frames_.pop_back(); }

}  // namespace engine
