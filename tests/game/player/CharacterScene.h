/*
 * Builds a small playable world for character tests in code, without loading content. The
 * fixture's constructor sets the layer rules, fills the definitions, builds detached templates and
 * then the scene, so a derived test starts with running services and an empty level but no
 * character. SpawnPlayer clones the player template into that level, AddEnemy and AddWall place
 * targets, and Tick moves the world on in whole frames. The scene and the definitions refer to
 * each other's data by address, so definitions and templates must outlive the world.
 */
#pragma once
// A character built in code the way the shipped template is laid out, in a small world:
//   Core (CoreDefProvider) / Services (AIManager, PoolsManager, feature flags) / Parked / Level / Player
//   Player: body (dynamic sphere), weapons, aim helper, special attack and wave, death, win, buffs
//     HandR, HandL: weapon handler + aim + auto-aim, each with a weapon container "Cont"; ArmR, ArmL
//   the weapon template "Gun": Weapon + ProjectileLauncher with one direction node "Muzzle";
//   the projectile template "Bullet": pooled, a trigger sphere on a kinematic body.
// Enemies are still targets: a sphere collider on the "Enemy" layer, a Damageable and an AI. One frame
// is 0.02 s, one fixed step.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/PositionConstraint.h"
#include "engine/animation/RotationConstraint.h"
#include "engine/core/LayerMask.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/level/DeathZone.h"
#include "game/player/AimAuto.h"
#include "game/player/AimHelper.h"
#include "game/player/BodyCharacterController.h"
#include "game/player/DeathHandler.h"
#include "game/player/HumanIk.h"
#include "game/player/Player.h"
#include "game/player/Projectile.h"
#include "game/player/ProjectileLauncher.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/SpecialWave.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponAim.h"
#include "game/player/WeaponHandler.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/player/WinHandler.h"
#include "game/powers/BuffsHandler.h"
#include "game/powers/PickupCatcher.h"
#include "game/progression/SpecialAttackDef.h"
#include "game/progression/WeaponDef.h"
#include "support/LogCapture.h"
#include "tests/game/support/TestFlags.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"

namespace character_test {

using namespace Tolvane;
using Pelk::Toolkit::Pooling::PooledObject;
using Pelk::Toolkit::Pooling::PoolsManager;

// The three numbers must stay distinct, since both the layer names and the collision rules set in
// the constructor are keyed by them.
inline constexpr int kPlayerLayer = 8;
inline constexpr int kEnemyLayer = 9;
inline constexpr int kProjectileLayer = 12;
// Durations translate into whole frames: half a second is 25 of them.
inline constexpr float kFrame = 0.02f;

class CharacterScene : public ::testing::Test {
public:
    // The character is left out on purpose of timing: a test can still change definitions or
    // templates before it calls SpawnPlayer.
    CharacterScene() {
        engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
        engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
        engine::LayerMask::SetLayerName(kProjectileLayer, "Projectile");
        // Bullets ignore the player layer and their own, so a shot cannot hit its shooter or
        // another shot. Enemies and walls stay hittable.
        engine::Physics::IgnoreLayerCollision(kProjectileLayer, kPlayerLayer);
        engine::Physics::IgnoreLayerCollision(kProjectileLayer, kProjectileLayer);
        BuildDefinitions();
        BuildTemplates();
        BuildScene();
    }
    // Layer names and the collision matrix are set through static calls and would otherwise carry
    // over into the next test of the same process. The body runs before the members are destroyed,
    // so the world still exists here.
    ~CharacterScene() override {
        engine::Physics::ResetLayerCollisionMatrix();
        engine::LayerMask::ResetNames();
    }

    // --- building ------------------------------------------------------------------------------------

    static engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                                     engine::Vector3 at = engine::Vec3::zero) {
        // The parent takes ownership, so the returned pointer is valid as long as the parent keeps
        // the child. The position is set after parenting and is local to the parent.
        engine::GameObject* go = parent.AddChild(std::make_unique<engine::GameObject>(name));
        go->transform().SetLocalPosition(at);
        return go;
    }

