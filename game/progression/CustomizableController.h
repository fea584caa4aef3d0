#pragma once
// Lookup, choice, price check, purchase and unlock of one kind of item (weapons, buffs, skins, pets,
// special attacks). The kind's definitions come from `getDefListDelegate`, its saved collection from
// `getSavedDataDelegate`; a chosen item is handed to `applyDelegate` and prices are paid through
// `payDelegate`. Every change is saved at once; all state lives in the saved record except ForcedValue.
//
// An item's entry is added to the record the first time the item is looked up and is never removed;
// `unlocked` only goes from false to true (until the record is reset). A free item (purchaseCost 0)
// counts as unlocked without any entry change. A chosen id that names no definition any more behaves as
// no choice: the default is applied again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/FeatureFlags.h"
#include "game/progression/SavedData.h"
#include "game/progression/SavedDataController.h"

namespace Tolvane {

template <class TDef, class TData>
class CustomizableController {
public:
    using DefList = std::vector<engine::Ref<TDef>>;
    using Collection = CustomizablesDataBase<TData>;
    using GetDefListDelegate = std::function<DefList()>;
    using GetSavedDataDelegate = std::function<Collection&(SavedData&)>;
    /// Receives the chosen item, or null when there is none.
    using ApplyDelegate = std::function<void(TDef*)>;
    /// Pays a cost; false when it cannot be paid.
    using PayDelegate = std::function<bool(const SavedDataTU&)>;

    /// When set, the current item whatever the record says (designers' test override).
    engine::Ref<TDef> ForcedValue;
    /// The current item changed.
    engine::Event<> onChanged;
    /// An item became unlocked.
    engine::Event<TDef*> onPurchased;
    engine::Ref<SavedDataController> savedDataController;

    /// Without a saved-data controller the items' state lives in memory only (logged once). Without an
    /// apply delegate choosing applies nothing; without a pay delegate nothing can be bought.
    CustomizableController(SavedDataController* saved, GetDefListDelegate getDefList,
                           GetSavedDataDelegate getSavedData, ApplyDelegate apply, PayDelegate pay)
        : savedDataController(saved),
          getDefListDelegate(std::move(getDefList)),
          getSavedDataDelegate(std::move(getSavedData)),
          applyDelegate(std::move(apply)),
          payDelegate(std::move(pay)) {}
    virtual ~CustomizableController() = default;
    CustomizableController(const CustomizableController&) = delete;
    CustomizableController& operator=(const CustomizableController&) = delete;

    /// The kind's definitions in list order; empty references are skipped.
    std::vector<TDef*> GetDefList() const {
        std::vector<TDef*> defs;
        if (!getDefListDelegate) return defs;
        for (const engine::Ref<TDef>& def : getDefListDelegate()) {
            if (def) defs.push_back(def.get());
        }
        return defs;
    }

    /// The definition named by the collection's `currentId`, or null.
    TDef* GetSavedValue() {
        const std::string& id = Data().currentId;
        return id.empty() ? nullptr : FindDef(id);
    }

    /// ForcedValue when set; else the saved choice; else the default is chosen (SetDefault) and returned,
    /// which may still be null (no definitions, or no automatic choice for this kind).
    TDef* GetCurrent() {
        if (ForcedValue) return ForcedValue.get();
        if (TDef* saved = GetSavedValue()) return saved;
        SetDefault();
        return GetSavedValue();
    }

    /// The item's entry, appended (not unlocked, other fields 0) and saved when missing. The reference is
    /// valid until the next entry is appended or the record is replaced.
    TData& GetData(const TDef& def) {
        Collection& data = Data();
        for (TData& entry : data.customizablesList) {
            if (entry.id == def.id()) return entry;
        }
        TData entry;
        entry.id = def.id();
        data.customizablesList.push_back(std::move(entry));
        Save();
        return Data().customizablesList.back();
    }
    /// The current item's entry, or null when there is no current item.
    TData* GetCurrentData() {
        TDef* current = GetCurrent();
        return current ? &GetData(*current) : nullptr;
    }

    /// Unlocks the first definition (no event) and chooses it; nothing when the list is empty.
    virtual void SetDefault() {
        const std::vector<TDef*> defs = GetDefList();
        if (defs.empty()) return;
        GetData(*defs.front()).unlocked = true;
        SetCurrentValue(defs.front());
    }

