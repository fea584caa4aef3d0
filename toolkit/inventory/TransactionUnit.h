#pragma once
// An amount of one inventory key: a reward to add or a cost to check and pay.
#include <cstdint>
#include <utility>
#include <vector>

namespace Pelk::Toolkit::Inventory {

template <class TKey>
struct TransactionUnit {
    TKey type;
    std::int64_t count = 0;

    TransactionUnit() = default;
    TransactionUnit(TKey key, std::int64_t amount) : type(std::move(key)), count(amount) {}

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("count", count);
    }
};

template <class TUnit>
struct TransactionUnitList {
    std::vector<TUnit> content;

    template <class V>
    void Fields(V& v) {
        v("content", content);
    }
};

}  // namespace Pelk::Toolkit::Inventory
