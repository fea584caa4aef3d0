#pragma once
// Turns its object to the weighted blend of its sources' world rotations, each followed by
// `rotationOffset` (Euler degrees, applied in the source's own frame), after every frame's updates
// (LateUpdate) while `constraintActive`. `weight` blends between the object's own rotation (0) and the
// constrained one (1). Sources that are gone or weigh 0 or less are skipped; with none left the object
// keeps its rotation.
#include <vector>

#include "engine/animation/ConstraintSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class RotationConstraint final : public Behaviour {
public:
    bool constraintActive = false;
    float weight = 1.f;
    Vector3 rotationOffset{0.f};
    std::vector<ConstraintSource> sources;

    template <class V>
    void Fields(V& v) {
        v("constraintActive", constraintActive);
        v("weight", weight);
        v("rotationOffset", rotationOffset);
        v("sources", sources);
    }

    int AddSource(const ConstraintSource& source);
    void Apply();
    void LateUpdate() override;
};

}  // namespace engine
