// Pets and pet spawners next to the test character (CharacterScene), on a square of ground 40 units wide
// (a trigger on "GroundZone") centred on the origin. Shared pet tuning: minDist 1.5, maxDist 4,
// maxDistTeleport 14, teleportDist 2, maxSpeed 8, attackDamages 3, attackDelay 1, attackDuration 2,
// attackAimRadius 6, attackRadius 0.5, attackSpeed 10.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/player/SpecialAttackSpawned.h"
#include "game/powers/Pet.h"
#include "game/powers/PetSpawner.h"
#include "game/progression/BuffDef.h"
#include "tests/game/player/CharacterScene.h"

namespace {

using namespace character_test;
using engine::Vector3;

// Runs pets in a stepped physics scene and checks where they go, whom they bite and when they
// vanish. SetUp fills the shared `def.pets`, lays the ground, builds a detached pet template and
// starts the player; SpawnPet then copies the template and binds the copy to the current player.
// The follow and jump tests call Update by hand and read the requested velocity or the new
// position, so no physics step blurs the numbers. The hunting and spawner tests advance frames
// with Tick and watch the target, the hits or the level's children.
constexpr int kGroundLayer = 10;
constexpr int kWallLayer = 13;

class PetTest : public CharacterScene {
protected:
    void SetUp() override {
        engine::LayerMask::SetLayerName(kGroundLayer, "GroundZone");
        engine::LayerMask::SetLayerName(kWallLayer, "Wall");
        PetsDef& p = def.pets;
        p.minDist = 1.5f;
        p.maxDist = 4.f;
        p.maxDistTeleport = 14.f;
        p.teleportDist = 2.f;
        p.maxSpeed = 8.f;
        p.attackDamages = 3;
        p.attackDelay = 1.f;
        p.attackDuration = 2.f;
        p.attackAimRadius = 6.f;
        p.attackRadius = 0.5f;
        p.attackSpeed = 10.f;

        engine::GameObject* ground = world.CreateGameObject("Ground", &level->transform());
        ground->layer = kGroundLayer;
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = {40.f, 1.f, 40.f};
        // As a trigger the ground pushes no body, yet Pet::ValidPosition must still find it, so
        // the ground check has to count triggers while the obstacle check ignores them.
        box->isTrigger = true;

        // The fixture owns this template and keeps it out of the world, so only its copies follow
        // or hunt. `charac` and its body are components of the same object, which lets the tests
        // steer and read a copy through its own `charac`.
        petTemplateObject = std::make_unique<engine::GameObject>("Pet");
        engine::GameObject& t = *petTemplateObject;
        t.layer = kPlayerLayer;
        petTemplate = t.AddComponent<Pet>();
        auto* body = t.AddComponent<engine::Rigidbody>();
        body->freezeRotation = true;
        t.AddComponent<engine::SphereCollider>()->radius = 0.3f;
        petTemplate->charac = t.AddComponent<BodyCharacterController>();
        petTemplate->charac->body = body;

        // SpawnPlayer leaves the new character in `player`. Go is needed before a test body runs,
        // because a pet does nothing for a character that is not playing.
        SpawnPlayer();
        player->Go();
        Tick();
    }

    /// A pet of the player's at `at`, with no bite behind it.
    Pet* SpawnPet(Vector3 at) {
        Pet* pet = engine::Instantiate(*petTemplate, &level->transform());
        pet->transform()->SetPosition(at);
        pet->Setup(player, false);
        // Rest is counted from the last attack. At -100 it lies much further back than attackDelay
        // (1 s), so a new pet may hunt at once.
        pet->lastAttackTime = -100.f;
        // The transform was moved by hand, so the physics world has to be told before a query or
        // step uses the old place.
        engine::Physics::SyncTransforms();
        return pet;
    }
    static Vector3 Requested(const Pet& pet) { return pet.charac->requestVelocity; }
    static float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

