#pragma once
// Stretches a companion object (a rail, a cable) along a mover's path once, before the first frame:
// its local x scale becomes the path length x `ratio` + `distanceToAdd` and it is centred half the path
// length along x.
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "game/player/Mover.h"

namespace Tolvane {

class MoverScaler : public engine::Behaviour {
public:
    engine::Ref<Mover> mover;
    engine::Ref<engine::Transform> toScale;
    float ratio = 0.5f;
    float distanceToAdd = 3.f;

    template <class V>
    void Fields(V& v) {
        v("mover", mover);
        v("toScale", toScale);
        v("ratio", ratio);
        v("distanceToAdd", distanceToAdd);
    }

    void Start() override { UpdateScale(); }
    /// Does nothing without a mover and an object to scale.
    void UpdateScale();
};

}  // namespace Tolvane
