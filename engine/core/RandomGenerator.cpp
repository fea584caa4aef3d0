/*
 * Expands a 32-bit seed into four state words and turns every draw into one call of Step. Both
 * ranged draws go through NextDouble, and the saved state carries the step count along with the
 * words, so a restored generator continues both the sequence and the count.
 */
#include "engine/core/RandomGenerator.h"

#include <chrono>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must lie in 1 to 63; at 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

RandomGenerator::RandomGenerator()
    : RandomGenerator(static_cast<std::int32_t>(std::chrono::steady_clock::now().time_since_epoch().count() &
                                                0x7FFFFFFF)) {}

RandomGenerator::RandomGenerator(std::int32_t seed) {
    // Goes through uint32 first, so a negative seed is not sign-extended: -1 becomes 4294967295.
    std::uint64_t x = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed));
    for (auto& word : s_) word = SplitMix64(x);
}

std::uint64_t RandomGenerator::Step() {
    ++steps_;
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

std::int32_t RandomGenerator::Next() {
    // Scale the top 32 bits onto [0, 2^31 - 1).
    return static_cast<std::int32_t>(((Step() >> 32) * 0x7FFFFFFFull) >> 32);
}

// Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53 and
// never rounds up to 1.
double RandomGenerator::NextDouble() { return static_cast<double>(Step() >> 11) * 0x1.0p-53; }

std::int32_t RandomGenerator::Next(std::int32_t max) {
    if (max <= 0) {
        // An empty range still draws, so the step count does not depend on the arguments.
        Step();
        return 0;
    }
    return static_cast<std::int32_t>(NextDouble() * max);
}

std::int32_t RandomGenerator::Next(std::int32_t min, std::int32_t max) {
    if (max <= min) {
        Step();
        return min;
    }
    const std::int64_t span = static_cast<std::int64_t>(max) - min;
    return static_cast<std::int32_t>(min +
                                     static_cast<std::int64_t>(NextDouble() * static_cast<double>(span)));
}

std::vector<std::uint8_t> RandomGenerator::SaveState() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(40);
    auto put = [&bytes](std::uint64_t w) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    };
    for (auto w : s_) put(w);
    put(steps_);
    return bytes;
}

bool RandomGenerator::RestoreState(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() != 40) return false;
    auto get = [&bytes](std::size_t word) {
        std::uint64_t w = 0;
        // Widened before the shift, since a byte promotes to int and shifts of up to 56 would
        // overrun it.
        for (int i = 0; i < 8; ++i) w |= static_cast<std::uint64_t>(bytes[word * 8 + i]) << (8 * i);
        return w;
    };
    for (std::size_t i = 0; i < 4; ++i) s_[i] = get(i);
    steps_ = get(4);
    return true;
}

}  // namespace engine
