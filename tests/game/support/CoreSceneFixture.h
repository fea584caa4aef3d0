/*
 * Builds a playable scene for each test and offers helpers to drive it and look into it. The
 * constructor fills the definitions, then the templates those definitions point to, and last the
 * live world, whose controller wakes with both in place. A test then usually calls Warmup() to get
 * a level, Tick() to let time pass, and the query helpers to read enemies, zones and level
 * objects. Definitions, templates and world refer to each other by raw pointer, so the declaration
 * order of the members decides what outlives what.
 */
#pragma once
// A core-game scene built in code. The root carries the CoreDefProvider; below it sit the services (enemy
// registry, pools, feature flags with a fixed cohort, ambiance), the camera, the pickups controller, the
// level container and the CoreController, which wakes with its authored references in place. The CoreDef
// and the item definitions are plain records; the section, enemy, player and prop templates are detached
// trees, as the asset database holds them.
//
// Section templates are laid out so that distances mean something:
//   ground at the origin, the character starts at (0, 0, -5);
//   locked end zones at (0, 0, 10), (8, 0, 10)...; the end zone's kill radius is 4;
//   "near" enemies in a row around (0, 0, 10), "far" enemies around (0, 0, -30);
//   weapon-box spawners at (-1, 0, -4), (0, 0, -4)..., next to the character's start.
// Enemies stand still (speed 0) and carry a sphere collider on the layer named "Enemy".
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/AIDef.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreDefProvider.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/AISplitOnDeath.h"
#include "game/enemies/AiSpawner.h"
#include "game/enemies/BossSpawnAI.h"
#include "game/enemies/Damageable.h"
#include "game/flow/CoreController.h"
#include "game/level/AmbianceController.h"
#include "game/level/EndGameReward.h"
#include "game/level/FinalCopter.h"
#include "game/level/GroundGenerator.h"
#include "game/level/Section.h"
#include "game/level/TutorialHandler.h"
#include "game/level/WinZone.h"
#include "game/level/WinZoneLocked.h"
#include "game/player/AimHelper.h"
#include "game/player/BodyCharacterController.h"
#include "game/player/CamController.h"
#include "game/player/DeathHandler.h"
#include "game/player/HumanIk.h"
#include "game/player/Player.h"
#include "game/player/ProjectileLauncher.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/SpecialWave.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponAim.h"
#include "game/player/WeaponHandler.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/player/WinHandler.h"
#include "game/powers/BuffsHandler.h"
#include "game/powers/Pet.h"
#include "game/powers/PickupCatcher.h"
#include "game/powers/PickupsController.h"
#include "game/powers/WeaponBox.h"
#include "game/powers/WeaponBoxSpawner.h"
#include "game/progression/BuffDef.h"
#include "game/progression/PetDef.h"
#include "game/progression/PlayerSkinDef.h"
#include "game/progression/SpecialAttackDef.h"
#include "game/progression/WeaponDef.h"
#include "support/LogCapture.h"
#include "support/Recorder.h"
#include "tests/game/support/TestFlags.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PooledObject.h"
#include "toolkit/pooling/PoolsManager.h"

namespace core_test {

using namespace Tolvane;
using Pelk::Toolkit::Pooling::PooledObject;
using Pelk::Toolkit::Pooling::PoolsManager;
using testing_support::Journal;
using testing_support::LogCapture;

// The constructor registers the name "Enemy" for this index and the enemy template carries the
// same index, so a mask looked up by that name hits the spawned enemies.
inline constexpr int kEnemyLayer = 8;
inline const engine::Vector3 kStart{0.f, 0.f, -5.f};
// The first zone lies straight ahead of the start, 15 units along z (from -5 to 10).
inline const engine::Vector3 kFirstZone{0.f, 0.f, 10.f};

/// What a section template carries.
struct SectionLayout {
    // A count of 0 leaves out the whole "Near" object, not just its enemies; farEnemies works the
    // same way for "Far".
    int nearEnemies = 3;
    int farEnemies = 2;
    /// Distance between neighbours in an enemy row.
    float spacing = 1.5f;
    int lockedZones = 1;
    int boxSpawners = 0;
    /// A boss spawner (3 s cooldown) and a splitting enemy marker.
    bool boss = false;
    bool tutorial = false;
};

class CoreScene : public ::testing::Test {
public:
    // BuildScene() has to come last because it activates the controller, which then reads the
    // definitions and templates. The layer name is set before anything is built, so a lookup by
    // name works at every stage.
    CoreScene() {
        engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
        BuildDefinitions();
        BuildTemplates();
        BuildScene();
    }
    // Layer names are global state, so they are reset here to keep the next test from inheriting
    // "Enemy".
    ~CoreScene() override { engine::LayerMask::ResetNames(); }

