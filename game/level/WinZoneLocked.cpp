/*
 * The new end zone takes the template's local rotation, not this zone's. Without a core definition
 * or finish template, clearing the section creates nothing here.
 */
#include "game/level/WinZoneLocked.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/core/CoreDef.h"
#include "game/level/WinZone.h"

namespace Tolvane {

void WinZoneLocked::OnClearedSection() {
    WinZone* finish = CoreDef() ? CoreDef()->ground.finishTemplate.get() : nullptr;
    if (!finish) return;
    engine::Instantiate(*finish->gameObject(), transform()->position(), finish->transform()->localRotation(),
                        transform()->parent());
}

}  // namespace Tolvane
