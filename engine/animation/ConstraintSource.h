#pragma once
// A transform that a constraint follows, with its share of the result.
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.f;

    template <class V>
    void Fields(V& v) {
        v("sourceTransform", sourceTransform);
        v("weight", weight);
    }
};

}  // namespace engine