    // --- templates -----------------------------------------------------------------------------------

    Section* MakeSection(const std::string& name, const SectionLayout& layout = {}, int difficulty = 0) {
        auto made = std::make_unique<engine::GameObject>(name);
        auto* section = made->AddComponent<Section>();
        section->difficulty = difficulty;
        if (layout.tutorial) made->AddComponent<TutorialHandler>();

        engine::GameObject* ground = Child(*made, "Ground");
        // The ground object stays at the section's origin, so the local positions of the zones
        // below it are also positions within the section.
        ground->AddComponent<GroundGenerator>()->startPos = kStart;
        for (int i = 0; i < layout.lockedZones; ++i) {
            engine::GameObject* zone = Child(*ground, "Locked" + std::to_string(i));
            // Zones stand 8 apart along x, twice the finish template's kill radius of 4, so the
            // circles around two neighbours touch but do not overlap.
            zone->transform().SetLocalPosition(kFirstZone +
                                               engine::Vector3(8.f * static_cast<float>(i), 0.f, 0.f));
            zone->AddComponent<WinZoneLocked>();
        }
        // The names "Near" and "Far" are the keys by which EnemiesOf() finds the spawners again.
        AddSpawner(*made, "Near", layout.nearEnemies, kFirstZone, layout.spacing);
        AddSpawner(*made, "Far", layout.farEnemies, {0.f, 0.f, -30.f}, layout.spacing);
        for (int i = 0; i < layout.boxSpawners; ++i) {
            engine::GameObject* spot = Child(*made, "Box" + std::to_string(i));
            // Spot i gets x = i - 1, so three spots stand at -1, 0 and 1, all one unit in front of
            // the start's z of -5.
            spot->transform().SetLocalPosition({static_cast<float>(i) - 1.f, 0.f, -4.f});
            spot->AddComponent<WeaponBoxSpawner>();
        }
        if (layout.boss) {
            engine::GameObject* boss = Child(*made, "Boss");
            // With the 0.02 s frames of Tick(), a cooldown of 3 s takes about 150 frames.
            boss->AddComponent<BossSpawnAI>()->spawnCooldown = 3.f;
            boss->AddComponent<AISplitOnDeath>();
        }
        // The vector takes over the tree, but the returned pointer stays good: moving a
        // unique_ptr, or growing the vector, does not move the object it owns.
        templates.push_back(std::move(made));
        return section;
    }

    // The parent owns the new child and the caller gets a plain pointer. No world is involved,
    // which is what lets the templates be built as detached trees.
    static engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
        return parent.AddChild(std::make_unique<engine::GameObject>(name));
    }

    static void AddSpawner(engine::GameObject& root, const std::string& name, int count, engine::Vector3 at,
                           float spacing) {
        if (count <= 0) return;
        engine::GameObject* go = Child(root, name);
        go->transform().SetLocalPosition(at);
        auto* spawner = go->AddComponent<AiSpawner>();
        spawner->count = count;
        // As many columns as enemies puts them all in a single row, whatever the count.
        spawner->columns = count;
        spawner->spacing = spacing;
    }

    // --- driving -------------------------------------------------------------------------------------

