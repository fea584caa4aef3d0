/*
 * Enters the powers' components and definitions in the engine's type registry under string names,
 * and ties one animation event name to a pickup method.
 */
#include "game/powers/PowerTypes.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/CoreDef.h"
#include "game/player/BodyCharacterController.h"
#include "game/powers/BuffPickup.h"
#include "game/powers/BuffsHandler.h"
#include "game/powers/Pet.h"
#include "game/powers/PetSpawner.h"
#include "game/powers/Pickup.h"
#include "game/powers/PickupAutoCatcher.h"
#include "game/powers/PickupCatcher.h"
#include "game/powers/PickupsController.h"
#include "game/powers/WeaponBox.h"
#include "game/powers/WeaponBoxSpawner.h"
#include "game/progression/BuffDef.h"
#include "game/progression/PetDef.h"

namespace Tolvane {

void RegisterPowerTypes() {
    using engine::TypeRegistry;
    // The name is passed apart from the class, so renaming a class in C++ leaves its registered
    // name as it was.
    TypeRegistry::Register<PetDef>("PetDef");
    TypeRegistry::Register<BuffDef>("BuffDef");
    TypeRegistry::Register<WeaponBox>("WeaponBox");
    TypeRegistry::Register<WeaponBoxSpawner>("WeaponBoxSpawner");
    TypeRegistry::Register<BuffPickup>("BuffPickup");
    TypeRegistry::Register<BuffsHandler>("BuffsHandler");
    TypeRegistry::Register<Pet>("Pet");
    TypeRegistry::Register<PetSpawner>("PetSpawner");
    TypeRegistry::Register<Pickup>("Pickup");
    TypeRegistry::Register<PickupAutoCatcher>("PickupAutoCatcher");
    TypeRegistry::Register<PickupCatcher>("PickupCatcher");
    TypeRegistry::Register<PickupsController>("PickupsController");
    // The method is a template argument, so renaming DelayDestroy stops the build here; the quoted
    // event name is not checked.
    engine::AnimationEvents::Register<&Pickup::DelayDestroy>("DelayDestroy");
}

}  // namespace Tolvane
