/*
 * Keeps one process-wide table of layer names, indexed by layer number, which the lookups read and
 * the setters change. It is filled with the built-in names on first use, and an empty entry marks
 * an unnamed layer.
 */
#include "engine/core/LayerMask.h"

#include <array>

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltIn() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltIn();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        // Skipping unnamed layers makes an empty name give -1 instead of the first free slot. With
        // duplicate names the lowest index wins.
        if (!names[i].empty() && names[i] == name) return i;
    }
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    return layer >= 0 && layer < kLayerCount ? Names()[layer] : empty;
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (auto n : names) {
        const int layer = NameToLayer(n);
        // "Default" and "UI" give 1 | 32 = 33.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < kLayerCount) Names()[layer] = std::move(name);
}

void LayerMask::ResetNames() { Names() = BuiltIn(); }

}  // namespace engine
