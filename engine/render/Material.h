#pragma once
// Material asset: what a renderer draws with. A main colour, named float, int and colour properties,
// shader keywords, a render queue and a blend mode. Authored in content/ like other definition assets
// ({"$type": "Material", "color": "#FF0000", "blendMode": "Alpha"}). Copies made at run time (a
// renderer's own copy, coloured variants) are plain objects owned by whoever made them.
//
// The keyword "_UNLIT" draws the material in its colour alone, without light or fog (effects, markers).
// "_GROUND" marks an opaque material as the playable ground, and "_DECAL" keeps a blended material's
// draws (aim discs, a wave's glow and front) on that ground: they show only where the ground is the
// visible surface, not on walls, water or what stands on the ground.
//
// Property look-ups are by name and linear: materials carry a handful of properties. Getters of a
// property that is not set answer the neutral value (0, white) so game code never fails on a name.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/data/Asset.h"

namespace engine {

/// How a material combines with what is behind it. Opaque materials write depth and draw front to
/// back; Alpha and Additive draw after them, back to front.
enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive };
std::span<const EnumName> EnumNames(BlendMode);

template <class T>
struct MaterialProperty {
    std::string name;
    T value{};

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("value", value);
    }
};

class Material : public Asset {
public:
    /// Render queue of opaque geometry; 3000 and above is the transparent range.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    Material() = default;
    Material(const Material&) = default;

    Color color = Color::White();
    std::vector<MaterialProperty<float>> floats;
    std::vector<MaterialProperty<std::int32_t>> ints;
    std::vector<MaterialProperty<Color>> colors;
    std::vector<std::string> keywords;
    int renderQueue = kGeometryQueue;
    BlendMode blendMode = BlendMode::Opaque;

    bool HasProperty(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    std::int32_t GetInt(std::string_view name) const;
    void SetInt(std::string_view name, std::int32_t value);
    /// "_Color" names the main colour.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);

    /// A render queue outside 0..5000 is a content error.
    void OnLoaded(ContentDiagnostics& diagnostics, std::string_view file) override;

    bool IsKeywordEnabled(std::string_view keyword) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);

    /// Drawn in the transparent pass (blended, or queued at kTransparentQueue and above).
    bool isTransparent() const { return blendMode != BlendMode::Opaque || renderQueue >= kTransparentQueue; }

    /// Changes on every write through the setters or the renderer's copy, so backends can cache what
    /// they upload. Writes to the public fields directly should call Touch().
    std::uint32_t version() const { return version_; }
    void Touch() { ++version_; }

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("floats", floats);
        v("ints", ints);
        v("colors", colors);
        v("keywords", keywords);
        v("renderQueue", renderQueue);
        v("blendMode", blendMode);
    }

private:
    std::uint32_t version_ = 0;
};

}  // namespace engine
