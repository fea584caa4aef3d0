#pragma once
// Draws on a seedable generator with a fixed number of generator calls each, so that one seed rebuilds
// one level: MinMax of integers takes one Next() (none when both ends are equal), the float MinMax one
// NextDouble(), Bool one NextDouble(), Shuffle one Next(i) per element from the last down to the second.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/RandomGenerator.h"

namespace Pelk::Toolkit {

/// A generator's full state as bytes (its own layout).
struct RandomState {
    std::vector<std::uint8_t> State;
};

class RandomExtensions {
public:
    using Random = engine::RandomGenerator;

    /// True when NextDouble() is at least 0.5.
    static bool Bool(Random& random);
    /// Uniform integer between n1 and n2, both included, whatever their order.
    static int MinMax(Random& random, int n1, int n2);
    /// (max - min) * NextDouble() + min in double precision, as a float; max itself is never returned
    /// unless min equals max.
    static float MinMax(Random& random, float min, float max);
    /// MinMax(random, 0, count - 1).
    static int ListIndex(Random& random, int count);
    template <class C>
    static int ListIndex(Random& random, const C& collection) {
        return ListIndex(random, static_cast<int>(collection.size()));
    }
    /// list[ListIndex(random, list)]; the list must not be empty.
    template <class T>
    static const T& ListElem(Random& random, const std::vector<T>& list) {
        return list[static_cast<std::size_t>(ListIndex(random, list))];
    }
    /// Shuffles in place and returns the same list.
    template <class T>
    static std::vector<T>& Shuffle(Random& rng, std::vector<T>& list) {
        for (int i = static_cast<int>(list.size()); i >= 2; --i) {
            const int j = rng.Next(i);
            std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(i - 1)]);
        }
        return list;
    }
    static RandomState Save(const Random& random);
    static Random Restore(const RandomState& state);
};

}  // namespace Pelk::Toolkit
