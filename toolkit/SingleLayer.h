#pragma once
// One physics layer, authored by its name from content/project.json ("collisionLayer": "Enemy"). A name
// that names no layer leaves the layer at -1, which masks nothing; definitions that hold one check it.
#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/LayerMask.h"

namespace Pelk::Toolkit {

struct SingleLayer {
    int layer = 0;

    bool IsValid() const { return layer >= 0 && layer < engine::LayerMask::kLayerCount; }
    /// The layer's bit, 0 when the layer is not valid.
    std::uint32_t Mask() const { return IsValid() ? 1u << layer : 0u; }
};

inline void VisitValue(engine::FieldVisitor& v, SingleLayer& single) {
    std::string name = single.IsValid() ? engine::LayerMask::LayerToName(single.layer) : std::string();
    v.Value(name);
    if (v.IsReader()) single.layer = engine::LayerMask::NameToLayer(name);
}

}  // namespace Pelk::Toolkit
