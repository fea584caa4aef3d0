/*
 * Drives a spawned character through stick input, release, death, respawn, winning, buffs and
 * preview, and checks what each does to its body, weapons, special wave and death handler. Calls
 * on the player change flags and requested velocities at once, while real velocity, the wave's
 * growth and the end of respawn protection need Tick to pass time. SetUp has already spawned the
 * character and run one frame; a test calls Go itself where the weapons must fire. Movement and
 * buffs are tables of cases, each run on a fresh scene.
 */
#include <cfloat>

#include <gtest/gtest.h>

#include "game/level/WinZone.h"
#include "game/progression/BuffDef.h"
#include "tests/game/player/CharacterScene.h"

namespace {

using namespace character_test;
using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class PlayerTest : public CharacterScene {
protected:
    void SetUp() override {
        SpawnPlayer();
        Tick();
    }
    BodyCharacterController& body() const { return *player->bodyCharacterController; }
    SpecialWave& wave() const { return *player->specialAttackController->specialWave; }
    // Both weapons must fire, so a false result means only that at least one of the two is silent;
    // Locked reads the two hands in the same way.
    bool Shooting() const { return held(0)->shooting && held(1)->shooting; }
    bool Locked() const { return hand(0).forceWeaponFollowArm && hand(1).forceWeaponFollowArm; }
};

// A row for InputMove: screen direction, stick ratio and speed ratio, then the outcome. In each
// moving row moveDir is as long as ratio, and the velocity comes to moveDir x 10 x speedRatio with
// screen y turned into world z: {-0.6, -0.8} at 1.5 gives {-9, 0, -12}.
struct MoveCase {
    const char* name;
    Vector3 moveDir;
    float ratio;
    float speedRatio;
    /// Expected velocity; the body keeps its previous request when `moves` is false.
    Vector3 velocity;
    bool moves;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerMove : public PlayerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(PlayerMove, MapsTheScreenStickOntoThePlane) {
    const MoveCase& c = GetParam();
    const Vector3 previous{1.f, 0.f, 2.f};
    body().requestVelocity = previous;
    player->SpeedRatio = c.speedRatio;
    player->InputMove(c.moveDir, c.ratio);
    // When the stick is too weak to move the character, LastMoveSpeed is cleared although the
    // body's request stays, so the two may differ after such a call.
    ExpectNear(player->LastMoveSpeed, c.moves ? c.velocity : engine::Vec3::zero);
    ExpectNear(body().requestVelocity, c.moves ? c.velocity : previous);
    // The arm aims along the movement and takes the velocity as it is, not normalised: {0, 0, 5}
    // stays 5 long.
    if (c.moves) ExpectNear(hand(0).aim->lastValidAimDir(), c.velocity);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerMove,
    ::testing::Values(MoveCase{"UpIsPlusZ", {0.f, 0.5f, 0.f}, 0.5f, 1.f, {0.f, 0.f, 5.f}, true},
                      MoveCase{"RightIsPlusX", {1.f, 0.f, 0.f}, 1.f, 1.f, {10.f, 0.f, 0.f}, true},
                      MoveCase{"SpeedBuffScales", {-0.6f, -0.8f, 0.f}, 1.f, 1.5f, {-9.f, 0.f, -12.f}, true},
                      MoveCase{"RatioAtTheThresholdDoesNotMove", {0.f, 0.01f, 0.f}, 0.01f, 1.f, {}, false},
                      MoveCase{
                          "RatioJustAboveMoves", {0.f, 0.011f, 0.f}, 0.011f, 1.f, {0.f, 0.f, 0.11f}, true}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerTest, BodyReachesTheRequestInOneStepAndStaysOnThePlane) {
    player->Go();
    player->transform()->SetPosition({0.f, 1.5f, 0.f});
    player->InputMove({1.f, 0.f, 0.f}, 1.f);
    Tick();
    ExpectNear(body().body->velocity(), {10.f, 0.f, 0.f});
    Tick();
    EXPECT_EQ(player->transform()->position().y, 0.f);
    player->InputUp();
    Tick();
    ExpectNear(body().body->velocity(), engine::Vec3::zero);
    ExpectNear(player->LastMoveSpeed, engine::Vec3::zero);
}

TEST_F(PlayerTest, ReleaseStopsFiringUntilTheWaveIsDone) {
    // The definition gives the wave a radius to grow to. Without one it would end inside InputUp
    // and the checks during the wave would find nothing.
    player->specialAttackController->SetAttackDef(&attackDef);
    int waves = 0;
    player->specialAttackController->onSpecialAttack.AddListener([&](float) { ++waves; });
    player->Go();
    EXPECT_TRUE(Shooting());
    player->InputMove({0.f, 1.f, 0.f}, 1.f);

    player->InputUp();
    // No frame has passed: InputUp itself releases the wave, silences the weapons, makes them
    // follow the arms and clears the requested velocity.
    EXPECT_EQ(waves, 1);
    EXPECT_TRUE(wave().Attacking());
    EXPECT_FALSE(Shooting());
    EXPECT_TRUE(Locked());
    ExpectNear(body().requestVelocity, engine::Vec3::zero);

    // A touch during the wave neither fires nor releases another wave; the release still stops.
    player->InputDown();
    player->InputMove({1.f, 0.f, 0.f}, 1.f);
    EXPECT_FALSE(Shooting());
    player->InputUp();
    EXPECT_EQ(waves, 1);
    ExpectNear(body().requestVelocity, engine::Vec3::zero);

    // Charge 0: final radius 2, growing at 12 x 2/6 = 4 units per second: done after 0.5 s.
    Tick(24);
    EXPECT_TRUE(wave().Attacking());
    // So far 24 frames of 0.02 s make 0.48 s and a radius of 1.92 out of 2. The 25th reaches 0.5
    // s, and the wave's end gives back firing and free weapons in that same frame.
    Tick(1);
    EXPECT_FALSE(wave().Attacking());
    EXPECT_TRUE(Shooting());
    EXPECT_FALSE(Locked());
}

TEST_F(PlayerTest, ReleaseWithAWaveThatEndsAtOnceKeepsTheWeaponsFree) {
    player->Go();  // no attack definition: the wave's final radius is 0
    // The wave begins and ends within this call. If the weapons were stopped after it had already
    // ended, nothing would start them again.
    player->InputUp();
    EXPECT_FALSE(wave().Attacking());
    EXPECT_TRUE(Shooting());
    EXPECT_FALSE(Locked());
}

TEST_F(PlayerTest, DeathStopsTheCharacterAndRespawnProtectsIt) {
    int deaths = 0;
    player->deathHandler->onDie.AddListener([&] { ++deaths; });
    player->specialAttackController->SetAttackDef(&attackDef);
    player->Go();
    AI* living = AddEnemy({0.f, 0.f, 0.5f});
    living->gameObject()->AddComponent<DeathZone>();
    Tick(2);  // the body meets the enemy
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(player->deathHandler->Dead());
    EXPECT_TRUE(body().body->isKinematic);
    EXPECT_FALSE(weapons().CanShoot);
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(player->buffsHandler->UpdateTimes());
    EXPECT_FALSE(wave().waveContainer->gameObject()->activeSelf());

    // The enemy must be gone before the respawn: it stands where the character died and could kill
    // it again once protection ended, upsetting the count of deaths below.
    living->damageable->TakeDamages(100, nullptr, false);
    Tick();
    player->Respawn();
    EXPECT_FALSE(player->deathHandler->Dead());
    EXPECT_FALSE(body().body->isKinematic);
    EXPECT_TRUE(weapons().CanShoot);
    // Respawn restores the right to shoot but does not fire; Go is what starts the weapons.
    EXPECT_FALSE(Shooting());
    EXPECT_TRUE(wave().waveContainer->gameObject()->activeSelf());
    EXPECT_EQ(player->specialAttackController->currentAttackDef(), &attackDef);

    // A hazard out of the weapons' reach of interest: no hit points, not on the enemy layer.
    engine::GameObject* zone = AddWall({5.f, 0.f, 0.f});
    zone->AddComponent<DeathZone>();
    player->deathHandler->CheckDeath(*zone);
    EXPECT_EQ(deaths, 1) << "protected for respawnProtectionDuration";
    // 51 frames are 1.02 s, enough for the protection to run out. CheckDeath is called directly
    // because the zone, 5 units away, does not touch the character.
    Tick(51);
    player->deathHandler->CheckDeath(*zone);
    EXPECT_EQ(deaths, 2);
}

// Runs CheckDeath on a table of things. A zone kills if it is enabled and its object either has no
// hit points at all or still has some left; god mode overrides this.
TEST_F(PlayerTest, WhatKillsOnTouch) {
    struct Case {
        const char* name;
        bool zone;
        bool zoneEnabled;
        std::int32_t hpLeft;  // -1: no Damageable
        bool godMode;
        bool dies;
    };
    const Case cases[] = {
        {"LivingEnemy", true, true, 5, false, true},
        {"EnemyAtZeroHp", true, true, 0, false, false},
        {"ZoneWithoutHitPoints", true, true, -1, false, true},
        {"DisabledZone", true, false, 5, false, false},
        {"NoZone", false, true, 5, false, false},
        {"GodMode", true, true, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player* p = SpawnPlayer();
        Tick();
        engine::GameObject* go = world.CreateGameObject("Thing", &level->transform());
        // The child carries neither zone nor Damageable, so CheckDeath must look for both on its
        // parents.
        engine::GameObject* part = world.CreateGameObject("Part", &go->transform());
        if (c.zone) go->AddComponent<DeathZone>()->SetEnabled(c.zoneEnabled);
        if (c.hpLeft >= 0) {
            auto* d = go->AddComponent<Damageable>();
            d->initHp = 5;
            if (c.hpLeft == 0) d->TakeDamages(5, nullptr, false);
        }
        p->deathHandler->SetGodMode(c.godMode);
        p->deathHandler->CheckDeath(*part);
        EXPECT_EQ(p->deathHandler->Dead(), c.dies);
    }
}

TEST_F(PlayerTest, GodModeSwitchedOffCancelsTheRespawnProtection) {
    player->Go();
    player->deathHandler->DieNow();
    player->Respawn();
    EXPECT_GT(player->deathHandler->protectUntil, 0.f);
    // God mode was never on here; switching it off clears the protection all the same, so DieNow
    // works straight after Respawn.
    player->deathHandler->SetGodMode(false);
    player->deathHandler->DieNow();
    EXPECT_TRUE(player->deathHandler->Dead());
}

TEST_F(PlayerTest, OnlyTheFirstEndZoneCounts) {
    engine::GameObject* a = world.CreateGameObject("ZoneA", &level->transform());
    engine::GameObject* b = world.CreateGameObject("ZoneB", &level->transform());
    auto* zoneA = a->AddComponent<WinZone>();
    auto* zoneB = b->AddComponent<WinZone>();
    int reached = 0;
    player->winHandler->onReachEnd.AddListener([&] { ++reached; });
    // The first zone is kept and a later one is ignored. Reaching the end also sets protectUntil
    // to FLT_MAX, a time the clock does not reach, so the protection does not run out before the
    // win.
    player->winHandler->DidReachEnd(zoneA);
    player->winHandler->DidReachEnd(zoneB);
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(player->winHandler->WinZone(), zoneA);
    EXPECT_EQ(player->deathHandler->protectUntil, FLT_MAX);

    player->OnWin();
    EXPECT_TRUE(player->isWin);
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(body().body->isKinematic);
}

struct BuffCase {
    const char* name;
    BuffType type;
    float value;
    // Tells whether the buff is in force. It is asked before, during and after the buff, so it
    // must be false on a fresh character.
    std::function<bool(const Player&)> applied;
    friend void PrintTo(const BuffCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerBuffs : public PlayerTest, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(PlayerBuffs, StartAppliesAndStopUndoes) {
    BuffDef buff;
    buff.type = GetParam().type;
    buff.value = GetParam().value;
    const auto& applied = GetParam().applied;
    EXPECT_FALSE(applied(*player));
    player->buffsHandler->StartBuff(&buff, nullptr);  // the character listens to its buffs handler
    EXPECT_TRUE(applied(*player));
    player->StopBuff(&buff);
    EXPECT_FALSE(applied(*player));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayerBuffs,
    ::testing::Values(BuffCase{"Speed", BuffType::BUFF_PLAYER_SPEED, 1.5f,
                               [](const Player& p) { return p.SpeedRatio == 1.5f; }},
                      BuffCase{"Damages", BuffType::BUFF_DAMAGES, 2.f,
                               [](const Player& p) {
                                   // The ratio must arrive in three places; weapon 1 is read to
                                   // show that it goes past the first weapon.
                                   return p.specialAttackController->DamagesRatio == 2.f &&
                                          p.weaponMultiHandler->DamagesRatio() == 2.f &&
                                          p.weaponMultiHandler->weaponHandlers[1]->weapon->DamagesRatio ==
                                              2.f;
                               }},
                      BuffCase{"Invincible", BuffType::BUFF_INVINCIBLE, 0.f,
                               [](const Player& p) { return p.deathHandler->protectUntil == FLT_MAX; }},
                      BuffCase{"Invisible", BuffType::BUFF_INVISIBLE, 0.f,
                               [](const Player& p) { return !p.VisibleForEnemies; }}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerTest, InvisibleLookIsAnAlphaBlendedCopyOfTheBodyMaterial) {
    engine::Material body;
    body.color = {0.2f, 0.4f, 0.6f, 1.f};
    engine::Renderer& r = *player->mainRenderer;
    r.SetSharedMaterial(&body);

    player->SetInvisible();
    const engine::Material* see = r.sharedMaterial();
    ASSERT_NE(see, &body);
    EXPECT_EQ(see->blendMode, engine::BlendMode::Alpha);
    EXPECT_TRUE(see->isTransparent());
    EXPECT_EQ(see->renderQueue, 3000);
    EXPECT_FLOAT_EQ(see->color.a, 0.5f);
    EXPECT_FLOAT_EQ(see->color.g, 0.4f);
    EXPECT_EQ(see->GetInt("_SrcBlend"), 5);
    EXPECT_EQ(see->GetInt("_DstBlend"), 10);
    EXPECT_EQ(see->GetInt("_ZWrite"), 0);
    EXPECT_FLOAT_EQ(see->GetFloat("_Mode"), 2.f);
    EXPECT_TRUE(see->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_FALSE(see->IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_FLOAT_EQ(body.color.a, 1.f) << "the body's asset is untouched";

    player->SetVisible();
    EXPECT_EQ(r.sharedMaterial(), &body);
    player->SetInvisible();
    EXPECT_EQ(r.sharedMaterial(), see) << "made once";

    // A body drawn with its own tinted copy gets that copy back.
    Player* other = SpawnPlayer();
    other->mainRenderer->SetSharedMaterial(&body);
    // material() gives this renderer its own copy, so the red tint does not reach body. The
    // invisible look must then start from that copy, not from the shared asset.
    other->mainRenderer->material()->color = {1.f, 0.f, 0.f, 1.f};
    other->SetInvisible();
    EXPECT_FLOAT_EQ(other->mainRenderer->sharedMaterial()->color.r, 1.f);
    other->SetVisible();
    // Going visible must put back the renderer's own copy; restoring the shared asset would lose
    // the tint.
    EXPECT_TRUE(other->mainRenderer->hasOwnMaterial());
    EXPECT_FLOAT_EQ(other->mainRenderer->sharedMaterial()->color.r, 1.f);
    EXPECT_FLOAT_EQ(other->mainRenderer->sharedMaterial()->color.a, 1.f);
}

TEST_F(PlayerTest, PreviewIsAStillModel) {
    // The changes take effect within the call, with no frame run after it: weapons silent, body
    // disabled, wave hidden.
    player->SetForPreview("Shop");
    EXPECT_EQ(player->PreviewType, "Shop");
    EXPECT_FALSE(weapons().AverageWeaponsDir);
    EXPECT_FALSE(Shooting());
    EXPECT_TRUE(Locked());
    EXPECT_FALSE(body().enabled());
    EXPECT_FALSE(wave().waveContainer->gameObject()->activeSelf());
}

}  // namespace
