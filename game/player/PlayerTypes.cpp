/*
 * Ties the character's C++ types, and one animation event handler, to the strings they are
 * registered under. Everything happens in one function that keeps no state of its own. The
 * includes also bring in full definitions of classes that component headers only forward-declare,
 * such as the Collider and TrailRenderer that Projectile refers to.
 */
#include "game/player/PlayerTypes.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreGame.h"
#include "game/player/AimAuto.h"
#include "game/player/AimHelper.h"
#include "game/player/AnimSFX.h"
#include "game/player/BodyCharacterController.h"
#include "game/player/CamController.h"
#include "game/player/DeathHandler.h"
#include "game/player/Explosion.h"
#include "game/player/HumanIk.h"
#include "game/player/InputController.h"
#include "game/player/Mover.h"
#include "game/player/MoverScaler.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerShotSound.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileExplosive.h"
#include "game/player/ProjectileLauncher.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/SpecialAttackSpawned.h"
#include "game/player/SpecialWave.h"
#include "game/player/VirtualJoystick.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponAim.h"
#include "game/player/WeaponHandler.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/player/WinHandler.h"
#include "game/powers/BuffsHandler.h"
#include "game/powers/PickupCatcher.h"
#include "game/progression/PlayerSkinDef.h"
#include "game/progression/WeaponDef.h"

namespace Tolvane {

// The type is a template argument, so each class must be complete here, and adding one takes both
// its include and its line below. The string is separate from the type: renaming a class breaks
// the build until the argument is changed, but nothing reports a string left behind or mistyped.
void RegisterPlayerTypes() {
    using engine::TypeRegistry;
    // The two definition types come first, followed by the components; each string repeats its
    // class name exactly.
    TypeRegistry::Register<WeaponDef>("WeaponDef");
    TypeRegistry::Register<PlayerSkinDef>("PlayerSkinDef");
    TypeRegistry::Register<AimAuto>("AimAuto");
    TypeRegistry::Register<AimHelper>("AimHelper");
    TypeRegistry::Register<AnimSFX>("AnimSFX");
    TypeRegistry::Register<BodyCharacterController>("BodyCharacterController");
    TypeRegistry::Register<CamController>("CamController");
    TypeRegistry::Register<DeathHandler>("DeathHandler");
    TypeRegistry::Register<Explosion>("Explosion");
    TypeRegistry::Register<HumanIk>("HumanIk");
    TypeRegistry::Register<InputController>("InputController");
    TypeRegistry::Register<Player>("Player");
    TypeRegistry::Register<PlayerAnim>("PlayerAnim");
    TypeRegistry::Register<PlayerShotSound>("PlayerShotSound");
    TypeRegistry::Register<Projectile>("Projectile");
    TypeRegistry::Register<ProjectileExplosive>("ProjectileExplosive");
    TypeRegistry::Register<ProjectileLauncher>("ProjectileLauncher");
    TypeRegistry::Register<SpecialAttackHandler>("SpecialAttackHandler");
    TypeRegistry::Register<SpecialWave>("SpecialWave");
    TypeRegistry::Register<VirtualJoystick>("VirtualJoystick");
    TypeRegistry::Register<Weapon>("Weapon");
    TypeRegistry::Register<WeaponAim>("WeaponAim");
    TypeRegistry::Register<WeaponHandler>("WeaponHandler");
    TypeRegistry::Register<WeaponMultiHandler>("WeaponMultiHandler");
    TypeRegistry::Register<WinHandler>("WinHandler");
    TypeRegistry::Register<Mover>("Mover");
    TypeRegistry::Register<MoverScaler>("MoverScaler");
    TypeRegistry::Register<SpecialAttackSpawned>("SpecialAttackSpawned");
    // This goes to the animation event registry, not the type registry, and binds a member
    // function instead of a class. The method is fixed at compile time while the event name is
    // plain text, so renaming the method does not rename the event.
    engine::AnimationEvents::Register<&AnimSFX::PlayAnimSFX>("PlayAnimSFX");
}

}  // namespace Tolvane
