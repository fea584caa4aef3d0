/*
 * Evaluates the colour ramp by a linear scan for the two keys around the given time.
 */
#include "engine/core/Gradient.h"

namespace engine {

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White();
    if (time <= keys.front().time) return keys.front().color;
    if (time >= keys.back().time) return keys.back().color;
    // The last key is later than `time` here, so the scan stops there at the latest.
    std::size_t i = 1;
    while (keys[i].time < time) ++i;
    const GradientKey& a = keys[i - 1];
    const GradientKey& b = keys[i];
    const float span = b.time - a.time;
    return Lerp(a.color, b.color, span > 0.f ? (time - a.time) / span : 1.f);
}

}  // namespace engine
