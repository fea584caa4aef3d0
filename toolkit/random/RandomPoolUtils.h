#pragma once
// Weighted draw from a pool of RandomPoolElement. The draw takes r = Next(0, total + 1), so r runs from
// 0 to the total of all weights (non-positive ones included) and the first positive entry also wins
// r = 0: with weights 1 and 1 the first is drawn two times in three. An empty pool, or a walk that ends
// without reaching r, gives the element type's default.
#include <cstdint>
#include <vector>

#include "engine/core/RandomGenerator.h"
#include "toolkit/random/RandomPoolElement.h"

namespace Pelk::Toolkit {

class RandomPoolUtils {
public:
    template <class T>
    static int getPoolMaxValue(const std::vector<T>& pool) {
        int total = 0;
        for (const auto& e : pool) total += e.weight;
        return total;
    }

    /// `IsEmpty(entry)` tells entries to skip (a null reference); plain values are never empty.
    template <class T>
    static auto DrawElementFromPool(engine::RandomGenerator& random, const std::vector<T>& pool)
        -> decltype(pool[0].element) {
        using E = decltype(pool[0].element);
        const int total = getPoolMaxValue(pool);
        const int r = random.Next(0, total + 1);
        int sum = 0;
        for (const auto& e : pool) {
            if (IsEmpty(e.element) || e.weight <= 0) continue;
            sum += e.weight;
            if (sum >= r) return e.element;
        }
        return E{};
    }

private:
    template <class E>
    static bool IsEmpty(const E& element) {
        if constexpr (requires { static_cast<bool>(element.get()); }) {
            return !element.get();
        } else {
            return false;
        }
    }
};

}  // namespace Pelk::Toolkit
