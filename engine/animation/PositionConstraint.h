#pragma once
// Moves its object to the weighted average of its sources' world positions plus `translationOffset`
// (world axes), after every frame's updates (LateUpdate) while `constraintActive`. `weight` blends between
// the object's own position (0) and the constrained one (1). Sources that are gone or weigh 0 or less are
// skipped; with none left the object stays where it is.
#include <vector>

#include "engine/animation/ConstraintSource.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class PositionConstraint final : public Behaviour {
public:
    bool constraintActive = false;
    float weight = 1.f;
    Vector3 translationOffset{0.f};
    std::vector<ConstraintSource> sources;

    template <class V>
    void Fields(V& v) {
        v("constraintActive", constraintActive);
        v("weight", weight);
        v("translationOffset", translationOffset);
        v("sources", sources);
    }

    /// Appends a source and returns its index.
    int AddSource(const ConstraintSource& source);
    /// Applies the constraint now, whether active or not.
    void Apply();
    void LateUpdate() override;
};

}  // namespace engine