    void Warmup(std::int64_t levelIdx) { controller->Warmup(levelIdx, nullptr); }
    // Every frame lasts 0.02 s, so Tick(50) advances the world by one second.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Tick(0.02f);
    }
    Player* player() const { return controller->CurrentPlayer(); }
    /// The weapon copy in the character's hand.
    Weapon* HeldWeapon() const { return player()->weaponMultiHandler->weaponHandlers[0]->weapon.get(); }
    // States are compared by address, for example with &controller->GS_STARTED.
    GameStateType* State() const { return controller->GameStateMachine.CurrentState(); }
    engine::Transform* Dynamic() const { return &dynamic->transform(); }

    /// Registered enemies that are still alive.
    static std::vector<AI*> Enemies() {
        // The result is a separate list, so a caller may kill enemies while walking through it
        // without disturbing its own loop over the registry.
        std::vector<AI*> live;
        for (const auto& ai : AIManager::Instance()->allAis) {
            // An object queued for destruction can still be registered, so the queue flag is
            // checked as well as the reference.
            if (ai && !ai->gameObject()->destroyQueued()) live.push_back(ai.get());
        }
        return live;
    }
    /// Enemies of the current section spawned by its spawner `name`.
    std::vector<AI*> EnemiesOf(const std::string& name) const {
        // Needs a current section, so a level must have been warmed up. A name the section does
        // not have, such as "Far" with farEnemies at 0, gives an empty list instead of a failure.
        engine::GameObject* spawner = controller->CurrentSection()->gameObject()->Find(name);
        return spawner ? spawner->GetComponentsInChildren<AI>() : std::vector<AI*>{};
    }
    /// Opens the current section's locked zones and returns the first end zone.
    WinZone* OpenEndZone() const {
        // Clearing is called directly, so a test reaches the end zone without killing the
        // section's enemies first.
        controller->CurrentSection()->DidClearSection();
        return controller->CurrentSection()->gameObject()->GetComponentInChildren<WinZone>();
    }
    // Only looks the zones up; unlike OpenEndZone() it does not clear the section.
    std::vector<WinZone*> EndZones() const {
        return controller->CurrentSection()->gameObject()->GetComponentsInChildren<WinZone>();
    }
    /// Direct children of the level container that carry `T` and are not on their way out.
    template <class T>
    std::vector<T*> LevelObjects() const {
        std::vector<T*> found;
        // Looks one level deep only: a `T` further down inside a child is not found.
        for (std::size_t i = 0; i < Dynamic()->childCount(); ++i) {
            engine::GameObject* go = Dynamic()->GetChild(i)->gameObject();
            // A queued object is still a child of the container until the world removes it, and
            // counting it would make a replaced object show up twice.
            if (go->destroyQueued()) continue;
            if (T* t = go->GetComponent<T>()) found.push_back(t);
        }
        return found;
    }

    /// Notes every event of the controller in `events`, in firing order.
    void ListenToEvents() {
        // Events fired before this call are not noted, so call it before Warmup() to see
        // "onWarmup". Calling it twice would note every event twice.
        controller->onWarmup.AddListener([this] { events.push_back("onWarmup"); });
        controller->onGameStarted.AddListener([this] {
            // The entry also records the state at the moment of firing: the suffix shows that the
            // machine had already entered GS_STARTED when the listeners ran.
            events.push_back(State() == &controller->GS_STARTED ? "onGameStarted:in-started"
                                                                : "onGameStarted");
        });
        controller->onRevive.AddListener([this] { events.push_back("onRevive"); });
        controller->onGameWon.AddListener([this] { events.push_back("onGameWon"); });
        controller->onGameOver.AddListener([this] { events.push_back("onGameOver"); });
        controller->onSectionCompleted.AddListener([this] { events.push_back("onSectionCompleted"); });
        controller->onSectionChanged.AddListener([this] { events.push_back("onSectionChanged"); });
    }
    /// Info lines of the log that are among `wanted`, in order.
    Journal InfoLines(const std::vector<std::string>& wanted) const {
        // The order comes from the log, not from `wanted`: a log of "b", "x", "a" with {"a", "b"}
        // gives "b", "a". Messages must match in full, and a text listed twice in `wanted` is
        // returned twice per line.
        Journal out;
        for (const auto& l : log.lines) {
            if (l.level != engine::LogLevel::Info) continue;
            for (const auto& w : wanted) {
                if (l.message == w) out.push_back(l.message);
            }
        }
        return out;
    }

    // As the first member it is created before the rest of the fixture and destroyed after it, so
    // it is in place while the scene is built and taken down.
    LogCapture log;
    Journal events;

    // Definitions (assets).
    CoreDef def;
    WeaponDef baseWeapon, w1, w2, w3;
    engine::AnimatorController camAnimation;
    PlayerSkinDef skin;
    PetDef petDef;
    SpecialAttackDef attack, endAttack;
    BuffDef buff;

    // Templates, held outside the world.
    std::vector<std::unique_ptr<engine::GameObject>> templates;
    // The definitions keep raw pointers to components inside these trees. The trees are declared
    // before the world, so they are destroyed after it and live objects never outlast their
    // templates.
    std::unique_ptr<engine::GameObject> enemyTemplate, playerTemplate, weaponTemplate, petTemplate,
        boxTemplate, finishTemplate, rewardTemplate, copterTemplate, waterTemplate, fxTemplate;
    // Plain pointers into trees owned by `templates`: the sections "A" to "E", in that order. The
    // tutorial section is kept apart in `tuto`.
    std::vector<Section*> sections;
    Section* tuto = nullptr;

    // The flag controller living in the world points to a definition stored inside this holder, so
    // the holder is declared before the world and is destroyed after it.
    std::unique_ptr<game_test::TestFlags> flagsHolder;
    engine::World world;
    // From here down, apart from `flags` and `baseWeaponTemplate`, the pointers refer to objects
    // the world owns and must not be deleted.
    engine::GameObject* root = nullptr;
    engine::GameObject* dynamic = nullptr;
    game_test::TestFlags* flags = nullptr;
    Weapon* baseWeaponTemplate = nullptr;
    AmbianceController* ambiance = nullptr;
    CamController* cam = nullptr;
    PickupsController* pickups = nullptr;
    CoreController* controller = nullptr;

