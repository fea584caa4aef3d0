#pragma once
// Counted values by key (coins, levels, scores): a SerializableDictionary from key to a 64-bit count, in
// which a missing key counts as 0. Counts saturate at the 64-bit limits instead of wrapping. None of these
// operations saves anything; the owner of the inventory does.
#include <cstdint>
#include <limits>

#include "toolkit/inventory/TransactionUnit.h"
#include "toolkit/persistence/SerializableDictionary.h"

namespace Pelk::Toolkit::Inventory {

template <class TKey>
class Inventory : public SerializableDictionary<TKey, std::int64_t, typename TKey::Hasher> {
public:
    using Unit = TransactionUnit<TKey>;

    std::int64_t GetCount(const TKey& type) const {
        const std::int64_t* count = this->Find(type);
        return count ? *count : 0;
    }

    /// Adds `count` to the key's count, adding the key when absent.
    void AddReward(const TKey& type, std::int64_t count) {
        std::int64_t& current = (*this)[type];
        if (__builtin_add_overflow(current, count, &current))
            current = count > 0 ? std::numeric_limits<std::int64_t>::max()
                                : std::numeric_limits<std::int64_t>::min();
    }
    void AddReward(const Unit& unit) { AddReward(unit.type, unit.count); }
    template <class TUnit>
    void AddRewards(const TransactionUnitList<TUnit>& list) {
        for (const TUnit& unit : list.content) AddReward(unit);
    }

    /// Sets the key's count, adding the key when absent.
    void SetCount(const TKey& type, std::int64_t count) { (*this)[type] = count; }

    /// True for a cost of 0, present or not; otherwise when the key is present with at least the cost. A
    /// negative cost is never affordable, so that paying it cannot add to the count.
    bool HasCost(const Unit& unit) const {
        if (unit.count == 0) return true;
        if (unit.count < 0) return false;
        const std::int64_t* count = this->Find(unit.type);
        return count && *count >= unit.count;
    }

    /// Subtracts the cost when HasCost holds; a cost of 0 changes nothing and succeeds.
    bool PayCost(const Unit& unit) {
        if (unit.count == 0) return true;
        if (!HasCost(unit)) return false;
        *this->Find(unit.type) -= unit.count;
        return true;
    }
};

}  // namespace Pelk::Toolkit::Inventory
