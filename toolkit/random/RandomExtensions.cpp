/*
 * Turns raw generator output into game-ready draws, and copies a generator's state out and back in
 * so that a sequence can resume midway.
 */
#include "toolkit/random/RandomExtensions.h"

#include <algorithm>

namespace Pelk::Toolkit {

bool RandomExtensions::Bool(Random& random) { return random.NextDouble() >= 0.5; }

int RandomExtensions::MinMax(Random& random, int n1, int n2) {
    if (n1 == n2) return n1;
    const std::int64_t r = random.Next();
    const std::int64_t lo = std::min(n1, n2);
    // Worked in 64 bits, since the full int range has a span of 4294967296. For ends 5 and 2 and r
    // = 7, lo is 2, span 4 and the result 5.
    const std::int64_t span = static_cast<std::int64_t>(std::max(n1, n2)) - lo + 1;
    return static_cast<int>(lo + r % span);
}

float RandomExtensions::MinMax(Random& random, float min, float max) {
    return static_cast<float>((static_cast<double>(max) - min) * random.NextDouble() + min);
}

int RandomExtensions::ListIndex(Random& random, int count) { return MinMax(random, 0, count - 1); }

RandomState RandomExtensions::Save(const Random& random) { return {random.SaveState()}; }

RandomExtensions::Random RandomExtensions::Restore(const RandomState& state) {
    Random random(0);
    random.RestoreState(state.State);
    return random;
}

}  // namespace Pelk::Toolkit
