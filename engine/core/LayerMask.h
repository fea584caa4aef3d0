#pragma once
// The 32 object layers and their names. Layers 0, 1, 2, 4 and 5 are built in ("Default", "TransparentFX",
// "Ignore Raycast", "Water", "UI"); content names the others (content/project.json).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;

    /// Layer index of `name`, or -1.
    static int NameToLayer(std::string_view name);
    /// Name of `layer`, empty when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    /// Bit mask of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// Every layer except `layer`.
    static std::uint32_t AllExcept(int layer) { return ~(1u << layer); }
    static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;

    static void SetLayerName(int layer, std::string name);
    /// Back to the built-in names only.
    static void ResetNames();
};

}  // namespace engine
