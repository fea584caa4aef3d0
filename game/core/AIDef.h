#pragma once
// Tuning shared by the enemies: activation distance and the hit-point look (scale and colour ramp).
#include "engine/core/FieldVisitor.h"
#include "engine/core/Gradient.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/render/Material.h"

namespace Tolvane {

class AIDef : public engine::Asset {
public:
    /// An enemy stays inactive until the player comes within this distance.
    float aiActivationDistance = 0.f;
    /// Hit points that map to the top of the visual scale and colour ramp.
    float aiVisualMaxHp = 0.f;
    float aiVisualMaxScale = 0.f;
    float aiVisualMinScale = 0.f;
    engine::Gradient aiColorGradient;
    engine::Ref<engine::Material> aiMat;

    template <class V>
    void Fields(V& v) {
        v("aiActivationDistance", aiActivationDistance, engine::Range::AtLeast(0));
        v("aiVisualMaxHp", aiVisualMaxHp, engine::Range::AtLeast(0));
        v("aiVisualMaxScale", aiVisualMaxScale, engine::Range::AtLeast(0));
        v("aiVisualMinScale", aiVisualMinScale, engine::Range::AtLeast(0));
        v("aiColorGradient", aiColorGradient);
        v("aiMat", aiMat);
    }
};

}  // namespace Tolvane