    /// A new character under the level container, set up with `weapon` as its base weapon.
    Player* SpawnPlayer(WeaponDef* weapon = nullptr) {
        // Clones the whole template object and returns the clone's Player, leaving the template as
        // it was. A second call replaces the pointer but does not remove the earlier character
        // from the level.
        player = engine::Instantiate(*playerTemplateObject->GetComponent<Player>(), &level->transform());
        player->Setup(weapon ? weapon : &gunDef, {}, nullptr);
        return player;
    }

    /// A still enemy at `at` with `hp` hit points.
    AI* AddEnemy(engine::Vector3 at, std::int32_t hp = 10, float radius = 0.5f) {
        // The counter gives the enemies distinct names: Enemy0, Enemy1 and so on.
        engine::GameObject* go =
            world.CreateGameObject("Enemy" + std::to_string(enemyCount++), &level->transform());
        // Stays inactive until the hit points, the links and the collider are in place, so the
        // components do not wake half wired.
        go->SetActive(false);
        go->layer = kEnemyLayer;
        go->transform().SetPosition(at);
        auto* ai = go->AddComponent<AI>();
        auto* damageable = go->AddComponent<Damageable>();
        damageable->initHp = hp;
        // The link goes both ways: the AI reaches its hit points and the Damageable reaches its
        // AI.
        ai->damageable = damageable;
        damageable->ai = ai;
        go->AddComponent<engine::SphereCollider>()->radius = radius;
        go->SetActive(true);
        return ai;
    }

    /// A static wall (no hit points) at `at`.
    engine::GameObject* AddWall(engine::Vector3 at) {
        engine::GameObject* go = world.CreateGameObject("Wall", &level->transform());
        go->transform().SetPosition(at);
        // No layer is assigned, so a wall is not on the Enemy layer, and it has no rigidbody to
        // move it.
        go->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        return go;
    }

    // Runs separate frames rather than one long step, so Tick(10) is ten updates of 0.02 s and not
    // one of 0.2 s.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }

    // This accessor and the two after it follow the player pointer, so SpawnPlayer must have run
    // first.
    WeaponMultiHandler& weapons() const { return *player->weaponMultiHandler; }
    // Index 0 is the R hand and 1 the L hand, the order in which BuildTemplates appends them. The
    // index is not checked.
    WeaponHandler& hand(int i) const { return *weapons().weaponHandlers[static_cast<std::size_t>(i)]; }
    Weapon* held(int i) const { return hand(i).weapon.get(); }
    /// Projectiles flying or fading under the level container.
    std::vector<Projectile*> Projectiles() const {
        // Searches the level's tree as it is now. The pools' container, Parked, is a sibling of
        // the level, so whatever sits there is not listed.
        std::vector<Projectile*> out;
        level->GetComponentsInChildren(out);
        return out;
    }

    // Declared first, so it exists before the world and is destroyed after it, which covers
    // messages from set-up and teardown too.
    testing_support::LogCapture log;

    // The scene keeps the address of this object, so a test can change a value after construction.
    // Being declared before the world, it also outlives it.
    CoreDef def;
    WeaponDef gunDef, rifleDef, otherDef;
    SpecialAttackDef attackDef;
    // These objects belong to no world and are not ticked. The raw pointers below point into them
    // and own nothing.
    std::unique_ptr<engine::GameObject> playerTemplateObject, gunTemplateObject, rifleTemplateObject,
        bulletTemplateObject;
    Weapon* gunTemplate = nullptr;
    Weapon* rifleTemplate = nullptr;
    Projectile* bulletTemplate = nullptr;

