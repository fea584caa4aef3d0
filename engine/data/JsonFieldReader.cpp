/*
 * Walks a parsed JSON value in step with the visitor calls and copies matching values into the
 * caller's variables. A stack of frames holds the current node, its JSON pointer and the field
 * names asked for; BeginField and BeginElement push a frame, EndField and EndElement pop it, and
 * the Value methods read the top one. Faults go to the diagnostics with a pointer built from that
 * frame. EndRecord compares the names asked for with the keys present to report unknown ones.
 */
#include "engine/data/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/ContentDiagnostics.h"

namespace engine {
namespace {

constexpr double kFloatMax = std::numeric_limits<float>::max();

/// The integer in `n` when it fits an int64_t.
bool ToInt64(const nlohmann::json& n, std::int64_t& out) {
    // The parser stores non-negative integers as unsigned, so these need their own upper check:
    // 9223372036854775808 is one past the limit and is refused instead of wrapping negative.
    if (n.is_number_unsigned()) {
        const auto u = n.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (!n.is_number_integer()) return false;
    out = n.get<std::int64_t>();
    return true;
}

/// The number in `n` when it fits a float.
bool ToFloat(const nlohmann::json& n, float& out) {
    if (!n.is_number()) return false;
    const auto x = n.get<double>();
    // Compared as a double before narrowing, so 1e39 is refused rather than cast out of range; the
    // negated test also refuses NaN.
    if (!(std::fabs(x) <= kFloatMax)) return false;
    out = static_cast<float>(x);
    return true;
}

bool AllFloats(const nlohmann::json& n) {
    float unused;
    return std::all_of(n.begin(), n.end(), [&](const nlohmann::json& e) { return ToFloat(e, unused); });
}

// Two hex digits give one channel: "#FF8000" becomes 1, 128/255 and 0, and alpha keeps its preset
// 1 unless a fourth pair is given. `c` is written only once every digit has proved valid.
bool ParseHexColor(std::string_view s, Color& c) {
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    auto hex = [](char ch) -> int {
        if (ch >= '0' && ch <= '9') return ch - '0';
        if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
        if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
        return -1;
    };
    float out[4] = {0.f, 0.f, 0.f, 1.f};
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    c = {out[0], out[1], out[2], out[3]};
    return true;
}

}  // namespace

// Escapes in one pass, so the '~' of an inserted escape is not escaped again: "a/b~c" gives
// "a~1b~0c".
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
    // Frames hold raw pointers into `value`, so the document must outlive the reader and stay
    // unchanged while it is read.
    Push(&value, std::move(pointer));
}

JsonFieldReader::~JsonFieldReader() = default;

void JsonFieldReader::Push(const nlohmann::json* node, std::string pointer) {
    frames_.push_back({node, std::move(pointer), {}});
}

void JsonFieldReader::Fail(std::string_view message) { diagnostics_.Error(file_, Top().pointer, message); }

void JsonFieldReader::MarkSeen(std::string_view key) { Top().seen.emplace_back(key); }

// Returns false without pushing a frame when the key is absent, so EndField may follow only a true
// result. The name is recorded on the parent frame first, which keeps EndRecord from calling it
// unknown.
bool JsonFieldReader::BeginField(const char* name) {
    Frame& f = Top();
    f.seen.emplace_back(name);
    if (!f.node->is_object()) return false;
    const auto it = f.node->find(name);
    if (it == f.node->end()) return false;
    // `f` may dangle after this call, since growing the stack can move the frames.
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
    if (!n.is_number_integer()) {
        Fail("expected an integer");
        return;
    }
    // Widened first so the bounds are tested before the cast: 3000000000 fits 64 bits but is
    // refused here.
    std::int64_t x = 0;
    if (ToInt64(n, x) && x >= std::numeric_limits<std::int32_t>::min() &&
        x <= std::numeric_limits<std::int32_t>::max()) {
        v = static_cast<std::int32_t>(x);
        return;
    }
    Fail("expected a 32-bit integer");
}

void JsonFieldReader::Value(std::int64_t& v) {
    const auto& n = *Top().node;
    if (!n.is_number_integer()) {
        Fail("expected an integer");
    } else if (!ToInt64(n, v)) {
        Fail("expected a 64-bit integer");
    }
}

void JsonFieldReader::Value(float& v) {
    const auto& n = *Top().node;
    if (!n.is_number()) {
        Fail("expected a number");
    } else if (!ToFloat(n, v)) {
        Fail("expected a number within the range of a 32-bit float");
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
    // Every element is checked before the first is written, so a wrong length or one bad element
    // leaves all of `data` unchanged.
    const bool ok = n.is_array() && n.size() == static_cast<std::size_t>(count) && AllFloats(n);
    if (!ok) {
        Fail(fmt::format("expected an array of {} numbers", count));
        return;
    }
    for (int i = 0; i < count; ++i) ToFloat(n[static_cast<std::size_t>(i)], data[i]);
}

void JsonFieldReader::ColorValue(Color& c) {
    const auto& n = *Top().node;
    if (n.is_string()) {
        if (!ParseHexColor(n.get_ref<const std::string&>(), c))
            Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return;
    }
    const bool ok = n.is_array() && (n.size() == 3 || n.size() == 4) && AllFloats(n);
    if (!ok) {
        Fail("expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
        return;
    }
    ToFloat(n[0], c.r);
    ToFloat(n[1], c.g);
    ToFloat(n[2], c.b);
    c.a = 1.f;
    if (n.size() == 4) ToFloat(n[3], c.a);
}

// An integer is taken without looking it up in `names`; a string needs an exact, case-sensitive
// match.
void JsonFieldReader::Enum(std::int64_t& value, std::span<const EnumName> names) {
    const auto& n = *Top().node;
    if (n.is_number_integer()) {
        if (!ToInt64(n, value)) Fail("expected a 64-bit integer");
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
    // Null and an empty path both clear the reference; every failure below leaves the old target
    // in place.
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
    if (!target) {
        Fail(error);
        return;
    }
    ref.Reset(target);
}

// `pointer` is appended as it stands, so unless empty it must bring its own leading slash; Reject
// adds the slash itself.
void JsonFieldReader::Invalid(std::string_view pointer, std::string_view message) {
    diagnostics_.Error(file_, Top().pointer + std::string(pointer), message);
}

bool JsonFieldReader::BeginRecord() {
    if (!Top().node->is_object()) {
        Fail("expected an object");
        return false;
    }
    return true;
}

// Must run on the frame where the record's fields were asked for, after the last of them, or keys
// not yet visited would be reported as unknown.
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

void JsonFieldReader::BeginElement(std::size_t index) {
    const Frame& f = Top();
    // `index` must be below the size BeginArray gave, because indexing a const array past its end
    // is undefined.
    Push(&(*f.node)[index], f.pointer + "/" + std::to_string(index));
}

void JsonFieldReader::EndElement() { frames_.pop_back(); }

void JsonFieldReader::Reject(std::string_view token, std::string_view message) {
    // Tokens are field names and element indices, which need no escaping.
    const std::string& at = Top().pointer;
    // An empty token blames the current value itself; token "2" under "/items" is reported as
    // "/items/2".
    diagnostics_.Error(file_, token.empty() ? at : at + "/" + std::string(token), message);
}

}  // namespace engine
