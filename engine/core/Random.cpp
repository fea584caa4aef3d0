/*
 * Keeps one four-word generator state for the whole program and builds the other draws on
 * NextUInt. InitState overwrites that state; until it is called, draws start from the fixed words
 * below.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

struct XorShift128 {
    std::uint32_t x = 123456789, y = 362436069, z = 521288629, w = 88675123;
};

XorShift128& State() {
    static XorShift128 state;
    return state;
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    // Same seeding as the classic Mersenne initialiser: spreads one 32-bit seed over four words.
    XorShift128& s = State();
    s.x = seed;
    // The added 1 keeps seed 0 from giving four zero words, a state xorshift never leaves.
    s.y = s.x * 1812433253u + 1u;
    s.z = s.y * 1812433253u + 1u;
    s.w = s.z * 1812433253u + 1u;
}

std::uint32_t Random::NextUInt() {
    XorShift128& s = State();
    const std::uint32_t t = s.x ^ (s.x << 11);
    s.x = s.y;
    s.y = s.z;
    s.z = s.w;
    s.w = s.w ^ (s.w >> 19) ^ (t ^ (t >> 8));
    return s.w;
}

float Random::value() {
    // 23 bits spread over [0, 1] so that both ends are reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first, since max - min can exceed int: the full range gives 4294967295.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(NextUInt() % span));
}

Vector2 Random::insideUnitCircle() {
    const float angle = value() * 2.f * Mathf::PI;
    // Area grows with the square of the radius, so the root stops points crowding the centre: 0.25
    // gives radius 0.5.
    const float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    const float z = Range(-1.f, 1.f);
    const float angle = value() * 2.f * Mathf::PI;
    const float r = std::sqrt(std::fmax(0.f, 1.f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Volume grows with the cube of the radius, hence the cube root: 0.125 gives radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
