#pragma once
// Base of everything drawn with a material (mesh renderers, particle systems, trails). A renderer draws
// its shared material, an asset many renderers use, until game code asks for `material()`: the first
// call makes a copy of the shared material that this renderer owns and draws from then on, so per-object
// tints never leak into other objects. `sharedMaterial()` never copies; writing it changes every
// renderer that uses the asset. Instantiate gives a copy its own copy of an owned material.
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
};

}  // namespace engine
