#pragma once
// The random source of visual effects (particle emission), apart from the engine's global one so that
// effects never change what the game draws from it, and so never the game's state hash. The app seeds it
// with the run's seed, which keeps screenshots of a seeded run the same.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class EffectRandom {
public:
    static void InitState(std::uint32_t seed);
    /// Uniform in [0, 1).
    static float value();
    /// Uniform in [min, max).
    static float Range(float min, float max);
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
};

}  // namespace engine