    /// Chooses the current item again, so that it is applied.
    void ApplyCurrent() { SetCurrentValue(GetCurrent()); }

    /// Records `def` as the choice (null clears it), applies it, raises onChanged and saves.
    void SetCurrentValue(TDef* def) {
        if (def) {
            GetData(*def);
            Data().currentId = def->id();
        } else {
            Data().currentId.clear();
        }
        if (applyDelegate) applyDelegate(def);
        onChanged.Invoke();
        Save();
    }

    /// The definitions for which IsUnlocked holds, in list order.
    virtual std::vector<TDef*> GetUnlockedList() {
        std::vector<TDef*> unlocked;
        for (TDef* def : GetDefList()) {
            if (IsUnlocked(*def)) unlocked.push_back(def);
        }
        return unlocked;
    }

    /// Whether the player's coins cover the item's price.
    bool CanPurchase(const TDef& def) { return Record().inventory.HasCost(Cost(def)); }

    /// Pays the item's price through the pay delegate and unlocks it; false with nothing changed when it
    /// cannot be paid. An item already unlocked is not paid for again (a second tap on "buy" costs nothing).
    bool Purchase(TDef& def) {
        if (IsUnlocked(def)) return true;
        if (!payDelegate || !payDelegate(Cost(def))) return false;
        SetUnlocked(def);
        return true;
    }

    /// Marks the item's entry unlocked, raises onPurchased and saves.
    void SetUnlocked(TDef& def) {
        GetData(def).unlocked = true;
        onPurchased.Invoke(&def);
        Save();
    }

    /// True for a free item; otherwise whether its entry (added when missing) is unlocked.
    bool IsUnlocked(const TDef& def) { return def.purchaseCost == 0 || GetData(def).unlocked; }
    /// False when no definition has this id.
    bool IsUnlocked(std::string_view id) {
        const TDef* def = FindDef(id);
        return def && IsUnlocked(*def);
    }

    /// True when the player must pick the first skin: the flag "Select_Character_At_Launch" is on and
    /// there is no saved choice.
    bool ShouldSelectFirstUnlockedSkin() {
        return IsFeatureOn(ABFeatures::FEAT_SELECT_CHARACTER_AT_LAUNCH) && GetSavedValue() == nullptr;
    }

protected:
    SavedData& Record() {
        if (savedDataController) return savedDataController->SavedData();
        if (!memoryRecord_) {
            engine::Log::Error(
                "An item controller has no saved-data controller; its items are kept in memory only");
            memoryRecord_ = std::make_unique<SavedData>();
        }
        return *memoryRecord_;
    }
    Collection& Data() { return getSavedDataDelegate(Record()); }
    void Save() {
        if (savedDataController) savedDataController->SaveData();
    }
    /// The player level: the record's LEVEL_IDX count.
    std::int64_t PlayerLevel() { return Record().inventory.GetCount(SavedDataTUType::LEVEL_IDX); }

    /// Unlocks, in list order, every item whose unlock level is at most `level` and whose entry is not
    /// unlocked yet, saving each, and stops at the first one whose unlock level is exactly `level`, which
    /// it returns (null when the walk ends without one).
    TDef* UnlockUpToLevel(std::int64_t level) {
        for (TDef* def : GetDefList()) {
            if (def->GetUnlockLevel() > level) continue;
            TData& entry = GetData(*def);
            if (entry.unlocked) continue;
            entry.unlocked = true;
            Save();
            if (def->GetUnlockLevel() == level) return def;
        }
        return nullptr;
    }

    GetDefListDelegate getDefListDelegate;
    GetSavedDataDelegate getSavedDataDelegate;
    ApplyDelegate applyDelegate;
    PayDelegate payDelegate;

private:
    static SavedDataTU Cost(const TDef& def) {
        return SavedDataTU(SavedDataTUType::CURRENCY, def.purchaseCost);
    }
    TDef* FindDef(std::string_view id) const {
        for (TDef* def : GetDefList()) {
            if (def->id() == id) return def;
        }
        return nullptr;
    }

    std::unique_ptr<SavedData> memoryRecord_;
};

}  // namespace Tolvane
