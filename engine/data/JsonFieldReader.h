#pragma once
// Reads fields from a parsed JSON value. A field the data leaves out keeps its value (the default); a
// value of the wrong type, a number that does not fit the field's type (an integer beyond 32 bits for an
// int32_t, a number beyond the range of a float) and a value outside the field's bounds are errors and
// also keep the default; keys that name no field are warnings. References are resolved by a RefResolver
// (the content loader); without one they are errors.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldVisitor.h"

namespace engine {

class ContentDiagnostics;

class RefResolver {
public:
    virtual ~RefResolver() = default;
    /// Object at `path` that `type` accepts, or null with `error` set.
    virtual Object* Resolve(std::string_view path, const RefType& type, std::string& error) = 0;
};

class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& value, std::string_view file, std::string pointer,
                    ContentDiagnostics& diagnostics, RefResolver* resolver);
    ~JsonFieldReader() override;

    /// Marks a key of the current record as handled elsewhere (not reported as unknown).
    void MarkSeen(std::string_view key);

    bool BeginField(const char* name) override;
    void EndField() override;
    void Value(bool& v) override;
    void Value(std::int32_t& v) override;
    void Value(std::int64_t& v) override;
    void Value(float& v) override;
    void Value(double& v) override;
    void Value(std::string& v) override;
    void Floats(float* data, int count) override;
    void ColorValue(Color& c) override;
    void Enum(std::int64_t& value, std::span<const EnumName> names) override;
    void Reference(RefBase& ref, const RefType& type) override;
    bool IsReader() const override { return true; }
    void Invalid(std::string_view pointer, std::string_view message) override;
    bool BeginRecord() override;
    void EndRecord() override;
    bool BeginArray(std::size_t& size) override;
    void BeginElement(std::size_t index) override;
    void EndElement() override;
    bool ChecksLimits() const override { return true; }
    void Reject(std::string_view token, std::string_view message) override;

private:
    struct Frame {
        const nlohmann::json* node;
        std::string pointer;
        std::vector<std::string> seen;
    };
    Frame& Top() { return frames_.back(); }
    void Fail(std::string_view message);
    void Push(const nlohmann::json* node, std::string pointer);

    std::vector<Frame> frames_;
    std::string file_;
    ContentDiagnostics& diagnostics_;
    RefResolver* resolver_;
};

/// JSON pointer token for `key` ('~' and '/' escaped).
std::string PointerToken(std::string_view key);

}  // namespace engine