    // Created late, in BuildScene, as it needs the world and the root. Its place before the world
    // means it is destroyed after it.
    std::unique_ptr<game_test::TestFlags> flagsHolder;
    engine::World world;
    engine::GameObject* root = nullptr;
    engine::GameObject* level = nullptr;
    game_test::TestFlags* flags = nullptr;
    Player* player = nullptr;
    int enemyCount = 0;

private:
    void BuildDefinitions() {
        def.player.maxMoveSpeed = 10.f;
        // The curve returns its input: 0.5 gives 0.5.
        def.player.moveSpeedCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
        def.player.armStopAimDelay = 0.5f;
        def.player.armAimMoveSpeed = 100.f;
        def.player.armAimRotationSpeed = 3600.f;
        def.respawnProtectionDuration = 1.f;
        def.respawnWaveRatio = 0.25f;
        // Stores an address, so the attack values filled in below still reach it. The respawn wave
        // and a test's own use of attackDef share one definition.
        def.respawnAttack = &attackDef;
        attackDef.minRadius = 2.f;
        attackDef.maxRadius = 6.f;
        attackDef.growSpeed = 12.f;
        gunDef.name = "Gun";
        rifleDef.name = "Rifle";
        otherDef.name = "Other";
        // The gun keeps the default limit, while the other two get limits that differ from each
        // other.
        rifleDef.maxAmmunitions = 100;
        otherDef.maxAmmunitions = 10;
    }

    void BuildTemplates() {
        // Built from the inside out: MakeWeapon copies the bulletTemplate pointer into its
        // launcher, so the bullet has to exist before the weapons, or they would hold null.
        bulletTemplateObject = std::make_unique<engine::GameObject>("Bullet");
        bulletTemplateObject->layer = kProjectileLayer;
        bulletTemplateObject->AddComponent<PooledObject>();
        bulletTemplate = bulletTemplateObject->AddComponent<Projectile>();
        // Equal to the default hit points in AddEnemy, so one bullet's damage matches a default
        // enemy's whole health.
        bulletTemplate->damages = 10;
        bulletTemplate->speed = 20.f;
        // Five frames.
        bulletTemplate->disableDuration = 0.1f;
        auto* trigger = bulletTemplateObject->AddComponent<engine::SphereCollider>();
        trigger->radius = 0.1f;
        trigger->isTrigger = true;
        bulletTemplateObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
        bulletTemplate->collider = trigger;
        bulletTemplate->visual = Child(*bulletTemplateObject, "Visual");

        gunTemplate = MakeWeapon(gunTemplateObject, "GunWeapon");
        gunDef.template_ = gunTemplate;
        rifleTemplate = MakeWeapon(rifleTemplateObject, "RifleWeapon");
        // The rifle differs from the gun just here: a cap of one weapon and perfectTarget on.
        rifleTemplate->maxWeapons = 1;
        rifleTemplate->aimDef.perfectTarget = true;
        rifleDef.template_ = rifleTemplate;
        // Shares the gun's template, so Gun and Other differ by name and ammunition limit and not
        // by the weapon they refer to. A test that must tell them apart has to compare
        // definitions.
        otherDef.template_ = gunTemplate;

        // The references set from here on stay within this object's tree. One that pointed outside
        // it would be shared by the characters cloned from it.
        playerTemplateObject = std::make_unique<engine::GameObject>("Player");
        engine::GameObject& p = *playerTemplateObject;
        p.layer = kPlayerLayer;
        auto* character = p.AddComponent<Player>();
        auto* body = p.AddComponent<engine::Rigidbody>();
        // Otherwise contacts could roll the sphere, and the hands, being its children, would turn
        // with it.
        body->freezeRotation = true;
        p.AddComponent<engine::SphereCollider>()->radius = 0.4f;
        character->bodyCharacterController = p.AddComponent<BodyCharacterController>();
        character->bodyCharacterController->body = body;
        auto* multi = p.AddComponent<WeaponMultiHandler>();
        character->weaponMultiHandler = multi;
        auto* helper = p.AddComponent<AimHelper>();
        multi->aimHelper = helper;
        character->specialAttackController = p.AddComponent<SpecialAttackHandler>();
        character->deathHandler = p.AddComponent<DeathHandler>();
        character->winHandler = p.AddComponent<WinHandler>();
        character->buffsHandler = p.AddComponent<BuffsHandler>();
        character->pickupCatcher = p.AddComponent<PickupCatcher>();
        character->mainRenderer = p.AddComponent<engine::Renderer>();
        auto* ik = p.AddComponent<HumanIk>();
        // The order fixes the hand indices: R is appended first and becomes 0.
        for (const char* side : {"R", "L"}) {
            // Mirrors the two sides, R at x 0.4 and L at -0.4. The hand sits 0.3 in front of its
            // arm.
            const float x = side[0] == 'R' ? 0.4f : -0.4f;
            engine::GameObject* arm = Child(p, std::string("Arm") + side, {x, 1.f, 0.f});
            engine::GameObject* hand = Child(p, std::string("Hand") + side, {x, 1.f, 0.3f});
            auto* handler = hand->AddComponent<WeaponHandler>();
            handler->aim = hand->AddComponent<WeaponAim>();
            auto* autoAim = hand->AddComponent<AimAuto>();
            // Both hands aim from the character's root and share one helper, so they do not
            // measure from two different centres.
            autoAim->aimCenter = &p.transform();
            autoAim->aimHelper = helper;
            handler->aim->autoAim = autoAim;
            handler->weaponCont = &Child(*hand, "Cont")->transform();
            handler->constraintSource = &arm->transform();
            handler->rotationOffset = {0.f, 0.f, 90.f};
            handler->humanIk = ik;
            multi->weaponHandlers.emplace_back(handler);
        }
        engine::GameObject* waveObject = Child(p, "Wave");
        auto* wave = waveObject->AddComponent<SpecialWave>();
        // The circle is a child of the wave's object, so scaling it leaves the wave's own
        // transform alone.
        wave->waveContainer = &Child(*waveObject, "Circle")->transform();
        character->specialAttackController->specialWave = wave;
    }

