/*
 * Computes the position afresh from the game time on each physics step, so it does not accumulate
 * drift, and overwrites any local position set by others.
 */
#include "game/player/Mover.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace Tolvane {

float Mover::GetLength() const { return glm::length(moveDelta); }

void Mover::Start() {
    p1 = transform()->localPosition();
    p2 = p1 + moveDelta;
    // With duration 2 and delay 0.5, the first leg starts a quarter of the way through.
    startTime = engine::Time::time() - delay;
    if (randomStart) startTime += engine::Random::Range(0.f, 2.f * duration);
}

void Mover::FixedUpdate() {
    float t = duration > 0.f ? (engine::Time::time() - startTime) / duration : 0.f;
    // For t = 1.25, ping-pong gives 0.75 on the way back, while repeat gives 0.25 of a new leg.
    t = pingPong ? engine::Mathf::PingPong(t, 1.f) : engine::Mathf::Repeat(t, 1.f);
    const float f = engine::Mathf::Clamp01(moveCurve.Evaluate(t));
    transform()->SetLocalPosition(p1 + (p2 - p1) * f);
}

}  // namespace Tolvane
