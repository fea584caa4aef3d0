/*
 * Picks a template, finds the owner through the hierarchy, then creates, places and sets up the
 * pet in a single Start. It remembers the pet so that the carrier's later event can play the
 * destroy effect at it.
 */
#include "game/powers/PetSpawner.h"

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "game/player/Player.h"
#include "game/player/SpecialAttackSpawned.h"
#include "game/powers/Pet.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

void PetSpawner::Start() {
    if (petList.empty()) return;
    const Pet* choice =
        petList[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(petList.size())))].get();
    engine::Transform* parent = transform()->parent();
    Player* owner = nullptr;
    if (SpecialAttackSpawned* carrier = gameObject()->GetComponentInParent<SpecialAttackSpawned>()) {
        engine::Ref<PetSpawner> self = this;
        // The callback holds a reference and tests it, since the event may be raised after the
        // spawner is gone.
        carrier->OnDestroying.AddListener([self] {
            if (self) self->OnDestroying();
        });
        const engine::GameObject* launcher = carrier->launcher();
        owner = launcher ? launcher->GetComponentInParent<Player>() : nullptr;
    } else if (parent) {
        owner = parent->gameObject()->GetComponentInChildren<Player>();
    }
    if (!owner || !choice) return;
    Pet* pet = engine::Instantiate(*choice, transform());
    spawnedPet = pet;
    // The fallback position is set before Setup, which is told not to teleport and so leaves the
    // pet there.
    if (!Pet::ValidPosition(transform()->position()))
        pet->transform()->SetPosition(owner->transform()->position());
    pet->Setup(owner, false);
    Pelk::Toolkit::FX::TryPlayInstance(spawnFx.get(), pet->transform(), parent);
}

void PetSpawner::OnDestroying() {
    // spawnedPet is empty when Start found no owner or template, and then no effect is played.
    if (Pet* pet = spawnedPet.get())
        Pelk::Toolkit::FX::TryPlayInstance(destroyFx.get(), pet->transform(), transform()->parent());
}

}  // namespace Tolvane
