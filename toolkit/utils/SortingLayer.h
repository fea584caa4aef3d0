#pragma once
// Puts the renderer on its object (a mesh renderer, a particle system, a trail) in a sorting layer with an
// order in it, for blended drawing (engine::SortingLayers): at creation, and whenever Apply is called
// after its values were changed.
#include <cstdint>
#include <string>

#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {

class SortingLayer final : public engine::Behaviour {
public:
    std::string SortingLayerName = "Default";
    std::int32_t SortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("SortingLayerName", SortingLayerName);
        v("SortingOrder", SortingOrder);
    }

    void Awake() override { Apply(); }
    /// Gives the values to the renderer on the same object (nothing without one).
    void Apply();
};

}  // namespace Pelk::Toolkit
