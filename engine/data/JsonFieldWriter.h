#pragma once
// Writes fields as compact JSON text in declared order, without whitespace. Floats use the shortest text
// that reads back as the same value; non-finite floats are written as 0. Enums with names are written by
// name; references as the asset path of their target, or null.
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
    const std::string& str() const { return out_; }

    bool BeginField(const char* name) override;
    void Value(bool& v) override;
    void Value(std::int32_t& v) override;
    void Value(std::int64_t& v) override;
    void Value(float& v) override;
    void Value(double& v) override;
    void Value(std::string& v) override;
    void Floats(float* data, int count) override;
    void Enum(std::int64_t& value, std::span<const EnumName> names) override;
    void Reference(RefBase& ref, const RefType& type) override;
    bool BeginRecord() override;
    void EndRecord() override;
    bool BeginArray(std::size_t& size) override;
    void BeginElement(std::size_t index) override;
    void EndArray() override;

private:
    void WriteString(std::string_view s);
    void WriteFloat(double v, bool single);
    std::string out_;
    std::vector<bool> first_;
};

}  // namespace engine
