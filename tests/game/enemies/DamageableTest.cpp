// Damage results and events, shield sectors, destruction (hard or not) and pooled lives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "game/enemies/MaterialMatchAI.h"
#include "tests/game/enemies/EnemyScene.h"

namespace enemy_test {
namespace {

/// Vibration requests so far: accepted ones log "Vibrate", dropped ones "Vibration ignored".
int VibrationRequests(const LogCapture& log) {
    int n = 0;
    for (const auto& l : log.lines) {
        // rfind with position 0 can only match at the start, so a message that merely contains the
        // words is not counted.
        if (l.message.rfind("Vibrate ", 0) == 0 || l.message.rfind("Vibration ignored", 0) == 0) ++n;
    }
    return n;
}

struct DamageCase {
    const char* name;
    std::int32_t initHp;
    std::vector<std::int32_t> hits;
    // What each call returned, entry by entry with `hits`: the hit points really taken, which can
    // be less than asked for.
    std::vector<std::int32_t> removed;
    std::int32_t hpAfter;
    // Can be lower than the number of hits, as a call after the kill raises no event.
    int hitEvents;
    bool killed;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class DamageTest : public EnemyScene, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamageTest, HitsRemoveHitPointsAndTheLastOneKills) {
    const DamageCase& c = GetParam();
    engine::GameObject* templ = EnemyTemplate("Enemy", c.initHp);
    // Listeners go on the spawned copy, since that is the object that takes the hits; the template
    // only supplies the hit points.
    Damageable* d = Spawn(templ, {0.f, 0.f, 0.f})->damageable.get();
    std::vector<std::int32_t> reported;
    std::vector<bool> destroys;
    d->onHit.AddListener([&](engine::Transform*, std::int32_t damages) { reported.push_back(damages); });
    d->onDestroy.AddListener([&](bool hard) { destroys.push_back(hard); });

    std::vector<std::int32_t> removed;
    for (std::int32_t hit : c.hits) removed.push_back(d->TakeDamages(hit, nullptr, false));

    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(d->CurrentHp(), c.hpAfter);
    EXPECT_EQ(static_cast<int>(reported.size()), c.hitEvents);
    // onHit reports the damage asked for, not the damage removed.
    for (std::size_t i = 0; i < reported.size(); ++i) EXPECT_EQ(reported[i], c.hits[i]);
    EXPECT_EQ(VibrationRequests(log), c.hitEvents);
    // A kill through damage reports false, meaning not hard, and reports it once even when another
    // hit follows.
    EXPECT_EQ(destroys, c.killed ? std::vector<bool>{false} : std::vector<bool>{});
    // A kill hands the enemy back to its pool: parked, out of the registry, no destruction warning.
    EXPECT_EQ(d->gameObject()->activeSelf(), !c.killed);
    EXPECT_EQ(d->GetComponent<PooledObject>()->Used(), !c.killed);
    EXPECT_EQ(registry->IsRegistered(d->ai.get()), !c.killed);
    // Lets a frame pass after the release, so a warning logged during the update would be caught
    // as well.
    Tick();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "destroyed whereas not ready"));
}

