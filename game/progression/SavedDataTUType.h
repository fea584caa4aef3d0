#pragma once
// The game's inventory: its key categories, its fixed keys, amounts and the saved record's inventory.
// The category numbers are stored in the saved file and keep these values.
#include <cstdint>
#include <string>
#include <utility>

#include "toolkit/inventory/Inventory.h"
#include "toolkit/inventory/TUTypeStrId.h"
#include "toolkit/inventory/TransactionUnit.h"

namespace Tolvane {

enum class SavedDataTUCategory : std::int32_t {
    CURRENCY = 0,
    SKIN = 1,
    BEST_SCORE_DEFAULT = 10,
    PLAYER_LEVEL = 11,
};

class SavedDataTUType : public Pelk::Toolkit::Inventory::TUTypeStrId<SavedDataTUCategory> {
public:
    SavedDataTUType() = default;
    SavedDataTUType(SavedDataTUCategory category, std::string itemId)
        : TUTypeStrId(category, std::move(itemId)) {}

    /// Coins owned.
    static const SavedDataTUType CURRENCY;
    /// Best score of a level so far.
    static const SavedDataTUType BEST_SCORE_DEFAULT;
    /// Player level index: the number of levels won, 0 for a new player.
    static const SavedDataTUType LEVEL_IDX;
};

inline const SavedDataTUType SavedDataTUType::CURRENCY{SavedDataTUCategory::CURRENCY, ""};
inline const SavedDataTUType SavedDataTUType::BEST_SCORE_DEFAULT{SavedDataTUCategory::BEST_SCORE_DEFAULT, ""};
inline const SavedDataTUType SavedDataTUType::LEVEL_IDX{SavedDataTUCategory::PLAYER_LEVEL, ""};

/// An amount of one key. The count is 64-bit, so that any price or reward fits.
struct SavedDataTU : Pelk::Toolkit::Inventory::TransactionUnit<SavedDataTUType> {
    SavedDataTU() = default;
    SavedDataTU(SavedDataTUCategory category, std::string itemId, std::int64_t amount)
        : TransactionUnit(SavedDataTUType(category, std::move(itemId)), amount) {}
    SavedDataTU(const SavedDataTUType& key, std::int64_t amount) : TransactionUnit(key, amount) {}
};

struct SavedDataTUList : Pelk::Toolkit::Inventory::TransactionUnitList<SavedDataTU> {};

class SavedDataInventory : public Pelk::Toolkit::Inventory::Inventory<SavedDataTUType> {};

}  // namespace Tolvane
