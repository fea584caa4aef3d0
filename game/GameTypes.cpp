#include "game/GameTypes.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/enemies/AI.h"
#include "game/enemies/AICharge.h"
#include "game/enemies/AIHitFlash.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/AIMaterialsProvider.h"
#include "game/enemies/AISplitOnDeath.h"
#include "game/enemies/AITrail.h"
#include "game/enemies/AIVisualHP.h"
#include "game/enemies/BossSpawnAI.h"
#include "game/enemies/Damageable.h"
#include "game/enemies/DamagesZone.h"
#include "game/enemies/MaterialMatchAI.h"
#include "game/flow/AIDef.h"
#include "game/flow/AnalyticsController.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/flow/CoreDef.h"
#include "game/flow/CoreDefProvider.h"
#include "game/flow/MetaDef.h"
#include "game/level/AiSpawner.h"
#include "game/level/AmbianceController.h"
#include "game/level/DeathZone.h"
#include "game/level/DrowningWater.h"
#include "game/level/EndGameReward.h"
#include "game/level/FinalCopter.h"
#include "game/level/GroundGenerator.h"
#include "game/level/GroundTemplate.h"
#include "game/level/Section.h"
#include "game/level/TutorialHandler.h"
#include "game/level/WeaponBox.h"
#include "game/level/WeaponBoxSpawner.h"
#include "game/level/WinZone.h"
#include "game/level/WinZoneLocked.h"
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
#include "game/player/SpecialWave.h"
#include "game/player/VirtualJoystick.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponAim.h"
#include "game/player/WeaponHandler.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/player/WinHandler.h"
#include "game/powers/BuffPickup.h"
#include "game/powers/BuffsHandler.h"
#include "game/powers/FreezeAI.h"
#include "game/powers/Pet.h"
#include "game/powers/PetSpawner.h"
#include "game/powers/Pickup.h"
#include "game/powers/PickupAutoCatcher.h"
#include "game/powers/PickupCatcher.h"
#include "game/powers/PickupsController.h"
#include "game/powers/SlowDownAI.h"
#include "game/powers/SpecialAttackSpawned.h"
#include "game/progression/AppSettings.h"
#include "game/progression/BuffDef.h"
#include "game/progression/PetDef.h"
#include "game/progression/PlayerSkinDef.h"
#include "game/progression/SavedDataController.h"
#include "game/progression/SpecialAttackDef.h"
#include "game/progression/TamsilABCohortProvider.h"
#include "game/progression/WeaponDef.h"
#include "toolkit/fx/FX.h"

namespace Tolvane {

void RegisterGameTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<TamsilABCohortProvider>("TamsilABCohortProvider");
    // Definitions.
    TypeRegistry::Register<AIDef>("AIDef");
    TypeRegistry::Register<BuffDef>("BuffDef");
    TypeRegistry::Register<CoreDef>("CoreDef");
    TypeRegistry::Register<MetaDef>("MetaDef");
    TypeRegistry::Register<PetDef>("PetDef");
    TypeRegistry::Register<PlayerSkinDef>("PlayerSkinDef");
    TypeRegistry::Register<SpecialAttackDef>("SpecialAttackDef");
    TypeRegistry::Register<WeaponDef>("WeaponDef");
    // Application, progress and settings.
    TypeRegistry::Register<AnalyticsController>("AnalyticsController");
    TypeRegistry::Register<AppController>("AppController");
    TypeRegistry::Register<AppSettings>("AppSettings");
    TypeRegistry::Register<SavedDataController>("SavedDataController");
    // Flow and level.
    TypeRegistry::Register<AiSpawner>("AiSpawner");
    TypeRegistry::Register<AmbianceController>("AmbianceController");
    TypeRegistry::Register<CoreController>("CoreController");
    TypeRegistry::Register<CoreDefProvider>("CoreDefProvider");
    TypeRegistry::Register<DeathZone>("DeathZone");
    TypeRegistry::Register<DrowningWater>("DrowningWater");
    TypeRegistry::Register<EndGameReward>("EndGameReward");
    TypeRegistry::Register<FinalCopter>("FinalCopter");
    TypeRegistry::Register<GroundGenerator>("GroundGenerator");
    TypeRegistry::Register<GroundTemplate>("GroundTemplate");
    TypeRegistry::Register<Section>("Section");
    TypeRegistry::Register<TutorialHandler>("TutorialHandler");
    TypeRegistry::Register<WeaponBox>("WeaponBox");
    TypeRegistry::Register<WeaponBoxSpawner>("WeaponBoxSpawner");
    TypeRegistry::Register<WinZone>("WinZone");
    TypeRegistry::Register<WinZoneLocked>("WinZoneLocked");
    // Character.
    TypeRegistry::Register<AimAuto>("AimAuto");
    TypeRegistry::Register<AimHelper>("AimHelper");
    TypeRegistry::Register<AnimSFX>("AnimSFX");
    engine::AnimationEvents::Register<&AnimSFX::PlayAnimSFX>("PlayAnimSFX");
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
    // Scenery.
    TypeRegistry::Register<Mover>("Mover");
    TypeRegistry::Register<MoverScaler>("MoverScaler");
    // Enemies.
    TypeRegistry::Register<AI>("AI");
    TypeRegistry::Register<AICharge>("AICharge");
    TypeRegistry::Register<AIHitFlash>("AIHitFlash");
    TypeRegistry::Register<AIManager>("AIManager");
    TypeRegistry::Register<AIMaterialsProvider>("AIMaterialsProvider");
    TypeRegistry::Register<AISplitOnDeath>("AISplitOnDeath");
    TypeRegistry::Register<AITrail>("AITrail");
    TypeRegistry::Register<AIVisualHP>("AIVisualHP");
    TypeRegistry::Register<BossSpawnAI>("BossSpawnAI");
    TypeRegistry::Register<Damageable>("Damageable");
    TypeRegistry::Register<DamagesZone>("DamagesZone");
    TypeRegistry::Register<MaterialMatchAI>("MaterialMatchAI");
    // Pickups, buffs, pets.
    TypeRegistry::Register<BuffPickup>("BuffPickup");
    TypeRegistry::Register<BuffsHandler>("BuffsHandler");
    TypeRegistry::Register<FreezeAI>("FreezeAI");
    TypeRegistry::Register<Pet>("Pet");
    TypeRegistry::Register<PetSpawner>("PetSpawner");
    TypeRegistry::Register<Pickup>("Pickup");
    TypeRegistry::Register<PickupAutoCatcher>("PickupAutoCatcher");
    TypeRegistry::Register<PickupCatcher>("PickupCatcher");
    TypeRegistry::Register<PickupsController>("PickupsController");
    TypeRegistry::Register<SlowDownAI>("SlowDownAI");
    TypeRegistry::Register<SpecialAttackSpawned>("SpecialAttackSpawned");
    // The end of an authored catch animation.
    engine::AnimationEvents::Register<&Pickup::DelayDestroy>("DelayDestroy");
}

}  // namespace Tolvane