// Overkill returns 10 for a hit of 25, as no more was left. Negative damage adds hit points
// without stopping at the initial value: 3 + 2 = 5, then 5 - 4 = 1; capped at 3, the second hit
// would have killed.
INSTANTIATE_TEST_SUITE_P(Damageable, DamageTest,
                         ::testing::Values(DamageCase{"Partial", 10, {4}, {4}, 6, 1, false},
                                           DamageCase{"Overkill", 10, {25}, {10}, 0, 1, true},
                                           DamageCase{
                                               "SecondCallAfterTheKill", 10, {10, 5}, {10, 0}, 0, 1, true},
                                           DamageCase{"ZeroStillCountsAsAHit", 3, {0}, {0}, 3, 1, false},
                                           DamageCase{"NegativeHeals", 3, {-2, 4}, {-2, 4}, 1, 2, false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct ShieldCase {
    const char* name;
    /// Way the hit travels; the shield bearer faces +z.
    engine::Vector3 direction;
    // Set by sources that go through shields whatever their direction.
    bool ignoreShield;
    bool blocked;
    friend void PrintTo(const ShieldCase& c, std::ostream* os) { *os << c.name; }
};

class ShieldTest : public EnemyScene, public ::testing::WithParamInterface<ShieldCase> {};

TEST_P(ShieldTest, FrontSectorBlocksUnlessTheSourceIgnoresShields) {
    const ShieldCase& c = GetParam();
    engine::GameObject* templ = EnemyTemplate("Shield", 10);
    auto* d = templ->GetComponent<Damageable>();
    d->RestrictDamageAngle = true;
    // Measured to each side of the facing, so the blocked sector is 120 degrees wide in all.
    d->angleNoDamage = 60.f;
    d->hitFx = EffectTemplate("Hit");
    d->hitShieldFx = EffectTemplate("Shielded");
    Damageable* bearer = Spawn(templ, {0.f, 0.f, 0.f})->damageable.get();
    int hits = 0;
    bearer->onHit.AddListener([&](engine::Transform*, std::int32_t) { ++hits; });

    // The direction is passed explicitly and the source is null, so the sector is tested without
    // depending on a shooter's position.
    const std::int32_t removed = bearer->TakeDamages(3, nullptr, c.direction, c.ignoreShield);

    EXPECT_EQ(removed, c.blocked ? 0 : 3);
    EXPECT_EQ(bearer->CurrentHp(), c.blocked ? 10 : 7);
    EXPECT_EQ(hits, c.blocked ? 0 : 1);
    // A blocked hit leaves no trace but the shield effect: no hit points lost, no event, no
    // vibration and no ordinary hit effect.
    EXPECT_EQ(VibrationRequests(log), c.blocked ? 0 : 1);
    EXPECT_EQ(Played(d->hitShieldFx.get()), c.blocked ? 1u : 0u);
    EXPECT_EQ(Played(d->hitFx.get()), c.blocked ? 0u : 1u);
}

// The angle lies between the facing and the reversed direction, seen from above. (-0.77, -0.64)
// gives about 50 degrees and is blocked, (-0.94, -0.34) about 70 and is not. The shot from above
// would be about 72 degrees off in space, but with its height ignored it is 0 and blocked.
INSTANTIATE_TEST_SUITE_P(
    Damageable, ShieldTest,
    ::testing::Values(ShieldCase{"StraightAtItsFace", {0.f, 0.f, -1.f}, false, true},
                      ShieldCase{"FromAboveAtItsFace", {0.f, -3.f, -1.f}, false, true},
                      ShieldCase{"Within60Degrees", {-0.77f, 0.f, -0.64f}, false, true},
                      ShieldCase{"Outside60Degrees", {-0.94f, 0.f, -0.34f}, false, false},
                      ShieldCase{"FromBehind", {0.f, 0.f, 1.f}, false, false},
                      ShieldCase{"NoDirectionCountsAsTheFront", {0.f, 0.f, 0.f}, false, true},
                      ShieldCase{"WaveIgnoresShields", {0.f, 0.f, -1.f}, true, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EnemyScene, ShieldBearerFacingTheShooterBlocksIt) {
    engine::GameObject* templ = EnemyTemplate("Shield", 10);
    templ->GetComponent<Damageable>()->RestrictDamageAngle = true;
    templ->GetComponent<Damageable>()->angleNoDamage = 60.f;
    AI* bearer = Spawn(templ, {0.f, 0.f, 0.f});
    engine::GameObject* shooter = world.CreateGameObject("Shooter");
    shooter->transform().SetPosition({0.f, 0.f, 8.f});
    bearer->SetTarget(MakePlayer({0.f, 0.f, 8.f}));
    // Here the direction comes from the source's position: from z = 8 the hit travels towards -z
    // into the shield. Moved to z = -8 it strikes the back and takes its 2 points; no tick passes
    // in between, so the bearer has no time to turn.
    EXPECT_EQ(bearer->damageable->TakeDamages(2, &shooter->transform(), false), 0);
    shooter->transform().SetPosition({0.f, 0.f, -8.f});
    EXPECT_EQ(bearer->damageable->TakeDamages(2, &shooter->transform(), false), 2);
}

TEST_F(EnemyScene, HardDestroyEndsTheLifeOnceAndAReusedCopyStartsAfresh) {
    engine::GameObject* templ = EnemyTemplate("Enemy", 4);
    templ->GetComponent<Damageable>()->destroyFx = EffectTemplate("Boom");
    Damageable* d = Spawn(templ, {1.f, 0.f, 1.f})->damageable.get();
    std::vector<bool> destroys;
    d->onDestroy.AddListener([&](bool hard) { destroys.push_back(hard); });
    // Leaves 3 of 4 hit points in the first life, so the full 4 checked after the reuse can only
    // come from a reset.
    d->TakeDamages(1, nullptr, false);

    d->ForceDestroy(true);
    d->ForceDestroy(true);
    d->ForceDestroy(false);
    // Only the first call counts: the repeat and the later non-hard call raise no event, and the
    // destruction effect plays once.
    EXPECT_EQ(destroys, std::vector<bool>{true});
    EXPECT_EQ(d->TakeDamages(1, nullptr, false), 0);
    EXPECT_EQ(Played(templ->GetComponent<Damageable>()->destroyFx.get()), 1u);
    EXPECT_FALSE(d->gameObject()->activeSelf());

    // The pool hands the same copy out again: full hit points, and damage counts again.
    AI* again = Spawn(templ, {2.f, 0.f, 2.f});
    // The rest of the test relies on this being the same object; with a different copy the checks
    // on `d` would say nothing about reuse.
    ASSERT_EQ(again->damageable.get(), d);
    EXPECT_EQ(d->CurrentHp(), 4);
    EXPECT_FALSE(d->destroyed());
    EXPECT_EQ(d->TakeDamages(4, nullptr, false), 4);
    // The listener added in the first life is still attached after the reuse, so the second death,
    // an ordinary one, is appended to the same list.
    EXPECT_EQ(destroys, (std::vector<bool>{true, false}));
    Tick();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "destroyed whereas not ready"));
}

TEST_F(EnemyScene, HitEffectTakesTheColourOfTheHitPointsLeft) {
    FX* fx = EffectTemplate("Hit");
    // Two kinds of child are covered: Sparks has a plain particle system and takes the colour as
    // its start colour, while Debris carries a MaterialMatchAI and takes the enemy's prepared
    // material.
    engine::GameObject* sparks = fx->gameObject()->AddChild(std::make_unique<engine::GameObject>("Sparks"));
    sparks->AddComponent<engine::ParticleSystem>();
    engine::GameObject* debris = sparks->AddChild(std::make_unique<engine::GameObject>("Debris"));
    debris->AddComponent<MaterialMatchAI>()->renderer = debris->AddComponent<engine::ParticleSystem>();
    engine::GameObject* templ = EnemyTemplate("Enemy", 10);
    templ->GetComponent<Damageable>()->hitFx = fx;
    AI* ai = Spawn(templ, {2.f, 0.f, 1.f});
    ai->damageable->TakeDamages(3, nullptr, false);  // 7 left of the ramp's 10
    const auto& pools = PoolsManager::Instance()->Pools();
    // The effect played is a pooled copy, found through the template's instance ID; the template
    // itself is not what gets coloured.
    const PoolsManager::Pool& pool = pools.at(fx->gameObject()->GetInstanceID());
    ASSERT_EQ(pool.usedObjets.size(), 1u);
    engine::GameObject* copy = pool.usedObjets[0]->gameObject();
    // The copy is a sibling of the enemy, not its child, with the same position and scale.
    EXPECT_EQ(copy->transform().parent(), ai->transform()->parent());
    EXPECT_EQ(copy->transform().position(), ai->transform()->position());
    EXPECT_EQ(copy->transform().localScale(), ai->transform()->localScale());
    // 10 - 3 = 7 left, and 7 / 10 = 0.7 picks both the gradient colour and the material below.
    const engine::Color expected = aiDef.aiColorGradient.Evaluate(0.7f);
    EXPECT_EQ(copy->Find("Sparks")->GetComponent<engine::ParticleSystem>()->startColor.min, expected);
    EXPECT_EQ(copy->Find("Sparks/Debris")->GetComponent<engine::ParticleSystem>()->sharedMaterial(),
              AIMaterialsProvider::Instance()->GetMaterial(&aiDef, 0.7f));
}

TEST_F(EnemyScene, DamageableOutsideAnyPoolIsDestroyed) {
    engine::GameObject* go = world.CreateGameObject("Crate", &level->transform());
    // Kept inactive until initHp is set, so the component starts its life with 2 hit points.
    go->SetActive(false);
    auto* d = go->AddComponent<Damageable>();
    d->initHp = 2;
    go->SetActive(true);
    // Taken before the kill, as only a tracked reference can be tested once the object is gone; a
    // plain pointer would dangle.
    const engine::Ref<engine::GameObject> crate = go;
    // There is no PooledObject to hand back here, so the kill destroys the object instead of
    // parking it. The tick that follows lets the destruction take effect.
    EXPECT_EQ(d->TakeDamages(5, nullptr, false), 2);
    Tick();
    EXPECT_FALSE(crate);
}

}  // namespace
}  // namespace enemy_test
