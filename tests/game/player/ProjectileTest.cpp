/*
 * Fires pooled bullets and sets off explosions among enemies and walls, then checks hit points,
 * recorded hits and the bullets' state. Settings written to bulletTemplate before Fire reach the
 * copy that Fire takes from the pool, listens to and launches. Flight and collisions advance only
 * with Tick, at 20 units per second or 0.4 per frame; some tests call Hit or HitCollider directly
 * to skip them. A bullet that passes through carries its unused damage to the next target, while
 * an explosion works out its damage for each collider, by distance unless that is switched off.
 */
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "game/player/Explosion.h"
#include "game/player/ProjectileExplosive.h"
#include "tests/game/player/CharacterScene.h"

namespace {

using namespace character_test;
using engine::Vector3;

class ProjectileTest : public CharacterScene {
protected:
    /// A pooled bullet under the level container at `at`, launched along `dir`.
    Projectile* Fire(Vector3 at, Vector3 dir, float ratio = 1.f) {
        Projectile* p = PoolsManager::InstantiateTemplate(bulletTemplate, &level->transform(), at,
                                                          engine::Quat::identity, true);
        hits.clear();
        // The pool may hand back a copy that already has the listener, and adding another would
        // record each hit twice. insert reports whether the pointer is new.
        if (listened.insert(p).second) {
            p->onHit.AddListener([this](engine::Collider* c) { hits.push_back(c->gameObject()->name); });
        }
        p->Launch(dir, ratio);
        return p;
    }
    std::vector<std::string> hits;
    std::set<Projectile*> listened;
};

TEST_F(ProjectileTest, DamageIsTruncatedTowardsZero) {
    struct Case {
        std::int32_t damages;
        float ratio;
        std::int32_t expected;
    };
    // The sign matters too: 10 x 0.35 = 3.5 gives 3, and 3 x -1.5 = -4.5 gives -4, where rounding
    // down would give -5.
    for (const Case& c :
         {Case{10, 1.5f, 15}, Case{10, 0.35f, 3}, Case{10, 1.f, 10}, Case{7, 0.1f, 0}, Case{3, -1.5f, -4}}) {
        bulletTemplate->damages = c.damages;
        EXPECT_EQ(Fire(engine::Vec3::zero, engine::Vec3::forward, c.ratio)->remainingDamages(), c.expected)
            << c.damages << " x " << c.ratio;
    }
}

// 10 x 1.5 = 15 damage: the first enemy uses 10 and dies, the second takes the remaining 5, and
// nothing is left for the third. onHit is therefore raised twice, not three times.
TEST_F(ProjectileTest, PassThroughCarriesTheRemainingDamage) {
    bulletTemplate->passThrow = true;
    AI* first = AddEnemy({0.f, 0.f, 2.f}, 10);
    AI* second = AddEnemy({0.f, 0.f, 4.f}, 10);
    AI* third = AddEnemy({0.f, 0.f, 6.f}, 10);
    // A Ref turns null when its object is destroyed; after the kill a bare pointer, or first
    // itself, would dangle.
    const engine::Ref<Damageable> firstHp = first->damageable;
    Tick();
    Projectile* p = Fire(engine::Vec3::zero, engine::Vec3::forward, 1.5f);
    Tick(40);
    EXPECT_FALSE(firstHp) << "killed by 15";
    EXPECT_EQ(second->damageable->CurrentHp(), 5) << "took what was left";
    EXPECT_EQ(third->damageable->CurrentHp(), 10);
    EXPECT_EQ(hits, (std::vector<std::string>{"Enemy0", "Enemy1"}));
    EXPECT_EQ(p->remainingDamages(), 0);
}

TEST_F(ProjectileTest, WithoutPassThroughTheFirstLivingEnemyStopsIt) {
    AI* first = AddEnemy({0.f, 0.f, 2.f}, 4);
    AI* second = AddEnemy({0.f, 0.f, 4.f}, 10);
    const engine::Ref<Damageable> firstHp = first->damageable;
    Tick();
    Projectile* p = Fire(engine::Vec3::zero, engine::Vec3::forward);
    Tick(40);
    EXPECT_FALSE(firstHp);
    EXPECT_EQ(second->damageable->CurrentHp(), 10);
    EXPECT_EQ(hits, (std::vector<std::string>{"Enemy0"}));
    // The enemy had 4 hit points and the bullet 10 damage; the 6 left over stay in the projectile
    // and are not passed on to the second enemy.
    EXPECT_EQ(p->remainingDamages(), 6);
}

TEST_F(ProjectileTest, DeadTargetsAreFlownThroughWithoutEffect) {
    AI* dying = AddEnemy({0.f, 0.f, 2.f}, 5);
    Projectile* p = Fire(engine::Vec3::zero, engine::Vec3::forward);
    dying->damageable->TakeDamages(5, nullptr, false);  // gone at the end of the frame
    // The enemy is dead but still present until the frame ends. Hit is called in that gap, so no
    // Tick may come between the kill and this line.
    p->Hit(*dying->GetComponent<engine::SphereCollider>());
    EXPECT_FALSE(p->disabled());
    EXPECT_EQ(p->remainingDamages(), 10);
    EXPECT_TRUE(hits.empty());
}

TEST_F(ProjectileTest, ShieldsAndWallsStopIt) {
    AI* front = AddEnemy({0.f, 0.f, 2.f}, 50);
    front->damageable->RestrictDamageAngle = true;
    front->damageable->angleNoDamage = 60.f;
    // With the enemy facing -z, a shot flying +z comes in at its front, within the blocked angle,
    // and does no damage; onHit is raised all the same.
    front->transform()->SetForward({0.f, 0.f, -1.f});  // facing the shooter
    Tick();
    Projectile* p = Fire(engine::Vec3::zero, engine::Vec3::forward);
    p->passThrow = true;
    Tick(20);
    EXPECT_EQ(front->damageable->CurrentHp(), 50);
    EXPECT_TRUE(p->disabled()) << "a blocked hit stops even a pass-through projectile";
    EXPECT_EQ(hits, (std::vector<std::string>{"Enemy0"}));

    Fire({0.f, 0.f, 4.f}, {0.f, 0.f, -1.f});  // from behind
    Tick(20);
    EXPECT_EQ(front->damageable->CurrentHp(), 40);

    AddWall({3.f, 0.f, 0.f});
    Tick();
    p = Fire(engine::Vec3::zero, engine::Vec3::right);
    Tick(20);
    EXPECT_TRUE(p->disabled());
    EXPECT_EQ(hits, (std::vector<std::string>{"Wall"}));
}

TEST_F(ProjectileTest, LifetimeEndsTheFlightThenThePoolTakesItBack) {
    bulletTemplate->maxDuration = 0.5f;
    bulletTemplate->disableDuration = 0.1f;
    Projectile* p = Fire(engine::Vec3::zero, engine::Vec3::forward);
    // 25 frames of 0.02 s are 0.5 s, which does not yet exceed maxDuration; the next frame does.
    Tick(25);
    EXPECT_FALSE(p->disabled());
    EXPECT_NEAR(p->transform()->position().z, 10.f, 0.01f);
    Tick(1);
    // The flight ends in two steps: visual and collider go off at once, but the object stays
    // active for disableDuration, here 0.1 s or 5 frames, and then returns to the pool, out of the
    // level container.
    EXPECT_TRUE(p->disabled());
    EXPECT_FALSE(p->visual->activeSelf());
    EXPECT_FALSE(p->collider->enabled());
    EXPECT_TRUE(p->gameObject()->activeSelf());
    Tick(5);
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "parked";
    EXPECT_NE(p->transform()->parent(), &level->transform());

    // The parked copy flies again.
    Projectile* again = Fire(engine::Vec3::zero, engine::Vec3::right);
    EXPECT_EQ(again, p);
    EXPECT_TRUE(again->visual->activeSelf());
    EXPECT_TRUE(again->collider->enabled());
    Tick();
    EXPECT_GT(again->transform()->position().x, 0.f);
}

TEST_F(ProjectileTest, TheTrailFollowsTheFlightFadesAndStartsAfreshAtTheNextLaunch) {
    auto* ribbon = bulletTemplateObject->AddComponent<engine::TrailRenderer>();
    ribbon->time = 0.3f;
    bulletTemplate->trail = ribbon;
    bulletTemplate->maxDuration = 0.1f;
    bulletTemplate->disableDuration = 0.05f;
    Projectile* p = Fire(engine::Vec3::zero, engine::Vec3::forward);
    Tick(3);
    ASSERT_GE(p->trail->positionCount(), 3);
    // Three frames at 0.4 units each make 1.2.
    EXPECT_NEAR(p->trail->points().back().position.z, 1.2f, 1e-3f) << "the flight's last point";
    Tick(3);
    EXPECT_TRUE(p->disabled());
    EXPECT_FLOAT_EQ(p->trail->time, 0.05f) << "fades over disableDuration";
    Tick(5);
    Projectile* again = Fire(engine::Vec3::zero, engine::Vec3::right);
    ASSERT_EQ(again, p);
    // Old points must be gone by the relaunch, or the ribbon would stretch from the last flight's
    // end to the new start.
    EXPECT_EQ(again->trail->positionCount(), 0);
    // The fade overwrote time with 0.05, so the authored value has to be remembered across flights
    // of the same copy.
    EXPECT_FLOAT_EQ(again->trail->time, 0.3f) << "the authored time again";
}

TEST_F(ProjectileTest, LauncherFansOneShotPerNodeFromTheLevelContainer) {
    SpawnPlayer();
    ProjectileLauncher* launcher = held(0)->projectileLauncher.get();
    engine::GameObject* weaponObject = launcher->gameObject();
    launcher->directions.clear();
    for (float yaw : {-20.f, 0.f, 20.f}) {
        engine::GameObject* node = world.CreateGameObject("Node", &weaponObject->transform());
        node->transform().SetLocalRotation(engine::Quat::Euler(0.f, yaw, 0.f));
        launcher->directions.emplace_back(&node->transform());
    }
    const Vector3 from = launcher->transform()->position();
    launcher->LaunchProjectile(from + Vector3(0.f, 0.f, 10.f), 1.f);
    const std::vector<Projectile*> shots = Projectiles();
    ASSERT_EQ(shots.size(), 3u);
    const float expectedYaw[] = {-19.f, 1.f, 21.f};  // the fixed 1 degree turn, then the node's own
    for (std::size_t i = 0; i < 3; ++i) {
        // The parent is the level container and not the weapon, so shots in flight do not turn
        // with the character.
        EXPECT_EQ(shots[i]->transform()->parent(), &level->transform());
        const Vector3 v = shots[i]->speedVect();
        EXPECT_NEAR(std::atan2(v.x, v.z) * engine::Mathf::Rad2Deg, expectedYaw[i], 1e-3f);
        EXPECT_NEAR(glm::length(v), bulletTemplate->speed, 1e-3f);
    }

    launcher->directions.clear();
    launcher->LaunchProjectile(from + Vector3(0.f, 0.f, 10.f), 1.f);
    EXPECT_EQ(Projectiles().size(), 3u) << "no direction node, no shot";
}

TEST_F(ProjectileTest, ExplosionDamageFallsWithDistance) {
    engine::GameObject* go = world.CreateGameObject("Blast", &level->transform());
    auto* blast = go->AddComponent<Explosion>();
    blast->explosionRadius = 4.f;
    blast->maxDamages = 100;
    AI* near = AddEnemy({1.f, 0.f, 0.f}, 1000, 0.2f);
    AI* rim = AddEnemy({0.f, 0.f, -3.9f}, 1000, 0.2f);
    AI* outside = AddEnemy({0.f, 0.f, 5.f}, 1000, 0.2f);
    // Two colliders on one enemy are hit once each.
    AI* twice = AddEnemy({-2.f, 0.f, 0.f}, 1000, 0.2f);
    engine::GameObject* part = world.CreateGameObject("Part", twice->transform());
    part->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    // The part needs the enemy layer so that the explosion's query finds it as a second collider;
    // at distance 2 each gives 50, together 100.
    part->layer = kEnemyLayer;
    Tick();

    blast->Explode();
    // Distance is taken to the enemy's centre, not to its collider's surface: (1 - 1 / 4) x 100 =
    // 75.
    EXPECT_EQ(1000 - near->damageable->CurrentHp(), 75);
    EXPECT_EQ(1000 - rim->damageable->CurrentHp(), 2);  // (1 - 3.9 / 4) x 100, truncated
    EXPECT_EQ(outside->damageable->CurrentHp(), 1000);
    EXPECT_EQ(1000 - twice->damageable->CurrentHp(), 100);

    Damageable* atRim = AddEnemy({4.f, 0.f, 0.f}, 1000)->damageable.get();
    // Called directly on an enemy exactly at the radius, where the factor 1 - 4 / 4 is 0; with the
    // fall-off switched off the same call deals the full 100.
    blast->HitCollider(*atRim->GetComponent<engine::SphereCollider>(), go->transform().position());
    EXPECT_EQ(atRim->CurrentHp(), 1000) << "0 at the rim";
    blast->reduceDamagesWithDist = false;
    blast->HitCollider(*atRim->GetComponent<engine::SphereCollider>(), go->transform().position());
    EXPECT_EQ(atRim->CurrentHp(), 900);
}

// The fall-off is measured in 3D: a burst at hand height above an enemy deals less than full damage,
// and a neighbour within the planar query but beyond the radius in space takes none (never negative).
TEST_F(ProjectileTest, ExplosionMeasuresItsFallOffInSpace) {
    engine::GameObject* go = world.CreateGameObject("Blast", &level->transform());
    go->transform().SetPosition({0.f, 3.f, 0.f});
    auto* blast = go->AddComponent<Explosion>();
    blast->explosionRadius = 4.f;
    blast->maxDamages = 100;
    AI* below = AddEnemy({0.f, 0.f, 0.f}, 1000, 0.2f);
    AI* side = AddEnemy({3.f, 0.f, 0.f}, 1000, 0.2f);
    Tick();
    blast->Explode();
    EXPECT_EQ(1000 - below->damageable->CurrentHp(), 25) << "(1 - 3 / 4) x 100";
    EXPECT_EQ(side->damageable->CurrentHp(), 1000)
        << "3.6 units away in space: beyond the rim is 0, not less";
}

// Every collider in range is hit, however many there are.
TEST_F(ProjectileTest, ExplosionHitsEveryColliderInRange) {
    engine::GameObject* go = world.CreateGameObject("Blast", &level->transform());
    auto* blast = go->AddComponent<Explosion>();
    blast->explosionRadius = 6.f;
    blast->maxDamages = 10;
    blast->reduceDamagesWithDist = false;
    std::vector<AI*> crowd;
    for (int x = -12; x <= 12; ++x) {
        for (int z = -12; z <= 12; ++z) crowd.push_back(AddEnemy({x * 0.2f, 0.f, z * 0.2f}, 1000, 0.05f));
    }
    // Guards the point of the test: the 25 x 25 = 625 enemies must exceed kResultsSize, or a query
    // limited to that many would pass too. The farthest stands about 3.4 units out, well within 6.
    ASSERT_GT(crowd.size(), Explosion::kResultsSize);
    Tick();
    blast->Explode();
    // Exactly 990 means hit once; an enemy missed stays at 1000 and one hit twice falls to 980,
    // and neither is counted.
    const auto hit =
        std::count_if(crowd.begin(), crowd.end(), [](AI* ai) { return ai->damageable->CurrentHp() == 990; });
    EXPECT_EQ(hit, static_cast<std::ptrdiff_t>(crowd.size()));
}

TEST_F(ProjectileTest, ExplosiveProjectilesExplodeAtEveryHit) {
    auto* blast = bulletTemplateObject->AddComponent<Explosion>();
    blast->explosionRadius = 2.f;
    blast->maxDamages = 20;
    blast->reduceDamagesWithDist = false;
    auto* explosive = bulletTemplateObject->AddComponent<ProjectileExplosive>();
    explosive->projectile = bulletTemplate;
    explosive->explosion = blast;
    bulletTemplate->passThrow = true;
    bulletTemplate->damages = 5;
    // Enemy a has 2 hit points, so 5 - 2 = 3 damage goes on to b. The blasts reach 2 units: the
    // one at a covers nearA, 1 unit aside, but not b, 3 units farther, so b takes 3 + 20 = 23 with
    // the second blast alone.
    const engine::Ref<Damageable> a = AddEnemy({0.f, 0.f, 2.f}, 2)->damageable;
    Damageable* nearA = AddEnemy({1.f, 0.f, 2.f}, 1000)->damageable.get();
    Damageable* b = AddEnemy({0.f, 0.f, 5.f}, 1000)->damageable.get();
    Damageable* nearB = AddEnemy({1.f, 0.f, 5.f}, 1000)->damageable.get();
    Tick();
    Fire(engine::Vec3::zero, engine::Vec3::forward);
    Tick(40);
    EXPECT_FALSE(a) << "2 of the 5 killed it; 3 fly on";
    EXPECT_EQ(1000 - nearA->CurrentHp(), 20) << "the first hit's explosion";
    EXPECT_EQ(1000 - b->CurrentHp(), 23) << "the last 3 and the second explosion";
    EXPECT_EQ(1000 - nearB->CurrentHp(), 20);
    // Enemies caught by a blast are not hits of the projectile: Enemy1 and Enemy3 lost hit points
    // but are not listed.
    EXPECT_EQ(hits, (std::vector<std::string>{"Enemy0", "Enemy2"}));
}

}  // namespace
