#pragma once
// Seedable pseudo-random generator (xoshiro256** seeded through SplitMix64). One seed always gives one
// sequence. Every operation below consumes exactly one step of the generator, which callers that count
// draws rely on.
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

class RandomGenerator {
public:
    /// Seeded from a time-based value (the only place the engine reads a clock for randomness).
    RandomGenerator();
    explicit RandomGenerator(std::int32_t seed);

    /// Integer in [0, 2^31 - 1).
    std::int32_t Next();
    /// Integer in [0, max); 0 when max <= 0.
    std::int32_t Next(std::int32_t max);
    /// Integer in [min, max); min when max <= min.
    std::int32_t Next(std::int32_t min, std::int32_t max);
    /// Double in [0, 1).
    double NextDouble();

    /// Full state as bytes (the four state words, then the step count: 40 bytes, little endian), and back.
    std::vector<std::uint8_t> SaveState() const;
    /// Restores a state written by SaveState; returns false (state untouched) on a wrong size.
    bool RestoreState(const std::vector<std::uint8_t>& bytes);

    /// Number of generator steps taken since seeding; tests use it to count draws.
    std::uint64_t StepCount() const { return steps_; }

private:
    std::uint64_t Step();
    std::array<std::uint64_t, 4> s_{};
    std::uint64_t steps_ = 0;
};

}  // namespace engine
