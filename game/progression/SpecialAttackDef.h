#pragma once
// A special attack: a wave that grows from the character to a final radius set by its charge and acts on
// every collider of `collisionLayer` its front passes.
//
// The gauge holds 0 to pointsMax points; kills add pointsPerKillHp per initial hit point of the killed
// enemy and play adds pointsPerSec. A wave released with charge ratio r ends at
// minRadius + r x (maxRadius - minRadius); its front grows at growSpeed x (that radius / maxRadius) units
// per second, so every wave lasts maxRadius / growSpeed seconds.
//
// The content check asks for pointsMax, maxRadius and growSpeed above 0 (a wave that never grows would
// never end), radii and gauge rates not negative, and a collision layer named in content/project.json.
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/progression/CustomizableDef.h"
#include "game/progression/SpecialAttackAction.h"
#include "toolkit/SingleLayer.h"

namespace engine {
class GameObject;
}
namespace Pelk::Toolkit {
class FX;
}

namespace Tolvane {

class SpecialAttackDef : public CustomizableDef {
public:
    /// The gauge's maximum ("Maximum").
    float pointsMax = 100.f;
    /// Gauge points per kill per initial hit point of the killed enemy.
    float pointsPerKillHp = 0.f;
    /// Gauge points per second of play.
    float pointsPerSec = 0.f;
    /// Final radius at charge 0 and at full charge, world units.
    float minRadius = 1.f;
    float maxRadius = 1.f;
    /// World units per second of a full-charge wave.
    float growSpeed = 1.f;
    /// Applied in order to each collider the front reaches.
    std::vector<SpecialAttackAction> hitActions;
    /// Applied when the wave ends; only SA_END_SPAWN acts here.
    std::vector<SpecialAttackAction> endActions;
    /// Played where the wave is released.
    engine::Ref<Pelk::Toolkit::FX> fx;
    /// The aim circle shown around the character, radius 1 at scale 1.
    engine::Ref<engine::GameObject> waveTemplate;
    /// The layer of the colliders the wave acts on.
    Pelk::Toolkit::SingleLayer collisionLayer;

    template <class V>
    void Fields(V& v) {
        CustomizableDef::Fields(v);
        v("pointsMax", pointsMax);
        v.Check(pointsMax > 0.f, "pointsMax", "expected a number above 0");
        v("pointsPerKillHp", pointsPerKillHp, engine::Range::AtLeast(0));
        v("pointsPerSec", pointsPerSec, engine::Range::AtLeast(0));
        v("minRadius", minRadius, engine::Range::AtLeast(0));
        v("maxRadius", maxRadius);
        v.Check(maxRadius > 0.f, "maxRadius", "expected a number above 0");
        v("growSpeed", growSpeed);
        v.Check(growSpeed > 0.f, "growSpeed", "expected a number above 0");
        v("hitActions", hitActions);
        v("endActions", endActions);
        v("fx", fx);
        v("waveTemplate", waveTemplate);
        v("collisionLayer", collisionLayer);
        v.Check(collisionLayer.IsValid(), "collisionLayer",
                "expected a layer name from content/project.json");
    }
};

}  // namespace Tolvane