private:
    void BuildDefinitions() {
        WeaponDef* weapons[] = {&w1, &w2, &w3};
        for (int i = 0; i < 3; ++i) {
            weapons[i]->name = "W" + std::to_string(i + 1);
            // W1, W2 and W3 get 5, 6 and 7 rounds, so the amount alone tells a test which weapon
            // it is looking at.
            weapons[i]->spawnAmmunitions = 5 + i;
        }
        baseWeapon.name = "Base";
        def.levels = {{1, 3, {{0, 1}}, {}, {}}};
        def.numberOfNormalLevelsForBoss = 0;
        def.emptySectionPos = {{20.f, 0.f, 40.f}, {20.f, 0.f, -40.f}};
        def.weaponBoxMaxSpawnInLevel = 2;
        // A chance of 1 rules out a random miss, which keeps tests with box spawners repeatable.
        def.chanceToSpawnWeaponBox = 1.f;
        def.endGameDef.attackDef = &endAttack;
        def.endGameDef.rewardsDef = {{10, nullptr, {1.f, 2.f}, {2.f, 2.f}}};
    }

    void BuildTemplates() {
        enemyTemplate = std::make_unique<engine::GameObject>("Enemy");
        enemyTemplate->layer = kEnemyLayer;
        enemyTemplate->AddComponent<PooledObject>();
        auto* ai = enemyTemplate->AddComponent<AI>();
        auto* damageable = enemyTemplate->AddComponent<Damageable>();
        // The two components refer to each other, and since no asset loader fills the links, both
        // directions are set by hand.
        ai->damageable = damageable;
        damageable->ai = ai;
        // With a radius of 0.5 and the default spacing of 1.5, neighbours in a row keep a gap of
        // 0.5 between their colliders.
        enemyTemplate->AddComponent<engine::SphereCollider>()->radius = 0.5f;
        def.aiTemplate = ai;

        playerTemplate = std::make_unique<engine::GameObject>("Player");
        auto* p = playerTemplate->AddComponent<Player>();
        p->weaponMultiHandler = playerTemplate->AddComponent<WeaponMultiHandler>();
        p->weaponMultiHandler->aimHelper = playerTemplate->AddComponent<AimHelper>();
        p->specialAttackController = playerTemplate->AddComponent<SpecialAttackHandler>();
        p->winHandler = playerTemplate->AddComponent<WinHandler>();
        p->deathHandler = playerTemplate->AddComponent<DeathHandler>();
        p->buffsHandler = playerTemplate->AddComponent<BuffsHandler>();
        p->pickupCatcher = playerTemplate->AddComponent<PickupCatcher>();
        // One hand means one handler, and HeldWeapon() reads index 0 of this list without a check,
        // so it must not be left empty.
        p->weaponMultiHandler->weaponHandlers = {
            Child(*playerTemplate, "Hand")->AddComponent<WeaponHandler>()};
        skin.template_ = p;

        weaponTemplate = std::make_unique<engine::GameObject>("BaseWeapon");
        baseWeaponTemplate = weaponTemplate->AddComponent<Weapon>();
        // Only the base weapon gets a template here; w1 to w3 are set up with a name and
        // ammunition alone.
        baseWeapon.template_ = baseWeaponTemplate;

        petTemplate = std::make_unique<engine::GameObject>("Pet");
        petDef.petTemplate = petTemplate->AddComponent<Pet>();
        def.pets.teleportDist = 2.f;

        boxTemplate = std::make_unique<engine::GameObject>("WeaponBox");
        def.weaponBoxTemplate = boxTemplate->AddComponent<WeaponBox>();

        finishTemplate = std::make_unique<engine::GameObject>("Finish");
        auto* zone = finishTemplate->AddComponent<WinZone>();
        zone->endGame = Child(*finishTemplate, "EndGame");
        // A default near row is 3 units long (three enemies, 1.5 apart) and sits around the first
        // zone, so it falls inside this radius. The far row, 40 units away, stays outside.
        zone->endGameKillAiRadius = 4.f;
        zone->endGameRewardNoSpawnRadius = 2.f;
        zone->endGameRewardSpawnRadius = 5.f;
        def.ground.finishTemplate = zone;

        rewardTemplate = std::make_unique<engine::GameObject>("Reward");
        def.endGameDef.rewardTemplate = rewardTemplate->AddComponent<EndGameReward>();

        copterTemplate = std::make_unique<engine::GameObject>("Copter");
        auto* copter = copterTemplate->AddComponent<FinalCopter>();
        copter->preDelta = {0.f, 10.f, 0.f};
        copter->catchDelta = {0.f, 2.f, 0.f};
        copter->postDelta = {0.f, 20.f, 0.f};
        // At this speed one 0.02 s frame covers 20 units. That is more than the 8 from height 10
        // down to 2 and the 18 from 2 up to 20, so a test need not wait for the flight.
        copter->moveInSpeed = 1000.f;
        copter->moveOutSpeed = 1000.f;
        def.finalCopter = copter;

        waterTemplate = std::make_unique<engine::GameObject>("Water");
        def.waterTemplate = waterTemplate.get();

        fxTemplate = std::make_unique<engine::GameObject>("PickupFx");
        def.fxPickupWeapon = fxTemplate->AddComponent<Pelk::Toolkit::FX>();

        for (const char* name : {"A", "B", "C", "D", "E"}) sections.push_back(MakeSection(name));
        for (Section* s : sections) def.sections.emplace_back(s);
        // Fields not named keep their defaults, so this section still has one locked zone. It goes
        // into tutoAbTest only and is not part of def.sections.
        tuto = MakeSection("Tuto", {.nearEnemies = 2, .farEnemies = 0, .boss = true, .tutorial = true});
        def.tutoAbTest = tuto;
    }

    void BuildScene() {
        root = world.CreateGameObject("Core");
        // The provider is in place before any object below the root exists, so whatever wakes
        // there can already find the definitions.
        root->AddComponent<CoreDefProvider>()->coreDef = &def;

        engine::GameObject* services = world.CreateGameObject("Services", &root->transform());
        services->AddComponent<AIManager>();
        engine::GameObject* parked = world.CreateGameObject("Parked", &root->transform());
        // The object is switched off while components are added, so that they wake at
        // SetActive(true) below with their fields filled. The pools manager, for one, needs its
        // container first.
        services->SetActive(false);
        services->AddComponent<PoolsManager>()->poolsContainer = &parked->transform();
        ambiance = services->AddComponent<AmbianceController>();
        ambiance->ambiances = {{"Day"}, {"Dusk"}, {"Night"}};
        services->SetActive(true);
        // Hanging the flags below the root puts them in the same tree as the services and the
        // controller that use them.
        flagsHolder = std::make_unique<game_test::TestFlags>(world, &root->transform());
        flags = flagsHolder.get();

        cam = world.CreateGameObject("Camera", &root->transform())->AddComponent<CamController>();
        // The rig's reactions, seen as triggers that stay set (the controller has no transitions).
        for (const char* trigger : {"Reset", "EnterGame", "SpecialAttack", "Won", "Died"}) {
            camAnimation.parameters.push_back({trigger, engine::AnimatorControllerParameterType::Trigger});
        }
        camAnimation.parameters.push_back({"SpecialRatio", engine::AnimatorControllerParameterType::Float});
        cam->defaultController = &camAnimation;
        cam->anim = cam->gameObject()->AddComponent<engine::Animator>();
        // All six parameters are added before the animator receives the controller, so it never
        // sees a partly filled list.
        cam->anim->runtimeAnimatorController = &camAnimation;
        pickups = world.CreateGameObject("Pickups", &root->transform())->AddComponent<PickupsController>();
        // The controller gets this as its container for level content, and LevelObjects() reads
        // the same object.
        dynamic = world.CreateGameObject("Dynamic", &root->transform());

        engine::GameObject* go = world.CreateGameObject("Controller", &root->transform());
        // Kept inactive until every reference is set: waking earlier would run the controller
        // without its definition, camera and container.
        go->SetActive(false);
        controller = go->AddComponent<CoreController>();
        controller->def = &def;
        controller->cam = cam;
        controller->pickupController = pickups;
        controller->dynamicCont = &dynamic->transform();
        controller->playerSkinDef = &skin;
        controller->baseWeapon = &baseWeapon;
        controller->attackDef = &attack;
        go->SetActive(true);
    }
};

}  // namespace core_test
