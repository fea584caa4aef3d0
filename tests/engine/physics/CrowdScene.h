#pragma once
// Small crowd scenes for the crowd solver's tests: lattices of bodies, walls, a chase.
#include <vector>

#include "engine/physics/crowd/CrowdWorld.h"

namespace crowd_test {

using engine::Vector2;
using namespace engine::crowd;

inline constexpr float kDt = 0.02f;

inline Vector2 Toward(Vector2 from, Vector2 to, float speed) {
    const Vector2 d = to - from;
    const float len = glm::length(d);
    return len > 1e-3f ? d * (speed / len) : Vector2(0.f);
}

/// Bodies chasing a point every step with a velocity change, as enemies do.
inline void Chase(CrowdWorld& w, const std::vector<BodyId>& ids, Vector2 target, float speed, int steps) {
    for (int s = 0; s < steps; ++s) {
        for (const BodyId id : ids)
            w.ApplyVelocityChange(id, Toward(w.Position(id), target, speed) - w.Velocity(id));
        w.Step(kDt);
    }
}

inline std::vector<BodyId> Lattice(CrowdWorld& w, Vector2 origin, int cols, int rows, float spacing,
                                   int layer = 0) {
    std::vector<BodyId> ids;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            BodyDef d;
            d.position = origin + Vector2(static_cast<float>(x), static_cast<float>(y)) * spacing;
            d.layer = layer;
            ids.push_back(w.CreateBody(d));
        }
    }
    return ids;
}

inline StaticId Wall(CrowdWorld& w, const Shape& shape, bool trigger = false, bool report = false) {
    StaticDef d;
    d.shape = shape;
    d.isTrigger = trigger;
    d.reportContacts = report;
    return w.CreateStatic(d);
}

}  // namespace crowd_test
