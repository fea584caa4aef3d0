#pragma once
// Base of everything drawn with a material (mesh renderers, particle systems, trails). A renderer draws
// its shared material, an asset many renderers use, until game code asks for `material()`: the first
// call makes a copy of the shared material that this renderer owns and draws from then on, so per-object
// tints never leak into other objects. `sharedMaterial()` never copies; writing it changes every
// renderer that uses the asset. Instantiate gives a copy its own copy of an owned material.
//
// A highlight brightens what a mesh renderer draws without a material of its own (a glow, a hit flash),
// so the renderer stays in the instanced batch of its mesh: the drawn colour moves towards the highlight
// colour (which may be brighter than white) by the highlight's amount, keeping its alpha. The steady
// highlight applies first, then a flash, which starts at full strength and fades out linearly over its
// duration in game time. Neither is copied by Instantiate.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Component {
public:
    using Bases = BasesOf<Renderer, Component>;
    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    /// The material drawn: this renderer's own copy once made, else the shared asset (may be null).
    Material* sharedMaterial() const { return owned_ ? owned_.get() : shared_.get(); }
    /// Draws `m` from now on and drops this renderer's own copy.
    void SetSharedMaterial(Material* m);
    /// This renderer's own material, copied from the shared one on first call (a white default when the
    /// renderer has none).
    Material* material();
    /// Replaces the owned copy with a copy of `m`.
    void SetMaterial(const Material& m);
    bool hasOwnMaterial() const { return owned_ != nullptr; }

    /// Skipped by the renderer when false, like a disabled component.
    bool isVisible() const;

    /// The steady highlight (see above); an amount of 0 turns it off.
    void SetHighlight(const Color& color, float amount);
    /// A flash of `color` from now for `duration` seconds of game time (none when not above 0).
    void Flash(const Color& color, float duration);
    void StopFlash() { flashEnd_ = 0.0; }
    float highlightAmount() const { return highlightAmount_; }
    /// Strength of the flash at game time `now`: 1 when it starts, down to 0 at its end.
    float FlashAmount(double now) const;
    /// `base` with the highlight and the flash at game time `now` applied.
    Color Highlighted(const Color& base, double now) const;
    /// Whether Highlighted may change a colour at game time `now`.
    bool IsHighlighted(double now) const { return highlightAmount_ > 0.f || now < flashEnd_; }

    /// Where a blended draw of this renderer sorts (see SortingLayers): an unknown layer name logs a
    /// warning and sorts as "Default".
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string_view name);
    int sortingLayerValue() const { return sortingLayerValue_; }
    std::int32_t sortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("material", shared_);
    }

private:
    Ref<Material> shared_;
    std::unique_ptr<Material> owned_;
    std::string sortingLayerName_ = "Default";
    int sortingLayerValue_ = 0;
    Color highlightColor_ = Color::White();
    Color flashColor_ = Color::White();
    double flashStart_ = 0.0;
    // Last, next to the fields of the derived renderers that the frame builder reads with them.
    double flashEnd_ = 0.0;
    float highlightAmount_ = 0.f;
};

}  // namespace engine
