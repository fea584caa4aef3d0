#pragma once
// Reflection. Every component, asset and record lists its fields once, in declared order:
//
//     template <class V> void Fields(V& v) { Base::Fields(v); v("maxSpeed", maxSpeed); v("target", target); }
//
// and one list serves every use: loading JSON (a missing field keeps its default), writing JSON in field
// order, remapping references when cloning, the debug inspector. Visitors derive from FieldVisitor and
// override the hooks they need; the defaults walk into records and arrays and ignore values.
//
// Counts, sizes and durations carry their bounds in the same list, and rules that tie fields together
// follow the fields they read:
//
//     v("preloadCount", preloadCount, engine::Range{0, 10000});
//     v("levels", levels, engine::Length::AtLeast(1));
//     v.Check(n == 0 || !bossLevels.empty(), "bossLevels", "expected at least 1 entry when ...");
//
// A reader of data checks them: a value out of bounds is reported at its pointer and the field keeps
// its previous value; a field the data leaves out is reported when its default is out of bounds. Other
// visitors ignore the bounds.
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

namespace engine {

/// Name of one enumeration value, for enums authored by name.
struct EnumName {
    std::string_view name;
    std::int64_t value;
};

/// How a reference field checks and resolves its target.
struct RefType {
    /// True when the object can be stored in the field.
    bool (*accepts)(const Object*);
    /// True when the field holds a component: a path to a game object then takes that object's first
    /// component of the field's type.
    bool isComponent;
    std::string_view typeName;
};

/// Bounds of a number field, inclusive; they apply to each element of a list and to each component of a
/// vector.
struct Range {
    double min;
    double max = std::numeric_limits<double>::infinity();
    static constexpr Range AtLeast(double min) { return {min}; }
};

/// Bounds of the number of entries of a list field, inclusive.
struct Length {
    std::size_t min;
    std::size_t max = std::numeric_limits<std::size_t>::max();
    static constexpr Length AtLeast(std::size_t min) { return {min}; }
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    template <class T>
    void operator()(const char* name, T& value);
    /// A field with bounds (Range or Length).
    template <class T, class Limit>
    void operator()(const char* name, T& value, const Limit& limit);
    /// A rule over several fields, stated after them: when `ok` is false a checking visitor reports
    /// `message` at field `name` of the current record.
    void Check(bool ok, const char* name, std::string_view message) {
        if (!ok && ChecksLimits()) Reject(name, message);
    }

    /// True for visitors that check bounds and rules (readers of data).
    virtual bool ChecksLimits() const { return false; }
    /// Reports a broken bound or rule at `token` below the current value (the value itself when empty).
    virtual void Reject(std::string_view /*token*/, std::string_view /*message*/) {}

    /// Return false to skip the field (a reader uses it for fields the data leaves out).
    virtual bool BeginField(const char* /*name*/) { return true; }
    virtual void EndField() {}

    virtual void Value(bool&) {}
    virtual void Value(std::int32_t&) {}
    virtual void Value(std::int64_t&) {}
    virtual void Value(float&) {}
    virtual void Value(double&) {}
    virtual void Value(std::string&) {}
    /// Fixed-size float tuples: vectors (2, 3, 4) and quaternions (x, y, z, w).
    virtual void Floats(float* /*data*/, int /*count*/) {}
    virtual void ColorValue(Color& c) { Floats(&c.r, 4); }
    virtual void Enum(std::int64_t& /*value*/, std::span<const EnumName> /*names*/) {}
    virtual void Reference(RefBase& /*ref*/, const RefType& /*type*/) {}

    /// True for visitors that fill fields from data. A record may check what was read at the end of its
    /// Fields() and report faults with Invalid().
    virtual bool IsReader() const { return false; }
    /// Reports a fault in the data of the record being visited, at `pointer` below it ("/layers/0/to"; empty
    /// for the record itself). A reader logs it as a content error naming the file and the JSON pointer;
    /// other visitors ignore it.
    virtual void Invalid(std::string_view /*pointer*/, std::string_view /*message*/) {}