    // The holder receives ownership and the result points into it, so resetting the holder
    // invalidates the result.
    Weapon* MakeWeapon(std::unique_ptr<engine::GameObject>& holder, const std::string& name) {
        holder = std::make_unique<engine::GameObject>(name);
        auto* weapon = holder->AddComponent<Weapon>();
        // Ten frames between automatic shots.
        weapon->autoShootDelay = 0.2f;
        weapon->aimDef.aimMaxSpeed = 3600.f;
        weapon->aimDef.aimAutoRadius = 15.f;
        auto* launcher = holder->AddComponent<ProjectileLauncher>();
        launcher->projectileTemplate = bulletTemplate;
        // The single direction node lies half a unit in front of the weapon's origin.
        launcher->directions.emplace_back(&Child(*holder, "Muzzle", {0.f, 0.f, 0.5f})->transform());
        weapon->projectileLauncher = launcher;
        return weapon;
    }

    // The provider goes on the root before the services wake, so the definitions are already in
    // the scene at that point.
    void BuildScene() {
        root = world.CreateGameObject("Core");
        root->AddComponent<CoreDefProvider>()->coreDef = &def;
        engine::GameObject* services = world.CreateGameObject("Services", &root->transform());
        engine::GameObject* parked = world.CreateGameObject("Parked", &root->transform());
        // Kept inactive while the pools get their container, so PoolsManager wakes with
        // poolsContainer set.
        services->SetActive(false);
        services->AddComponent<AIManager>();
        services->AddComponent<PoolsManager>()->poolsContainer = &parked->transform();
        services->SetActive(true);
        flagsHolder = std::make_unique<game_test::TestFlags>(world, &root->transform());
        flags = flagsHolder.get();
        // Sits beside Parked under the root. Characters, enemies and walls are created under it.
        level = world.CreateGameObject("Level", &root->transform());
    }
};

}  // namespace character_test
