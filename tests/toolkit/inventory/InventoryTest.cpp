/*
 * Checks an inventory that maps keys of a category and an id to signed 64-bit counts. Rewards add
 * to a count and saturate at the limits of the type, while a cost is either paid in full or
 * refused with the count unchanged. The cost rules run from a table in which an absent entry and
 * an entry of zero are different outcomes.
 */
#include "toolkit/inventory/Inventory.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "toolkit/inventory/TUTypeStrId.h"
#include "toolkit/inventory/TransactionUnit.h"

namespace {

enum class Kind : std::int32_t { COINS = 0, GEMS = 3 };
using Key = Pelk::Toolkit::Inventory::TUTypeStrId<Kind>;
using Unit = Pelk::Toolkit::Inventory::TransactionUnit<Key>;
using Inventory = Pelk::Toolkit::Inventory::Inventory<Key>;

const Key kCoins{Kind::COINS, ""};

TEST(InventoryTest, KeysAreEqualByCategoryAndIdWhateverTheObject) {
    const Key copy{Kind::COINS, std::string("")};
    EXPECT_EQ(copy, kCoins);
    // Equal keys must also hash equally, or a lookup with a newly built key could miss the entry.
    EXPECT_EQ(copy.GetHashCode(), kCoins.GetHashCode());
    EXPECT_NE((Key{Kind::GEMS, ""}), kCoins);
    EXPECT_NE((Key{Kind::COINS, "bonus"}), kCoins);
    // Ids are case-sensitive.
    EXPECT_NE((Key{Kind::COINS, "Bonus"}), (Key{Kind::COINS, "bonus"}));

    Inventory inventory;
    EXPECT_EQ(inventory.GetCount(kCoins), 0);
    inventory.AddReward(kCoins, 5);
    inventory.AddReward(Unit{copy, 2});
    EXPECT_EQ(inventory.GetCount(Key{Kind::COINS, ""}), 7);
    EXPECT_EQ(inventory.GetCount(Key{Kind::GEMS, ""}), 0);
    // The two rewards, 5 and 2, met in one entry. Asking for the gems returned 0 without creating
    // a second one.
    EXPECT_EQ(inventory.Count(), 1u);
}

TEST(InventoryTest, RewardsAddInOrderAndSaturateInsteadOfWrapping) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    Inventory inventory;
    Pelk::Toolkit::Inventory::TransactionUnitList<Unit> rewards;
    // Coins reach the maximum and the next 10 leave them there. Red gems go from 3 to 2, so a
    // negative reward subtracts.
    rewards.content = {
        {Key{Kind::GEMS, "red"}, 3}, {kCoins, kMax}, {kCoins, 10}, {Key{Kind::GEMS, "red"}, -1}};
    inventory.AddRewards(rewards);
    EXPECT_EQ(inventory.GetCount(kCoins), kMax);
    EXPECT_EQ(inventory.GetCount(Key{Kind::GEMS, "red"}), 2);
    // SetCount replaces the saturated value outright, which prepares the same check at the lower
    // limit.
    inventory.SetCount(kCoins, std::numeric_limits<std::int64_t>::min());
    inventory.AddReward(kCoins, -1);
    EXPECT_EQ(inventory.GetCount(kCoins), std::numeric_limits<std::int64_t>::min());
    // Entries keep the order of their first addition.
    EXPECT_EQ(inventory.begin()->first, (Key{Kind::GEMS, "red"}));
}

// One row of the cost table. An owned value of nullopt means that the key has no entry at all.
struct CostCase {
    const char* name;
    std::optional<std::int64_t> owned;
    std::int64_t cost;
    bool affordable;
    /// The count after paying; nothing when the key stays absent.
    std::optional<std::int64_t> after;
    // GoogleTest finds this overload by argument-dependent lookup and prints the case's name
    // instead of its raw bytes.
    friend void PrintTo(const CostCase& c, std::ostream* os) { *os << c.name; }
};

class InventoryCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(InventoryCostTest, HasCostAndPayCostAgree) {
    const CostCase& c = GetParam();
    Inventory inventory;
    if (c.owned) inventory.SetCount(kCoins, *c.owned);
    const Unit cost{kCoins, c.cost};
    // Asked before paying, because a successful PayCost changes the count the answer depends on.
    EXPECT_EQ(inventory.HasCost(cost), c.affordable);
    EXPECT_EQ(inventory.PayCost(cost), c.affordable);
    // Paying nothing without an entry must not create one, yet paying 50 out of 50 keeps the entry
    // with a count of 0.
    EXPECT_EQ(inventory.ContainsKey(kCoins), c.after.has_value());
    EXPECT_EQ(inventory.GetCount(kCoins), c.after.value_or(0));
}

// A cost of 51 against 50 coins is refused and leaves 50. A cost of -5 is refused as well;
// subtracting it would have raised the count to 55.
INSTANTIATE_TEST_SUITE_P(
    Costs, InventoryCostTest,
    ::testing::Values(CostCase{"FreeWithoutEntry", std::nullopt, 0, true, std::nullopt},
                      CostCase{"OneCoinWithoutEntry", std::nullopt, 1, false, std::nullopt},
                      CostCase{"ExactCoinsLeaveAZeroEntry", 50, 50, true, 0},
                      CostCase{"OneShort", 50, 51, false, 50}, CostCase{"Plenty", 50, 20, true, 30},
                      CostCase{"NegativeCostIsRefused", 50, -5, false, 50}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
