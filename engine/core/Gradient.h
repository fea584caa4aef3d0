#pragma once
// Colour ramp: keys of colour at times in [0, 1], blended linearly; the ends hold outside the keys. An
// empty gradient is white.
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct GradientKey {
    float time = 0.f;
    Color color = Color::White();

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("color", color);
    }
};

class Gradient {
public:
    std::vector<GradientKey> keys;

    /// Keys are expected in increasing time order.
    Color Evaluate(float time) const;

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
    }
};

}  // namespace engine
