/*
 * Connects the generic item controller to the special attacks through two accessors and adds no
 * behaviour of its own.
 */
#pragma once
// The special attacks: MetaDef.specialAttacks against the record's specialAttacksData.
#include "game/core/MetaDef.h"
#include "game/progression/CustomizableController.h"
#include "game/progression/SpecialAttackDef.h"

namespace Tolvane {

class SpecialAttacksController final : public CustomizableController<SpecialAttackDef, SpecialAttackData> {
public:
    // The first lambda keeps its own Ref to the MetaDef and yields an empty list when it is null;
    // the second returns a reference, so changes reach the record itself.
    SpecialAttacksController(SavedDataController* saved, MetaDef* meta, ApplyDelegate apply, PayDelegate pay)
        : CustomizableController(
              saved, [meta = engine::Ref<MetaDef>(meta)] { return meta ? meta->specialAttacks : DefList{}; },
              [](SavedData& data) -> Collection& { return data.specialAttacksData; }, std::move(apply),
              std::move(pay)) {}
};

}  // namespace Tolvane
