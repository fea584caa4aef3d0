#pragma once
// A curve of keys (time, value, in and out tangents) evaluated with cubic Hermite segments; before the
// first key and after the last the curve holds the end values. An empty curve evaluates to 0; authored
// curves have at least one key, in increasing time order.
#include <algorithm>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;
    float outTangent = 0.f;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
        v("inTangent", inTangent);
        v("outTangent", outTangent);
    }
};

class AnimationCurve {
public:
    std::vector<Keyframe> keys;

    /// Straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// Keys are expected in increasing time order.
    float Evaluate(float time) const;

    template <class V>
    void Fields(V& v) {
        v("keys", keys, Length::AtLeast(1));
        v.Check(std::is_sorted(keys.begin(), keys.end(),
                               [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; }),
                "keys", "expected keys in increasing time order");
    }
};

}  // namespace engine