    std::unique_ptr<engine::GameObject> petTemplateObject;
    Pet* petTemplate = nullptr;
};

// Until its character starts playing a pet neither follows nor hunts.
TEST_F(PetTest, StandsStillUntilItsCharacterPlays) {
    // This second character replaces `player`, so SpawnPet binds the pet to one that has not had
    // its Go, unlike the one from SetUp.
    Player* waiting = SpawnPlayer();
    Pet* pet = SpawnPet({6.f, 0.f, 0.f});
    AddEnemy({7.f, 0.f, 0.f});
    Tick(30);
    EXPECT_EQ(Requested(*pet), Vector3(0.f));
    EXPECT_EQ(pet->currentAttacking.get(), nullptr);
    waiting->Go();
    Tick();
    EXPECT_NE(pet->currentAttacking.get(), nullptr) << "it hunts once its character plays";
}

// ---- following ----

struct FollowCase {
    const char* name;
    float distance;
    float rage;
    float minDist;
    float maxDist;
    // Expected speed towards the player, as a positive number. The pet starts on the +x side, so
    // the test compares v.x with its negative.
    float speed;
    friend void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
};

class PetFollow : public PetTest, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(PetFollow, SpeedGrowsFromMinDistToMaxDistTimesRage) {
    const FollowCase& c = GetParam();
    // Set before the pet is spawned, so the row's distances hold from its Setup on.
    def.pets.minDist = c.minDist;
    def.pets.maxDist = c.maxDist;
    Pet* pet = SpawnPet({c.distance, 0.f, 0.f});
    pet->RageRatio = c.rage;
    pet->Update();
    const Vector3 v = Requested(*pet);
    EXPECT_NEAR(v.x, -c.speed, 1e-4f);
    EXPECT_NEAR(v.z, 0.f, 1e-5f);
    EXPECT_NEAR(pet->transform()->forward().x, -1.f, 1e-4f) << "it faces the player";
}

// Speed is maxSpeed x (distance - minDist) / (maxDist - minDist), with the fraction held within 0
// and 1, x rage. HalfWay: 1.25 / 2.5 = 0.5, so 4; rage 2 doubles that to 8. The 10 unit rows stay
// under maxDistTeleport (14), so the pet walks and does not jump. Equal distances leave no range
// to divide by and must give 0.
INSTANTIATE_TEST_SUITE_P(Cases, PetFollow,
                         ::testing::Values(FollowCase{"StillAtMinDist", 1.5f, 1.f, 1.5f, 4.f, 0.f},
                                           FollowCase{"HalfWay", 2.75f, 1.f, 1.5f, 4.f, 4.f},
                                           FollowCase{"FullSpeedAtMaxDist", 4.f, 1.f, 1.5f, 4.f, 8.f},
                                           FollowCase{"FullSpeedBeyond", 10.f, 1.f, 1.5f, 4.f, 8.f},
                                           FollowCase{"RageScales", 2.75f, 2.f, 1.5f, 4.f, 8.f},
                                           FollowCase{"EqualDistancesNeverWalk", 10.f, 1.f, 3.f, 3.f, 0.f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PetTest, FarBehindItJumpsBehindThePlayerOnlyOntoValidGround) {
    // Facing +x at the ground's edge: the spot 2 units behind lies off the ground.
    player->transform()->SetPosition({-19.5f, 0.f, 0.f});
    // The pet is 20 units away, beyond maxDistTeleport (14), so each Update tries the jump. Facing
    // +x the spot is -19.5 - 2 = -21.5, past the edge at -20; facing -x it is -17.5, on the
    // ground.
    player->transform()->SetForward({1.f, 0.f, 0.f});
    Pet* pet = SpawnPet({0.5f, 0.f, 0.f});
    pet->Update();
    EXPECT_NEAR(pet->transform()->position().x, 0.5f, 1e-5f) << "refused";
    player->transform()->SetForward({-1.f, 0.f, 0.f});
    pet->Update();
    EXPECT_NEAR(Distance(pet->transform()->position(), {-17.5f, 0.f, 0.f}), 0.f, 1e-5f) << "tried again";

    pet->transform()->SetPosition({30.f, 0.f, 30.f});
    player->transform()->SetForward({1.f, 0.f, 0.f});
    // With true the ground check is skipped: the pet lands on the same -21.5 that Update refused
    // above.
    pet->TeleportNearTarget(true);
    EXPECT_NEAR(Distance(pet->transform()->position(), {-21.5f, 0.f, 0.f}), 0.f, 1e-5f) << "forced";
    EXPECT_EQ(pet->charac->body->velocity(), engine::Vec3::zero);
}

TEST_F(PetTest, ValidPositionNeedsGroundAndNoSolidDefaultCollider) {
    engine::GameObject* rock = AddWall({5.f, 0.f, 5.f});
    // Layer 0 is the default layer. Rock and mist differ only in isTrigger, so the two "NextTo"
    // rows at 1.2 units show that a trigger does not block a position.
    rock->layer = 0;
    engine::GameObject* mist = AddWall({-5.f, 0.f, 5.f});
    mist->layer = 0;
    mist->GetComponent<engine::SphereCollider>()->isTrigger = true;
    AddWall({5.f, 0.f, -10.f})->layer = kWallLayer;
    Tick();
    struct Case {
        const char* name;
        Vector3 at;
        bool valid;
    };
    // The check has some width: 0.9 past the edge at 20 still touches the ground, 1.6 past it does
    // not.
    const Case cases[] = {
        {"OnGround", {5.f, 0.f, -5.f}, true},
        {"TouchingTheGroundsEdge", {20.9f, 0.f, 0.f}, true},
        {"OffGround", {21.6f, 0.f, 0.f}, false},
        {"NextToASolidCollider", {6.2f, 0.f, 5.f}, false},
        {"NextToATriggerOnly", {-6.2f, 0.f, 5.f}, true},
        {"NextToAWall", {5.f, 0.f, -11.4f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Pet::ValidPosition(c.at), c.valid);
    }
}

// ---- chasing, biting, resting ----

struct RageCase {
    const char* name;
    float rage;
    /// Distance of the enemy from the player; attackAimRadius (6) x rage must reach it.
    float enemyAt;
    std::int32_t bite;
    float rest;
    friend void PrintTo(const RageCase& c, std::ostream* os) { *os << c.name; }
};

class PetRage : public PetTest, public ::testing::WithParamInterface<RageCase> {};

TEST_P(PetRage, RageScalesTheSearchTheBiteAndTheRest) {
    const RageCase& c = GetParam();
    BuffDef rage;
    rage.type = BuffType::BUFF_PET_RAGE;
    rage.value = c.rage;
    rage.duration = 100.f;
    Pet* pet = SpawnPet({1.f, 0.f, 0.f});
    // The row with rage 1 starts no buff, so it also checks the ratio a pet has by default.
    if (c.rage != 1.f) player->buffsHandler->StartBuff(&rage, nullptr);
    EXPECT_FLOAT_EQ(pet->RageRatio, c.rage);
    AI* enemy = AddEnemy({0.f, 0.f, c.enemyAt}, 1000);
    std::vector<float> bites;
    enemy->damageable->onHit.AddListener([&](engine::Transform* from, std::int32_t damages) {
        EXPECT_EQ(from, pet->transform());
        EXPECT_EQ(damages, c.bite);
        bites.push_back(engine::Time::time());
    });
    // 250 frames of 0.02 s give the pet 5 s for two bites. The enemy's 1000 hit points keep it
    // alive through both.
    for (int i = 0; i < 250 && bites.size() < 2; ++i) Tick();
    ASSERT_EQ(bites.size(), 2u);
    EXPECT_GE(bites[1] - bites[0], c.rest - 1e-4f);
    // After the rest the pet is still beside its enemy, so the second bite comes within about one
    // frame; 0.03 s leaves room for that frame and for rounding.
    EXPECT_LE(bites[1] - bites[0], c.rest + 0.03f);
    pet->StopBuff(&rage);
    EXPECT_FLOAT_EQ(pet->RageRatio, 1.f);
}

// Rage multiplies reach and damage and divides the rest. For 2.5: reach 6 x 2.5 = 15 covers an
// enemy at 9, the bite is 3 x 2.5 = 7.5 cut to 7, and the rest is 1 / 2.5 = 0.4 s. At 9 units the
// enemy would be out of reach without rage.
INSTANTIATE_TEST_SUITE_P(Cases, PetRage,
                         ::testing::Values(RageCase{"NoRage", 1.f, 5.f, 3, 1.f},
                                           RageCase{"Double", 2.f, 9.f, 6, 0.5f},
                                           RageCase{"TwoAndAHalfTruncates", 2.5f, 9.f, 7, 0.4f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PetTest, WithNoEnemyInReachItOnlyFollows) {
    AI* enemy = AddEnemy({0.f, 0.f, 9.f}, 1000);
    Pet* pet = SpawnPet({1.f, 0.f, 0.f});
    Tick(10);
    EXPECT_FALSE(pet->currentAttacking);
    // About 12 units from the pet: beyond maxDist, so it runs, but under maxDistTeleport (14), so
    // it has to cover the way on foot.
    player->transform()->SetPosition({0.f, 0.f, -12.f});
    Tick(100);
    EXPECT_LT(Distance(pet->transform()->position(), player->transform()->position()), 4.f);
    EXPECT_EQ(enemy->damageable->CurrentHp(), 1000);
}

TEST_F(PetTest, AChaseThatRunsOutStartsNoRest) {
    def.pets.attackSpeed = 0.f;  // it never gets there
    AI* enemy = AddEnemy({0.f, 0.f, 5.f}, 1000);
    Pet* pet = SpawnPet({1.f, 0.f, 0.f});
    Tick(2);
    ASSERT_EQ(pet->currentAttacking.get(), enemy);
    const float started = pet->currentAttackStartTime;
    // 101 frames are 2.02 s, just over attackDuration (2 s). The target is the same afterwards, so
    // only the later start time tells the second chase from the first. No bite landed, hence no
    // rest in between.
    Tick(101);
    EXPECT_EQ(pet->currentAttacking.get(), enemy) << "given up after 2 s, then chased again at once";
    EXPECT_GT(pet->currentAttackStartTime, started + 1.9f);
    EXPECT_FALSE(pet->Resting());
}

// ---- spawners ----

TEST_F(PetTest, ASpawnerOffTheGroundPutsItsPetAtTheOwner) {
    player->transform()->SetPosition({3.f, 0.f, 3.f});
    for (const Vector3 at : {Vector3{30.f, 0.f, 0.f}, Vector3{-4.f, 0.f, 2.f}}) {
        engine::GameObject* go = world.CreateGameObject("Spawner", &level->transform());
        go->transform().SetPosition(at);
        // The spawner makes its pet during the next Tick, so the list must be filled before that.
        go->AddComponent<PetSpawner>()->petList = {petTemplate};
        Tick();
        Pet* pet = go->GetComponent<PetSpawner>()->spawnedPet.get();
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->target.get(), player);
        EXPECT_EQ(pet->transform()->parent(), &go->transform());
        // x = 30 is off the ground, so that pet goes to the owner at (3, 0, 3); the other spot is
        // valid and is kept.
        const Vector3 expected = at.x > 20.f ? Vector3{3.f, 0.f, 3.f} : at;
        EXPECT_LT(Distance(pet->transform()->position(), expected), 0.5f) << "the bodies part a little";
    }
}

TEST_F(PetTest, AWaveDropsTemporaryPetsThatGoWithWhatCarriesThem) {
    engine::GameObject destroyFxObject("PetPuff");
    auto* destroyFx = destroyFxObject.AddComponent<Pelk::Toolkit::FX>();
    // The drop carries its spawner: the pets go with the drop, their effects under the level.
    engine::GameObject drop("PetDrop");
    drop.AddComponent<SpecialAttackSpawned>();
    auto* spawner = drop.AddComponent<PetSpawner>();
    spawner->petList = {petTemplate};
    spawner->destroyFx = destroyFx;

    // The spacing of 5 fits 4 pi / 5 = 2.51 times around the circle, cut to 2 drops. `drop` is
    // only a template and must live until the attack's end actions have run.
    SpecialAttackAction action;
    action.type = SpecialAttackActionType::SA_END_SPAWN;
    action.value = 5.f;  // circumference 4 pi: two drops
    action.value2 = 1.f;
    action.objectTemplate = &drop;
    attackDef.endActions = {action};
    player->specialAttackController->Attack(0.f, 1.f, &attackDef);
    Tick(26);

    std::vector<PetSpawner*> spawners;
    level->GetComponentsInChildren(spawners);
    ASSERT_EQ(spawners.size(), 2u);
    // These references turn false once their pet is destroyed, so they can be tested after the
    // drops are gone, when plain pointers would dangle.
    std::vector<engine::Ref<Pet>> pets;
    for (PetSpawner* s : spawners) {
        ASSERT_TRUE(s->spawnedPet);
        EXPECT_EQ(s->spawnedPet->target.get(), player);
        pets.emplace_back(s->spawnedPet.get());
    }
    const auto puffs = [&] {
        int n = 0;
        // Only direct children of the level count: an effect placed under a drop would vanish with
        // it and not be seen here.
        for (std::size_t i = 0; i < level->childCount(); ++i)
            n += level->GetChild(i)->name.starts_with("PetPuff") ? 1 : 0;
        return n;
    };
    // Two steps bracket the moment the drops go: after 40 frames no effect is there yet, after 20
    // more both are.
    Tick(40);
    EXPECT_EQ(puffs(), 0);
    Tick(20);
    EXPECT_EQ(puffs(), 2) << "destroyFx at each pet, under the level";
    for (const auto& pet : pets) EXPECT_FALSE(pet) << "gone with its drop";
    BuffDef rage;
    rage.type = BuffType::BUFF_PET_RAGE;
    rage.value = 2.f;
    player->buffsHandler->StartBuff(&rage, nullptr);  // reaches no pet that went
}

}  // namespace
