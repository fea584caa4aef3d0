/*
 * Appends JSON text to one string as the visitor calls arrive, with no document built in between.
 * `first_` holds one flag per open record or array, from which BeginField learns whether a comma
 * is due, so each BeginRecord and BeginArray must be matched by its End call.
 */
#include "engine/data/JsonFieldWriter.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/data/Assets.h"

namespace engine {

void JsonFieldWriter::WriteString(std::string_view s) {
    out_ += '"';
    for (unsigned char ch : s) {
        switch (ch) {
            case '"': out_ += "\\\""; break;
            case '\\': out_ += "\\\\"; break;
            case '\n': out_ += "\\n"; break;
            case '\r': out_ += "\\r"; break;
            case '\t': out_ += "\\t"; break;
            case '\b': out_ += "\\b"; break;
            case '\f': out_ += "\\f"; break;
            default:
                if (ch < 0x20) {
                    out_ += fmt::format("\\u{:04x}", ch);
                } else {
                    out_ += static_cast<char>(ch);
                }
        }
    }
    out_ += '"';
}

void JsonFieldWriter::WriteFloat(double v, bool single) {
    if (!std::isfinite(v)) {
        out_ += '0';
        return;
    }
    // Narrowed back to float so the shortest float text is chosen: 0.1f gives 0.1, not
    // 0.10000000149011612.
    out_ += single ? fmt::format("{}", static_cast<float>(v)) : fmt::format("{}", v);
}

bool JsonFieldWriter::BeginField(const char* name) {
    if (!first_.empty()) {
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
    WriteString(name);
    out_ += ':';
    return true;
}

void JsonFieldWriter::Value(bool& v) { out_ += v ? "true" : "false"; }
void JsonFieldWriter::Value(std::int32_t& v) { out_ += std::to_string(v); }
void JsonFieldWriter::Value(std::int64_t& v) { out_ += std::to_string(v); }
void JsonFieldWriter::Value(float& v) { WriteFloat(v, true); }
void JsonFieldWriter::Value(double& v) { WriteFloat(v, false); }
void JsonFieldWriter::Value(std::string& v) { WriteString(v); }

void JsonFieldWriter::Floats(float* data, int count) {
    out_ += '[';
    for (int i = 0; i < count; ++i) {
        if (i) out_ += ',';
        WriteFloat(data[i], true);
    }
    out_ += ']';
}

void JsonFieldWriter::Enum(std::int64_t& value, std::span<const EnumName> names) {
    for (const auto& e : names) {
        if (e.value == value) {
            WriteString(e.name);
            return;
        }
    }
    // A value with no name is written as a number, which JsonFieldReader::Enum also accepts.
    out_ += std::to_string(value);
}

void JsonFieldWriter::Reference(RefBase& ref, const RefType&) {
    const std::string_view path = Assets::PathOf(ref.GetObject());
    // A target that is no loaded asset has an empty path, so it is written like a reference with
    // no target.
    if (path.empty()) {
        out_ += "null";
    } else {
        WriteString(path);
    }
}

bool JsonFieldWriter::BeginRecord() {
    out_ += '{';
    first_.push_back(true);
    return true;
}

void JsonFieldWriter::EndRecord() {
    out_ += '}';
    first_.pop_back();
}

bool JsonFieldWriter::BeginArray(std::size_t&) {
    out_ += '[';
    first_.push_back(true);
    return true;
}

void JsonFieldWriter::BeginElement(std::size_t index) {
    // Elements take their comma from the index and not from `first_`, so they must be written in
    // order starting at 0.
    if (index) out_ += ',';
}

void JsonFieldWriter::EndArray() {
    out_ += ']';
    first_.pop_back();
}

}  // namespace engine
