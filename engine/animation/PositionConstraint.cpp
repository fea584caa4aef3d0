/*
 * Moves its own transform towards the weighted average of its sources. Sources at x = 0 and 4 with
 * weights 1 and 3 average to 3, before the offset.
 */
#include "engine/animation/PositionConstraint.h"

namespace engine {

int PositionConstraint::AddSource(const ConstraintSource& source) {
    sources.push_back(source);
    return static_cast<int>(sources.size()) - 1;
}

void PositionConstraint::Apply() {
    Vector3 sum{0.f};
    float total = 0.f;
    for (const ConstraintSource& s : sources) {
        const Transform* t = s.sourceTransform.get();
        if (!t || s.weight <= 0.f) continue;
        sum += t->position() * s.weight;
        total += s.weight;
    }
    // Without a usable source the object stays put, and the division below is avoided.
    if (total <= 0.f) return;
    const Vector3 target = sum / total + translationOffset;
    Transform& self = *transform();
    self.SetPosition(glm::mix(self.position(), target, Mathf::Clamp01(weight)));
}

void PositionConstraint::LateUpdate() {
    if (constraintActive) Apply();
}

}  // namespace engine
