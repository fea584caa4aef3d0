#pragma once
// The engine's global uniform random source (xorshift128). Seed it with InitState for tests and replays;
// the app seeds it from --seed.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    static void InitState(std::uint32_t seed);
    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    /// Uniform point in the unit disc.
    static Vector2 insideUnitCircle();
    /// Uniform point in the unit ball.
    static Vector3 insideUnitSphere();
    /// Uniform point on the unit sphere.
    static Vector3 onUnitSphere();

private:
    static std::uint32_t NextUInt();
};

}  // namespace engine
