#pragma once
// Scene-wide lighting and fog that ambiances write and the renderer reads: the ambient colour added to
// every lit surface, and linear fog from `fogStartDistance` to `fogEndDistance` (distance from the
// camera) blending towards `fogColor`. Process-wide, like the clocks.
#include "engine/core/Color.h"

namespace engine {

class RenderSettings {
public:
    static inline Color ambientLight{0.45f, 0.47f, 0.52f, 1.f};
    static inline bool fog = true;
    static inline Color fogColor{0.8f, 0.9f, 0.96f, 1.f};
    static inline float fogStartDistance = 30.f;
    static inline float fogEndDistance = 90.f;

    /// Back to the defaults above.
    static void Reset() {
        ambientLight = {0.45f, 0.47f, 0.52f, 1.f};
        fog = true;
        fogColor = {0.8f, 0.9f, 0.96f, 1.f};
        fogStartDistance = 30.f;
        fogEndDistance = 90.f;
    }
};

}  // namespace engine
