#pragma once
// The buffs: MetaDef.buffs against the record's buffsData. Buffs have no chosen item (nothing is
// applied); they unlock by player level (TryUnlockBuff, with the flag "Buffs") and carry the pending buff
// data from one level into the next.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/MetaDef.h"
#include "game/progression/BuffDef.h"
#include "game/progression/CustomizableController.h"
#include "game/progression/PendingBuffData.h"

namespace Tolvane {

class BuffsController final : public CustomizableController<BuffDef, BuffData> {
public:
    /// The buff announced at the last level end, or null. Memory only.
    engine::Ref<BuffDef> lastRewardBuff;

    BuffsController(SavedDataController* saved, MetaDef* meta, PayDelegate pay);

    /// The flag "Buffs".
    static bool IsFeatureActive();

    /// Empty with the flag off; otherwise the buffs whose entry is unlocked, in list order.
    std::vector<BuffDef*> GetUnlockedList() override;
    /// The same as WeaponController::TryUnlockWeapon over the buffs, with the flag "Buffs".
    BuffDef* TryUnlockBuff();
    /// The next buff to unlock by level and the progress towards it since the last unlock of a buff or
    /// (with the flag "Weapons") a weapon; (null, 0) when no buff is left.
    std::pair<BuffDef*, float> GetRatioForNextUnlock();

    /// The buffs carried into the next level. With the flag on: the kept data (empty the first time) with
    /// its available buffs set to GetUnlockedList(); with the flag off: new empty data each time, which is
    /// also kept.
    std::shared_ptr<PendingBuffData> PendingData();
    /// Keeps a copy of `data` (the character's pending buffs at a level end) for the next level.
    void SavePending(const PendingBuffData& data);
    /// Forgets the pending data (full reset).
    void ClearPending() { pendingData_.reset(); }

private:
    engine::Ref<MetaDef> metaDef_;
    std::shared_ptr<PendingBuffData> pendingData_;
};

}  // namespace Tolvane
