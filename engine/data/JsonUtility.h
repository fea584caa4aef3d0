#pragma once
// A record's fields to compact JSON text and back (the saved record's format). Writing follows the
// declared field order. Reading overwrites the fields present in the text and keeps the others; every
// fault is logged with `sourceName` and the JSON pointer (values out of their field's bounds keep the
// field's value), and reading returns false on malformed text (JsonParser's faults).
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace engine {

class JsonUtility {
public:
    template <HasFields T>
    static std::string ToJson(const T& record) {
        return Write([&record](FieldVisitor& v) { const_cast<T&>(record).Fields(v); });
    }
    template <HasFields T>
    static bool FromJsonOverwrite(std::string_view text, T& record, std::string_view sourceName = "json") {
        return Read(text, sourceName, [&record](FieldVisitor& v) { record.Fields(v); });
    }

private:
    using VisitFn = void (*)(void*, FieldVisitor&);
    template <class F>
    static std::string Write(F&& fn) {
        return WriteImpl(&fn, [](void* f, FieldVisitor& v) { (*static_cast<F*>(f))(v); });
    }
    template <class F>
    static bool Read(std::string_view text, std::string_view source, F&& fn) {
        return ReadImpl(text, source, &fn, [](void* f, FieldVisitor& v) { (*static_cast<F*>(f))(v); });
    }
    static std::string WriteImpl(void* fn, VisitFn visit);
    static bool ReadImpl(std::string_view text, std::string_view source, void* fn, VisitFn visit);
};

}  // namespace engine
