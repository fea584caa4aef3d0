/*
 * Draws numbers and points from one shared generator, which starts with a fixed seed until
 * InitState replaces it; results depend on the order of draws.
 */
#include "engine/render/EffectRandom.h"

#include <cmath>

#include "engine/core/RandomGenerator.h"

namespace engine {
namespace {

RandomGenerator& Generator() {
    static RandomGenerator generator(1);
    return generator;
}

}  // namespace

void EffectRandom::InitState(std::uint32_t seed) {
    Generator() = RandomGenerator(static_cast<std::int32_t>(seed));
}

float EffectRandom::value() { return static_cast<float>(Generator().NextDouble()); }

float EffectRandom::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 EffectRandom::insideUnitSphere() {
    // Rejection sampling keeps the distribution uniform.
    for (;;) {
        const Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector2 EffectRandom::insideUnitCircle() {
    const float angle = value() * 2.f * Mathf::PI;
    // The root spreads points evenly by area: without it half of them would land within half the
    // radius, a quarter of the disc.
    const float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

}  // namespace engine
