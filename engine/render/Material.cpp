/*
 * Reads and changes a material's named values by linear search. The setters overwrite an entry or
 * append a new one, then call Touch, so a cache comparing version() sees the change. Floats, ints
 * and colours sit in separate lists, so one name can exist in each; the main colour is a field
 * outside them.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include "engine/data/ContentDiagnostics.h"

namespace engine {
namespace {

// The result points into the vector, so appending to the list can invalidate it.
template <class T>
const MaterialProperty<T>* FindProperty(const std::vector<MaterialProperty<T>>& list, std::string_view name) {
    for (const auto& p : list) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

// Overwrites the first match, the same entry FindProperty returns, so a later duplicate is never
// reached.
template <class T>
void SetProperty(std::vector<MaterialProperty<T>>& list, std::string_view name, const T& value) {
    for (auto& p : list) {
        if (p.name == name) {
            p.value = value;
            return;
        }
    }
    list.push_back({std::string(name), value});
}

constexpr std::string_view kMainColor = "_Color";

}  // namespace

std::span<const EnumName> EnumNames(BlendMode) {
    static constexpr EnumName names[] = {{"Opaque", 0}, {"Alpha", 1}, {"Additive", 2}};
    return names;
}

void Material::OnLoaded(ContentDiagnostics& diagnostics, std::string_view file) {
    // Both ends are allowed: 5000 passes, 5001 is reported, and the value itself is left as
    // loaded.
    if (renderQueue < 0 || renderQueue > 5000) {
        diagnostics.Error(file, "/renderQueue", "expected a render queue from 0 to 5000");
    }
}

bool Material::HasProperty(std::string_view property) const {
    return property == kMainColor || FindProperty(floats, property) || FindProperty(ints, property) ||
           FindProperty(colors, property);
}

float Material::GetFloat(std::string_view property) const {
    const auto* p = FindProperty(floats, property);
    return p ? p->value : 0.f;
}

void Material::SetFloat(std::string_view property, float value) {
    SetProperty(floats, property, value);
    Touch();
}

std::int32_t Material::GetInt(std::string_view property) const {
    const auto* p = FindProperty(ints, property);
    return p ? p->value : 0;
}

void Material::SetInt(std::string_view property, std::int32_t value) {
    SetProperty(ints, property, value);
    Touch();
}

Color Material::GetColor(std::string_view property) const {
    // Tested before the list, so an entry of this name in colors is never read here.
    if (property == kMainColor) return color;
    const auto* p = FindProperty(colors, property);
    return p ? p->value : Color::White();
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == kMainColor) {
        color = value;
    } else {
        SetProperty(colors, property, value);
    }
    Touch();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords.begin(), keywords.end(), keyword) != keywords.end();
}

void Material::EnableKeyword(std::string_view keyword) {
    // Returning before Touch keeps repeated calls from adding duplicates or changing the version.
    if (IsKeywordEnabled(keyword)) return;
    keywords.emplace_back(keyword);
    Touch();
}

void Material::DisableKeyword(std::string_view keyword) {
    // Erases every copy of the keyword; the version moves only if there was one.
    if (std::erase(keywords, keyword) > 0) Touch();
}

}  // namespace engine
