#pragma once
// A spot in a section template where a weapon box may be placed.
#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"
#include "game/progression/WeaponSlot.h"

namespace engine {
class Transform;
}

namespace Tolvane {

class CoreController;
class WeaponBox;

class WeaponBoxSpawner final : public engine::Behaviour {
public:
    /// A box holding `weaponInside` with its spawn ammunition, at this spawner.
    WeaponBox* Spawn(CoreController* core, WeaponBox* weaponBoxTemplate, WeaponDef* weaponInside);
    /// A copy of the box template under `parent` at `position`, set up with `weaponInside` and active.
    static WeaponBox* SpawnAt(CoreController* core, engine::Transform* parent,
                              const engine::Vector3& position, WeaponBox* weaponBoxTemplate,
                              const WeaponSlot& weaponInside);
};

}  // namespace Tolvane
