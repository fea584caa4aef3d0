#pragma once
// Scenery that moves back and forth between its start position and `moveDelta` away from it (local
// space), following `moveCurve` (time fraction of a leg to position fraction, clamped to [0, 1]; a
// straight line unless authored). With `pingPong` it goes there and back (period 2 x `duration`);
// without, it jumps back to the start at the end of every leg. `delay` shifts the phase forward, and
// `randomStart` adds a random offset of up to two legs so that neighbours do not move in step. Moves on
// the physics steps; a `duration` of 0 or less keeps it at the start.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class Mover : public engine::Behaviour {
public:
    engine::Vector3 moveDelta{0.f};
    engine::AnimationCurve moveCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    float duration = 1.f;
    float delay = 0.f;
    bool randomStart = false;
    bool pingPong = true;
    /// Local end points and the game time of the phase origin, set before the first frame.
    engine::Vector3 p1{0.f};
    engine::Vector3 p2{0.f};
    float startTime = 0.f;

    template <class V>
    void Fields(V& v) {
        v("moveDelta", moveDelta);
        v("moveCurve", moveCurve);
        v("duration", duration);
        v("delay", delay);
        v("randomStart", randomStart);
        v("pingPong", pingPong);
        v("p1", p1);
        v("p2", p2);
        v("startTime", startTime);
    }

    /// Length of the path.
    float GetLength() const;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace Tolvane
