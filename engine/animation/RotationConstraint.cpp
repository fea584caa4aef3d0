/*
 * Averages the sources' world rotations and turns the object towards the result by `weight`.
 * LateUpdate does this while the constraint is active; a direct call to Apply ignores that flag.
 */
#include "engine/animation/RotationConstraint.h"

namespace engine {

int RotationConstraint::AddSource(const ConstraintSource& source) {
    sources.push_back(source);
    return static_cast<int>(sources.size()) - 1;
}

void RotationConstraint::Apply() {
    const Quaternion offset = Quat::Euler(rotationOffset);
    // Normalised weighted sum, each rotation taken in the hemisphere of the first one.
    Quaternion sum{0.f, 0.f, 0.f, 0.f};
    Quaternion first{1.f, 0.f, 0.f, 0.f};
    bool any = false;
    for (const ConstraintSource& s : sources) {
        const Transform* t = s.sourceTransform.get();
        if (!t || s.weight <= 0.f) continue;
        Quaternion q = t->rotation() * offset;
        if (!any) {
            first = q;
            any = true;
        } else if (glm::dot(first, q) < 0.f) {
            // q and -q are the same rotation, but summed with opposite signs they would cancel:
            // two equal weights would leave zero.
            q = -q;
        }
        sum += q * s.weight;
    }
    // With no usable source the sum is still zero and has no direction to normalise.
    if (!any) return;
    Transform& self = *transform();
    self.SetRotation(Quat::Slerp(self.rotation(), glm::normalize(sum), weight));
}

void RotationConstraint::LateUpdate() {
    if (constraintActive) Apply();
}

}  // namespace engine