    /// Return false to skip the record's fields.
    virtual bool BeginRecord() { return true; }
    virtual void EndRecord() {}
    /// `size` holds the current element count; a reader sets it to the data's count. Return false to
    /// skip the elements.
    virtual bool BeginArray(std::size_t& /*size*/) { return true; }
    virtual void BeginElement(std::size_t /*index*/) {}
    virtual void EndElement() {}
    virtual void EndArray() {}
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

/// Enums authored by name provide, in their own namespace:
///     std::span<const engine::EnumName> EnumNames(MyEnum);
/// Other enums are authored as numbers.
template <class T>
std::span<const EnumName> EnumNamesOf() {
    if constexpr (requires { EnumNames(T{}); }) {
        return EnumNames(T{});
    } else {
        return {};
    }
}

inline void VisitValue(FieldVisitor& v, bool& x) { v.Value(x); }
inline void VisitValue(FieldVisitor& v, std::int32_t& x) { v.Value(x); }
inline void VisitValue(FieldVisitor& v, std::int64_t& x) { v.Value(x); }
inline void VisitValue(FieldVisitor& v, float& x) { v.Value(x); }
inline void VisitValue(FieldVisitor& v, double& x) { v.Value(x); }
inline void VisitValue(FieldVisitor& v, std::string& x) { v.Value(x); }
inline void VisitValue(FieldVisitor& v, Vector2& x) { v.Floats(&x.x, 2); }
inline void VisitValue(FieldVisitor& v, Vector3& x) { v.Floats(&x.x, 3); }
inline void VisitValue(FieldVisitor& v, Vector4& x) { v.Floats(&x.x, 4); }
inline void VisitValue(FieldVisitor& v, Quaternion& x) { v.Floats(&x.x, 4); }
inline void VisitValue(FieldVisitor& v, Color& x) { v.ColorValue(x); }

template <class T>
requires std::is_enum_v<T>
void VisitValue(FieldVisitor& v, T& x) {
    auto raw = static_cast<std::int64_t>(x);
    v.Enum(raw, EnumNamesOf<T>());
    x = static_cast<T>(raw);
}

template <class T>
const RefType& RefTypeOf() {
    static const RefType type{[](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; },
                              requires {T::kIsComponentType;
}
, TypeName<T>()
};  // namespace engine
return type;
}

template <class T>
void VisitValue(FieldVisitor& v, Ref<T>& r) {
    v.Reference(r, RefTypeOf<T>());
}

template <HasFields T>
void VisitValue(FieldVisitor& v, T& record) {
    if (v.BeginRecord()) {
        record.Fields(v);
        v.EndRecord();
    }
}

template <class T>
void VisitValue(FieldVisitor& v, std::vector<T>& list) {
    std::size_t size = list.size();
    if (!v.BeginArray(size)) return;
    if (size != list.size()) list.resize(size);
    for (std::size_t i = 0; i < size; ++i) {
        v.BeginElement(i);
        if constexpr (std::is_same_v<T, bool>) {
            bool b = list[i];
            VisitValue(v, b);
            list[i] = b;
        } else {
            VisitValue(v, list[i]);
        }
        v.EndElement();
    }
    v.EndArray();
}

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
    if (BeginField(name)) {
        VisitValue(*this, value);
        EndField();
    }
}

namespace detail {

std::string RangeText(const Range& range, bool whole);
std::string LengthText(const Length& length);

/// What is wrong with `value` under `limit`, as (token below the value, message); an empty message when
/// nothing is.
template <class T>
std::pair<std::string, std::string> Broken(const T& value, const Range& range) {
    if constexpr (std::is_arithmetic_v<T>) {
        const auto x = static_cast<double>(value);
        if (x >= range.min && x <= range.max) return {};
        return {{}, RangeText(range, std::is_integral_v<T>)};
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                         std::is_same_v<T, Vector4>) {
        for (int i = 0; i < T::length(); ++i) {
            if (const auto [token, message] = Broken(value[i], range); !message.empty()) {
                return {std::to_string(i), message};
            }
        }
        return {};
    } else {
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (const auto [token, message] = Broken(value[i], range); !message.empty()) {
                return {token.empty() ? std::to_string(i) : std::to_string(i) + "/" + token, message};
            }
        }
        return {};
    }
}

template <class T>
std::pair<std::string, std::string> Broken(const std::vector<T>& value, const Length& length) {
    if (value.size() >= length.min && value.size() <= length.max) return {};
    return {{}, LengthText(length)};
}

}  // namespace detail

template <class T, class Limit>
void FieldVisitor::operator()(const char* name, T& value, const Limit& limit) {
    if (!ChecksLimits()) {
        (*this)(name, value);
        return;
    }
    if (!BeginField(name)) {
        if (const auto [token, message] = detail::Broken(value, limit); !message.empty()) {
            Reject(name, "missing; " + message);
        }
        return;
    }
    T before = value;
    VisitValue(*this, value);
    if (const auto [token, message] = detail::Broken(value, limit); !message.empty()) {
        value = std::move(before);
        Reject(token, message);
    }
    EndField();
}

}  // namespace engine
