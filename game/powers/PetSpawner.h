#pragma once
// Drops a temporary pet, once, before its first frame: one template of `petList` drawn at random (the
// engine's shared random source), created as a child of the spawner and set up for an owner:
//   - inside an object a special wave left (SpecialAttackSpawned), the player that released that wave;
//     the pet then goes with that object, and destroyFx plays at it when the object starts disappearing;
//   - otherwise a player found under the spawner's parent.
// Without an owner nothing is created. The pet stays at the spawner when that is valid ground
// (Pet::ValidPosition), else it starts at its owner. A spawner acts once per copy: its templates are
// plain copies, not pooled ones.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {
class FX;
}

namespace Tolvane {

class Pet;

class PetSpawner final : public engine::Behaviour {
public:
    std::vector<engine::Ref<Pet>> petList;
    engine::Ref<Pelk::Toolkit::FX> spawnFx;
    engine::Ref<Pelk::Toolkit::FX> destroyFx;
    /// The pet it created.
    engine::Ref<Pet> spawnedPet;

    template <class V>
    void Fields(V& v) {
        v("petList", petList);
        v("spawnFx", spawnFx);
        v("destroyFx", destroyFx);
    }

    void Start() override;
    /// The carrying object starts disappearing.
    void OnDestroying();
};

}  // namespace Tolvane
