/*
 * Runs the level controller through whole levels in a test scene and checks the resulting states,
 * events, scene objects and counters. Flags, definitions and sections are set first, because
 * Warmup turns them into a level; Go then starts play and Tick lets frames pass. The derived
 * fixtures add pickups, case tables or a two-section level and share the base fixture's helpers.
 * Expected levels and box places come from replaying the same seed through a second generator, so
 * these checks depend on the order in which random numbers are drawn. Several checks need a Tick
 * first, since some effects show only after a frame has run.
 */
#include "game/flow/CoreController.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"

#include "engine/core/Time.h"
#include "game/level/GroundTemplate.h"
#include "game/powers/BuffPickup.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/PendingBuffData.h"
#include "tests/game/support/CoreSceneFixture.h"
#include "toolkit/random/RandomExtensions.h"

namespace {

using namespace core_test;
using engine::LogLevel;
using engine::RandomGenerator;
using Names = std::vector<std::string>;
using Slot = std::pair<std::string, std::int32_t>;

Names NamesOf(const SectionList& list) {
    Names names;
    for (const auto& s : list) names.push_back(s ? s->gameObject()->name : "<none>");
    return names;
}

// Positions become text so that they can sit in a list of names. Rounding to three decimals hides
// tiny float differences: (1, 0, 2.5) gives "(1.000, 0.000, 2.500)".
std::string At(const engine::Vector3& p) { return fmt::format("({:.3f}, {:.3f}, {:.3f})", p.x, p.y, p.z); }

// Base fixture of every suite here. It adds to CoreScene the means to shape a level before warm-up
// and to reduce the built level to plain values that compare with a single EXPECT_EQ.
class CoreControllerTest : public CoreScene {
protected:
    /// Replaces the section catalogue by five sections A..E of one layout.
    void UseSections(const SectionLayout& layout) {
        // Emptying the catalogue first means the generator can pick from A to E alone. As the five
        // share one layout, checks on boxes, zones or tutorials hold whichever of them is drawn.
        def.sections.clear();
        for (const char* name : {"A", "B", "C", "D", "E"})
            def.sections.emplace_back(MakeSection(name, layout));
    }
    /// Every level is exactly `forced`: building it takes no random number.
    void ForceLevel(SectionList forced) { def.levels = {{1, 1, {}, {}, std::move(forced)}}; }

    /// What a warm-up built: the level's sections, the played copy, the decorative copies and the boxes.
    Names Snapshot() const {
        // The prefixes keep the kinds apart, so a mismatch shows which part of the level changed.
        // Order matters in the comparison. Decorative copies and boxes carry their position as
        // well, because placement has to repeat along with the choice of sections.
        Names out;
        for (const auto& n : NamesOf(controller->CurrentLevelTemplates())) out.push_back("level " + n);
        out.push_back("current " + controller->CurrentSection()->gameObject()->name);
        // The played copy is also among the level's sections; the pointer test keeps it from being
        // listed a second time as decor.
        for (Section* s : LevelObjects<Section>()) {
            if (s != controller->CurrentSection())
                out.push_back("decor " + s->gameObject()->name + At(s->transform()->position()));
        }
        for (const auto& box : controller->GetWeaponBoxes()) {
            out.push_back("box " + box->weaponDef->name + At(box->transform()->position()));
        }
        return out;
    }

    // Computes a level apart from the controller, with a fresh generator on the same seed. The
    // result matches only while the controller also starts generation from a newly seeded
    // generator; a number drawn before that would shift the sequence and break the comparison.
    static Names ExpectedLevel(const CoreDef& def, std::int64_t levelIdx, std::int32_t seed) {
        RandomGenerator random(seed);
        SectionList list;
        LevelGenerator::GenerateLevel(def, levelIdx, random, {}, {}, list);
        return NamesOf(list);
    }

    void KillAll() {
        // A single point of damage is enough to kill in the scoring tests, so 100 leaves no
        // survivor. Going through TakeDamages makes these deaths count as kills, which
        // ForceDestroy does not.
        for (AI* ai : Enemies()) ai->damageable->TakeDamages(100, nullptr, false);
    }
    std::vector<Slot> Slots() const {
        // Lists the special weapons in slot order, so an index in the result is the index
        // SelectWeapon takes. The base weapon is not part of it, and -1 rounds means unlimited.
        std::vector<Slot> out;
        for (const auto& s : player()->weaponMultiHandler->specialWeapons)
            out.emplace_back(s.weaponDef->name, s.ammunitions);
        return out;
    }
};

// --- warm-up and seeds ---------------------------------------------------------------------------------

TEST_F(CoreControllerTest, FirstWarmupBuildsLevelZeroFromTheSeedDrawnAtCreation) {
    // Read before the first warm-up: the seed already exists then, and the check below shows that
    // this warm-up uses it instead of drawing another.
    const std::int32_t seed = controller->currentLevelSeed;
    Warmup(0);

    EXPECT_EQ(controller->currentLevelSeed, seed);
    EXPECT_EQ(State(), &controller->GS_WARMUP);
    EXPECT_EQ(NamesOf(controller->CurrentLevelTemplates()), ExpectedLevel(def, 0, seed));
    EXPECT_EQ(controller->CurrentLevelTemplates().size(), 3u);
    EXPECT_EQ(controller->CurrentSectionIndex(), 0);
    EXPECT_EQ(controller->CurrentSection()->gameObject()->name,
              controller->CurrentLevelTemplates()[0]->gameObject()->name);
    EXPECT_EQ(controller->CurrentSection()->transform()->parent(), Dynamic());
    EXPECT_EQ(ambiance->currentIndex(), 0);

    const Names level = NamesOf(controller->CurrentLevelTemplates());
    // Restart keeps the seed, so the same sections come back, and it goes on to the started state
    // without a separate call to Go.
    controller->Restart();
    EXPECT_EQ(controller->currentLevelSeed, seed);
    EXPECT_EQ(NamesOf(controller->CurrentLevelTemplates()), level);
    EXPECT_EQ(State(), &controller->GS_STARTED);
}

TEST_F(CoreControllerTest, BossLevelIsTheCurrentSectionsMark) {
    Section* boss = MakeSection("Boss");
    boss->isBossLevel = true;
    Warmup(0);
    EXPECT_FALSE(controller->IsCurrentLevelBoss());
    // The level now consists of the marked section alone, so the answer can only come from its
    // flag.
    ForceLevel({boss});
    Warmup(0);
    EXPECT_TRUE(controller->IsCurrentLevelBoss());
}

TEST_F(CoreControllerTest, SameIndexRebuildsTheSameLevelAndAnotherIndexDrawsANewSeed) {
    flags->Set({ABFeatures::FEAT_WEAPONS});
    UseSections({.boxSpawners = 4});
    // A chance strictly between 0 and 1 makes box placement depend on the draws. With 0 or 1 the
    // number of boxes would be settled in advance and the comparison of snapshots would prove
    // less.
    def.chanceToSpawnWeaponBox = 0.5f;
    def.weaponBoxMaxSpawnInLevel = 3;
    controller->unlockedWeaponsDef = {&w1, &w2, &w3};

    Warmup(0);
    // A frame runs before both snapshots, so they are taken at the same point after their warm-up.
    Tick();
    const Names first = Snapshot();
    Warmup(0);
    Tick();
    EXPECT_EQ(Snapshot(), first);
    EXPECT_EQ(ambiance->applyCount(), 2);  // reloaded although unchanged

    // This is a copy, so drawing from it predicts the next seed without advancing the controller's
    // own generator. The prediction holds only if nothing else draws from globalRandom before the
    // warm-up takes its seed.
    RandomGenerator next = controller->globalRandom;
    const std::int32_t expectedSeed = next.Next();
    Warmup(1);
    Tick();
    EXPECT_EQ(controller->currentLevelSeed, expectedSeed);
    EXPECT_EQ(NamesOf(controller->CurrentLevelTemplates()), ExpectedLevel(def, 1, expectedSeed));
    EXPECT_EQ(ambiance->currentIndex(), 1);
}

TEST_F(CoreControllerTest, DecorativeSectionsHaveNoEnemiesBoxesOrWater) {
    flags->Set({ABFeatures::FEAT_WEAPONS});
    UseSections({.boxSpawners = 2});
    controller->unlockedWeaponsDef = {&w1, &w2};
    Warmup(0);

    std::vector<Section*> decor;
    for (Section* s : LevelObjects<Section>()) {
        if (s != controller->CurrentSection()) decor.push_back(s);
    }
    // ASSERT and not EXPECT, because the loop below uses the same index for both lists.
    ASSERT_EQ(decor.size(), def.emptySectionPos.size());
    for (std::size_t i = 0; i < decor.size(); ++i) {
        const engine::Vector3 p = decor[i]->transform()->position();
        const engine::Vector3 slot = def.emptySectionPos[i];
        // The x of a slot is a bound, not a place: with x = 10 the copy may stand anywhere from
        // -10 to 10. The y and z values are taken over exactly.
        EXPECT_LE(std::abs(p.x), slot.x);
        EXPECT_EQ(p.y, slot.y);
        EXPECT_EQ(p.z, slot.z);
        EXPECT_TRUE(decor[i]->gameObject()->GetComponentsInChildren<AI>().empty());
        EXPECT_TRUE(decor[i]->gameObject()->GetComponentsInChildren<WeaponBox>().empty());
        EXPECT_EQ(decor[i]->gameObject()->Find("Water"), nullptr);
    }
    Section* current = controller->CurrentSection();
    // The default layout has three near and two far enemies, hence 5. Two spawners and two
    // unlocked weapons leave room for two boxes, and the played section gets both.
    EXPECT_EQ(current->gameObject()->GetComponentsInChildren<AI>().size(), 5u);
    EXPECT_EQ(current->gameObject()->GetComponentsInChildren<WeaponBox>().size(), 2u);
    ASSERT_NE(current->gameObject()->Find("Water"), nullptr);
    // The controller must point at the water of the played copy, since its water switch acts
    // through this reference.
    EXPECT_EQ(controller->water.get(), current->gameObject()->Find("Water"));
}

TEST_F(CoreControllerTest, DebugVisibilitySwitchesCarryToNewSections) {
    Warmup(0);
    ASSERT_TRUE(controller->water);
    EXPECT_TRUE(controller->water->activeSelf());
    EXPECT_EQ(controller->water->transform().position(), engine::Vec3::zero);

    // Both switches act at once on the current section. The warm-up that follows builds new
    // objects, so the hidden state has to be carried over to them.
    controller->ToggleWater(false);
    controller->ToggleGround(false);
    EXPECT_FALSE(controller->CurrentSection()->gameObject()->Find("Ground/Tiles")->activeSelf());
    Warmup(0);
    ASSERT_TRUE(controller->water);
    EXPECT_EQ(controller->water->transform().parent(), controller->CurrentSection()->transform());
    EXPECT_FALSE(controller->water->activeSelf());  // the new water takes the state of the one it replaces
    // Unlike water, ground exists on the decorative copies too, so the loop covers every section
    // in the level and names the one that fails.
    for (Section* s : LevelObjects<Section>()) {
        EXPECT_FALSE(s->gameObject()->Find("Ground/Tiles")->activeSelf()) << s->gameObject()->name;
    }

    // Switching back on has to carry over in the same way; otherwise a level hidden once would
    // come back hidden after each warm-up.
    controller->ToggleWater(true);
    controller->ToggleGround(true);
    Warmup(0);
    EXPECT_TRUE(controller->water->activeSelf());
    EXPECT_TRUE(controller->CurrentSection()->gameObject()->Find("Ground/Tiles")->activeSelf());
}

TEST_F(CoreControllerTest, GroundTilesComeFromTheirPoolAndGoBackAtTheNextWarmup) {
    engine::GameObject tileTemplate("Tile");
    // Tiles are expected to come from a pool, which is looked up further down by the instance id
    // of this template.
    tileTemplate.AddComponent<PooledObject>();
    def.ground.tileTemplate = tileTemplate.AddComponent<GroundTemplate>();
    def.ground.tilesSize = 2.f;
    // The grid size is set on the section templates before Warmup, so that the copies made from
    // them lay out 3 by 2 tiles.
    for (Section* s : sections) {
        auto* ground = s->gameObject()->GetComponentInChildren<GroundGenerator>(true);
        ground->tilesX = 3;
        ground->tilesZ = 2;
    }
    Warmup(0);
    // The played section and the two decorative ones: 3 grounds of 6 tiles.
    const PoolsManager::Pool& pool = PoolsManager::Instance()->Pools().at(tileTemplate.GetInstanceID());
    EXPECT_EQ(pool.totalObjectsCount, 18);
    EXPECT_EQ(pool.usedObjets.size(), 18u);
    GroundGenerator* ground = controller->CurrentSection()->Ground();
    // Tile indices start at 0, so {2, 1} is the last tile of a 3 by 2 grid. Checking the far
    // corner catches swapped axes, which {0, 0} would not.
    GroundTemplate* tile = ground->GetCachedTile({2, 1});
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->tileX, 2);
    EXPECT_EQ(tile->tileZ, 1);
    EXPECT_EQ(tile->transform()->localPosition(), ground->TilePosToLocal({2, 1}));
    EXPECT_EQ(tile->transform()->parent()->gameObject()->name, "Tiles");

    Warmup(0);
    Tick();
    // pool is a reference, so these are fresh counts. The second warm-up needs 18 tiles again, and
    // an unchanged total shows that the old ones were returned before the new grounds asked for
    // theirs; otherwise the total would have grown beyond 18.
    EXPECT_EQ(pool.totalObjectsCount, 18);
    EXPECT_EQ(pool.usedObjets.size(), 18u);
    EXPECT_EQ(pool.freeObjects.size(), 0u);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "destroyed whereas not ready"));
}

// --- the road of a level -------------------------------------------------------------------------------

TEST_F(CoreControllerTest, LevelRoadWithoutEndGame) {
    // The end-game flag stays off in this test, so reaching the zone wins directly instead of
    // passing through GS_END_LEVEL. Listening starts before Warmup so that the first event is
    // recorded too.
    ListenToEvents();
    // Starts as true so that the later EXPECT_FALSE also fails when the listener is never called.
    // It proves an order: onGameStarted is raised before "Enter Game" is logged.
    bool enterGameLoggedBeforeStart = true;
    controller->onGameStarted.AddListener(
        [&] { enterGameLoggedBeforeStart = log.Contains(LogLevel::Info, "Enter Game"); });

    Warmup(0);
    EXPECT_EQ(events, Journal{"onWarmup"});
    // After warm-up the level is complete but at rest: no one receives input and the enemies may
    // not update, although they already have their target. Go releases both.
    EXPECT_EQ(controller->GetCurrentInputsListener(), nullptr);
    EXPECT_FALSE(AIManager::Instance()->CanUpdate);
    ASSERT_EQ(Enemies().size(), 5u);
    for (AI* ai : Enemies()) EXPECT_EQ(ai->Target(), player());
    EXPECT_EQ(cam->target.get(), player());
    EXPECT_TRUE(cam->anim->GetBool("Reset"));
    EXPECT_FALSE(cam->anim->GetBool("EnterGame"));
    EXPECT_EQ(player()->transform()->position(), kStart);
    EXPECT_EQ(player()->transform()->parent(), Dynamic());
    EXPECT_EQ(world.GetSystem<engine::AudioSystem>().listener(),
              player()->GetComponent<engine::AudioListener>())
        << "the world is heard from the character";

    controller->Go();
    EXPECT_EQ(events, (Journal{"onWarmup", "onGameStarted"}));
    EXPECT_FALSE(enterGameLoggedBeforeStart);
    EXPECT_EQ(State(), &controller->GS_STARTED);
    EXPECT_EQ(controller->GetCurrentInputsListener(), player());
    EXPECT_TRUE(cam->anim->GetBool("EnterGame"));
    EXPECT_TRUE(player()->specialAttackController->started);
    EXPECT_TRUE(AIManager::Instance()->CanUpdate);
    for (AI* ai : Enemies()) EXPECT_TRUE(ai->CanMove);

    KillAll();
    Tick(2);  // the dead leave the registry at the end of the frame; the zones open at the next update
    ASSERT_EQ(EndZones().size(), 1u);
    // Calls the handler directly, as if the character had walked into the zone, so the test does
    // not depend on movement or collisions.
    player()->winHandler->DidReachEnd(EndZones()[0]);
    EXPECT_EQ(State(), &controller->GS_WON);
    EXPECT_EQ(controller->GetCurrentInputsListener(), nullptr);
    EXPECT_TRUE(player()->isWin);
    EXPECT_TRUE(player()->winHandler->Won());
    EXPECT_TRUE(cam->anim->GetBool("Won"));
    EXPECT_EQ(cam->smoothTimeTarget, 0.f);
    EXPECT_EQ(NamesOf(controller->lastWonLevel), NamesOf(controller->CurrentLevelTemplates()));
    EXPECT_EQ(LevelObjects<FinalCopter>().size(), 1u);
    Tick(3);

    // Both calls come after the win and must have no effect; a second "onGameWon" in the journal
    // would show that one of them was processed again.
    controller->ReachEnd();
    controller->Win();
    EXPECT_EQ(events, (Journal{"onWarmup", "onGameStarted", "onGameWon"}));

    // GameOver is accepted even from the won state, and Respawn then leads back to play.
    controller->GameOver();
    EXPECT_EQ(State(), &controller->GS_GAME_OVER);
    EXPECT_TRUE(cam->anim->GetBool("Died"));
    // The trigger may still be set from the first start. Clearing it means that the check after
    // Respawn can only pass if Respawn sets it again.
    cam->anim->ResetTrigger("EnterGame");
    controller->Respawn();
    EXPECT_TRUE(cam->anim->GetBool("EnterGame")) << "play framing again after the revive";
    EXPECT_EQ(State(), &controller->GS_STARTED);
    EXPECT_TRUE(controller->RespawnDone());
    // A revive logs "Enter Game" a second time but does not raise onGameStarted again. Listeners
    // that have to act on a revive need onRevive.
    EXPECT_EQ(events, (Journal{"onWarmup", "onGameStarted", "onGameWon", "onGameOver", "onRevive"}));
    EXPECT_EQ(InfoLines({"Enter Game", "VICTORY", "Copter done", "GAME OVER"}),
              (Journal{"Enter Game", "VICTORY", "Copter done", "GAME OVER", "Enter Game"}));
}

TEST_F(CoreControllerTest, EndZoneClearsNearbyEnemiesHardAndWinsAfterTheFinalAttack) {
    flags->Set({ABFeatures::FEAT_END_GAME});
    ListenToEvents();
    int scores = 0;
    // Counts the calls and not the points, so even a score of zero sent for a cleared enemy would
    // be noticed.
    controller->onScore.AddListener([&](std::int32_t, engine::Transform*, ScoreType) { ++scores; });
    Warmup(0);
    controller->Go();
    Tick();  // the enemies' colliders join the physics world

    // A Ref tests false once its object is destroyed. Holding the enemies this way lets the checks
    // below tell an enemy parked in its pool, inactive but alive, from one that was destroyed.
    std::vector<engine::Ref<AI>> near, far;
    for (AI* ai : EnemiesOf("Near")) near.emplace_back(ai);
    for (AI* ai : EnemiesOf("Far")) far.emplace_back(ai);
    ASSERT_EQ(near.size(), 3u);
    ASSERT_EQ(far.size(), 2u);
    WinZone* zone = OpenEndZone();
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->transform()->position(), kFirstZone);
    Tick();  // the zone starts before the character can walk into it
    EXPECT_FALSE(zone->endGame->activeSelf());

    // With the end-game flag on, the same call leads to GS_END_LEVEL. Input stays with the
    // character, because the final attack is still to come.
    player()->winHandler->DidReachEnd(zone);
    EXPECT_EQ(State(), &controller->GS_END_LEVEL);
    EXPECT_EQ(controller->GetCurrentInputsListener(), player());
    Tick();
    // Cleared enemies went back to their pool; the others stay, registered, and no longer run.
    for (const auto& ai : near) {
        ASSERT_TRUE(ai);
        EXPECT_FALSE(ai->gameObject()->activeSelf());
        EXPECT_FALSE(AIManager::Instance()->IsRegistered(ai.get()));
    }
    for (const auto& ai : far) {
        ASSERT_TRUE(ai);
        EXPECT_TRUE(AIManager::Instance()->IsRegistered(ai.get()));
    }
    // Clearing is not killing: all 5 enemies still count as the level's total while kills and
    // score stay at 0.
    EXPECT_EQ(controller->AiToKillLevel(), 5);
    EXPECT_EQ(controller->AiKilledLevel(), 0);
    EXPECT_EQ(controller->Score(), 0);
    EXPECT_EQ(scores, 0);
    EXPECT_FALSE(AIManager::Instance()->CanUpdate);
    EXPECT_FALSE(player()->weaponMultiHandler->aimHelper->isFindingTarget);
    EXPECT_EQ(player()->specialAttackController->mainAttackDef(), &endAttack);
    EXPECT_EQ(zone->core.get(), controller);
    EXPECT_TRUE(zone->endGame->activeSelf());
    ASSERT_EQ(zone->rewards.size(), 2u);
    // A copy taken before the second ReachEnd. It shows that the list does not change, and its
    // references are used at the end to see that the rewards are gone.
    const std::vector<engine::Ref<EndGameReward>> rewards = zone->rewards;

    controller->ReachEnd();
    EXPECT_EQ(State(), &controller->GS_END_LEVEL);
    EXPECT_EQ(zone->rewards, rewards);  // not laid out again

    player()->specialAttackController->Attack(1.f, 1.f, &endAttack);
    EXPECT_TRUE(player()->isWin);
    // The character is marked as winner as soon as the attack starts, but the state follows later:
    // it is still GS_END_LEVEL after 60 frames and GS_WON at the latest after 65.
    Tick(60);
    EXPECT_EQ(State(), &controller->GS_END_LEVEL);
    Tick(5);
    EXPECT_EQ(State(), &controller->GS_WON);
    Tick();
    for (const auto& r : rewards) EXPECT_FALSE(r);  // expired
    EXPECT_EQ(events, (Journal{"onWarmup", "onGameStarted", "onGameWon"}));
}

TEST_F(CoreControllerTest, EndZoneClearingTakesAtMostTheQueryBuffer) {
    flags->Set({ABFeatures::FEAT_END_GAME});
    // 300 enemies exceed the 256 that one clearing can take. The spacing of 0.01 packs them
    // closely, so that the limit decides how many go and not their distance: 300 - 256 leaves 44.
    ForceLevel({MakeSection("Crowd", {.nearEnemies = 300, .farEnemies = 0, .spacing = 0.01f})});
    Warmup(0);
    controller->Go();
    Tick();
    WinZone* zone = OpenEndZone();
    Tick();
    // Confirms the starting number; without it, 44 at the end could also come from a smaller
    // crowd.
    ASSERT_EQ(Enemies().size(), 300u);

    player()->winHandler->DidReachEnd(zone);
    Tick();
    EXPECT_EQ(Enemies().size(), 44u);  // 256 were found and removed
}

TEST_F(CoreControllerTest, RespawnRunsTheStartStepsAgain) {
    // The flag makes level 0 play the tutorial section, so the start steps include a tutorial
    // setup that can be counted.
    flags->Set({ABFeatures::FEAT_TUTORIAL});
    Warmup(0);
    controller->Go();
    Section* section = controller->CurrentSection();
    auto* tutorial = section->GetComponent<TutorialHandler>();
    auto* boss = section->gameObject()->GetComponentInChildren<BossSpawnAI>();
    auto* split = section->gameObject()->GetComponentInChildren<AISplitOnDeath>();
    ASSERT_NE(tutorial, nullptr);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(tutorial->setupCount(), 1);
    EXPECT_EQ(tutorial->core(), controller);
    EXPECT_EQ(boss->currentPlayer.get(), player());
    EXPECT_EQ(boss->coreController.get(), controller);
    EXPECT_EQ(boss->runtimeSpawnCooldown, 3.f);
    EXPECT_EQ(split->coreController.get(), controller);

    // Undoes by hand what the start steps have set, so that every check after Respawn proves a
    // step has run again. The spawn cooldown, for example, goes from 3 to 0.5 here and must be
    // back at 3.
    boss->runtimeSpawnCooldown = 0.5f;
    player()->specialAttackController->started = false;
    AIManager::Instance()->CanUpdate = false;
    for (AI* ai : Enemies()) ai->CanMove = false;
    player()->deathHandler->DieNow();
    ASSERT_EQ(State(), &controller->GS_GAME_OVER);

    // The listener samples the moment of onRevive: the character is already alive, but the state
    // is still GS_GAME_OVER. Code that listens to this event must not assume that play has
    // resumed.
    bool revivedWhenTold = false;
    bool stillOverWhenTold = false;
    controller->onRevive.AddListener([&] {
        revivedWhenTold = !player()->deathHandler->Dead();
        stillOverWhenTold = State() == &controller->GS_GAME_OVER;
    });
    controller->Respawn();
    EXPECT_TRUE(revivedWhenTold);
    EXPECT_TRUE(stillOverWhenTold);
    EXPECT_EQ(State(), &controller->GS_STARTED);
    EXPECT_TRUE(controller->RespawnDone());
    EXPECT_EQ(tutorial->setupCount(), 2);
    EXPECT_EQ(boss->runtimeSpawnCooldown, 3.f);
    EXPECT_TRUE(player()->specialAttackController->started);
    EXPECT_TRUE(AIManager::Instance()->CanUpdate);
    for (AI* ai : Enemies()) EXPECT_TRUE(ai->CanMove);
    EXPECT_EQ(InfoLines({"Enter Game"}).size(), 2u);

    // The mark of a used respawn belongs to one level, and the next warm-up clears it.
    Warmup(0);
    EXPECT_FALSE(controller->RespawnDone());
}

// --- kills and score -----------------------------------------------------------------------------------

TEST_F(CoreControllerTest, KillsScoreAndHardDestroysAreCountedApart) {
    // Two locked zones per section, so clearing the level has to open two end zones and not just
    // one.
    UseSections({.lockedZones = 2});
    // One onScore call. Calls are stored in order and checked afterwards, so that the number of
    // calls, their sources and their types can all be compared.
    struct Scored {
        std::int32_t inc;
        engine::Transform* source;
        ScoreType type;
    };
    std::vector<Scored> scored;
    controller->onScore.AddListener([&](std::int32_t inc, engine::Transform* source, ScoreType type) {
        scored.push_back({inc, source, type});
    });
    Warmup(0);
    controller->Go();
    EXPECT_EQ(controller->AiToKillLevel(), 5);

    const std::vector<AI*> near = EnemiesOf("Near");
    const std::vector<AI*> far = EnemiesOf("Far");
    near[0]->damageable->TakeDamages(1, nullptr, false);
    near[1]->damageable->TakeDamages(1, nullptr, false);
    // Removed by force, this enemy gives neither score nor kill: three are gone but only two are
    // counted. The total to kill is not lowered for it.
    far[0]->damageable->ForceDestroy(true);
    EXPECT_EQ(controller->Score(), 2);
    EXPECT_EQ(controller->AiKilledLevel(), 2);
    ASSERT_EQ(scored.size(), 2u);
    EXPECT_EQ(scored[0].inc, 1);
    EXPECT_EQ(scored[0].source, near[0]->transform());
    EXPECT_EQ(scored[1].source, near[1]->transform());
    EXPECT_EQ(scored[1].type, ScoreType::DEFAULT_SCORE);

    // An enemy called in during play counts once registered.
    AI* called =
        PoolsManager::InstantiateTemplate(def.aiTemplate.get(), controller->CurrentSection()->transform(),
                                          {0.f, 0.f, 20.f}, engine::Quat::identity, true);
    // The pooled copy is set up before it is registered. Registration adds it to the total, which
    // goes from 5 to 6, and lets its death count as a kill.
    called->Setup();
    controller->RegisterAiToKill(called);
    EXPECT_EQ(controller->AiToKillLevel(), 6);
    called->damageable->TakeDamages(1, nullptr, false);
    EXPECT_EQ(controller->AiKilledLevel(), 3);
    EXPECT_EQ(controller->Score(), 3);

    // Five enemies plus one called in, minus three killed and one destroyed, leaves two. The end
    // zones must stay shut even though frames pass.
    Tick(2);
    EXPECT_TRUE(EndZones().empty());  // two enemies are left
    // TryWin does nothing while enemies are left; the same call wins once the level is cleared.
    controller->TryWin();
    EXPECT_EQ(State(), &controller->GS_STARTED);
    KillAll();
    Tick(2);
    EXPECT_EQ(EndZones().size(), 2u);
    EXPECT_TRUE(controller->hasNotifiedLevelCleared);
    Tick(5);
    EXPECT_EQ(EndZones().size(), 2u);  // opened once
    // Kills end at 5 of 6 because of the enemy destroyed by force. A cleared level therefore
    // cannot be recognised by kills being equal to the total, and winning must still work here.
    EXPECT_EQ(controller->AiKilledLevel(), 5);
    EXPECT_EQ(controller->AiToKillLevel(), 6);
    controller->TryWin();
    EXPECT_EQ(State(), &controller->GS_WON);
}

TEST_F(CoreControllerTest, PooledEnemyKilledAndReusedBooksOneKillPerLife) {
    // Runs on across both levels, while the controller's kill count starts again at each warm-up.
    // That is why the two differ further down.
    int kills = 0;
    controller->onScore.AddListener([&](std::int32_t, engine::Transform*, ScoreType) { ++kills; });
    Warmup(0);
    controller->Go();
    AI* first = EnemiesOf("Near").front();
    first->damageable->TakeDamages(1, nullptr, false);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(first->gameObject()->activeSelf()) << "back in its pool";

    // The next level takes the longest-parked copy first: the one killed above.
    Warmup(0);
    controller->Go();
    // Makes sure that the very same object came back from the pool; with another one the check for
    // double booking would prove nothing.
    ASSERT_EQ(EnemiesOf("Near").front(), first);
    // If something from the enemy's first life still listened to its death, this one kill would be
    // booked twice and kills would be 3.
    first->damageable->TakeDamages(1, nullptr, false);
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(controller->AiKilledLevel(), 1);
    EXPECT_EQ(controller->AiToKillLevel(), 5);

    // Reused within the level (a call-in), it is counted by its new registration only.
    AI* second = EnemiesOf("Near").back();
    second->damageable->TakeDamages(1, nullptr, false);
    AI* called =
        PoolsManager::InstantiateTemplate(def.aiTemplate.get(), controller->CurrentSection()->transform(),
                                          engine::Vec3::zero, engine::Quat::identity, true);
    // Either enemy will do: both have died in this level, so whichever the pool returns is a
    // reused one.
    ASSERT_TRUE(called == first || called == second);
    called->Setup();
    controller->RegisterAiToKill(called);
    called->damageable->TakeDamages(1, nullptr, false);
    // One kill in the first level and three in the second. The controller reports only those
    // three, out of 5 enemies plus 1 registered call-in.
    EXPECT_EQ(kills, 4);
    EXPECT_EQ(controller->AiKilledLevel(), 3);
    EXPECT_EQ(controller->AiToKillLevel(), 6);
    Tick();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "destroyed whereas not ready"));
}

// --- tutorial ------------------------------------------------------------------------------------------

struct TutorialCase {
    const char* name;
    bool flagOn;
    std::int64_t levelIdx;
    // The expected outcome, true only for the case that has both the flag and level 0.
    bool playsTutorial;
    // GoogleTest finds this function by argument lookup and uses it to print the parameter;
    // without it a failure would show the bytes of the struct.
    friend void PrintTo(const TutorialCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter to a fixture that is not parameterised itself, so TEST_P
// can use all helpers of CoreControllerTest.
class TutorialTest : public CoreControllerTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialTest, TutorialSectionOnlyOnTheFirstLevelWithTheFlag) {
    // Generated sections carry a tutorial too: only the flag and the first level make it run.
    UseSections({.tutorial = true});
    if (GetParam().flagOn) flags->Set({ABFeatures::FEAT_TUTORIAL});
    Warmup(GetParam().levelIdx);
    controller->Go();

    const std::string expected =
        GetParam().playsTutorial ? "Tuto" : controller->CurrentLevelTemplates()[0]->gameObject()->name;
    EXPECT_EQ(controller->CurrentSection()->gameObject()->name, expected);
    // Every generated section has the handler too, so finding the component is not enough. The
    // setup count tells whether the tutorial really ran: 1 when it is played, otherwise 0.
    EXPECT_EQ(controller->CurrentSection()->GetComponent<TutorialHandler>()->setupCount(),
              GetParam().playsTutorial ? 1 : 0);
}

// The lambda makes the name field part of the test name. GoogleTest accepts only letters, digits
// and underscores there, and names must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Cases, TutorialTest,
                         ::testing::Values(TutorialCase{"FirstLevelWithFlag", true, 0, true},
                                           TutorialCase{"SecondLevelWithFlag", true, 1, false},
                                           TutorialCase{"FirstLevelWithoutFlag", false, 0, false}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- catches -------------------------------------------------------------------------------------------

class CatchTest : public CoreControllerTest {
protected:
    // The object is inactive while the component is added, so the component is attached before the
    // object goes live. The type is written after activation, so callbacks run by SetActive cannot
    // see it yet. The pickup also has to enter allPickup, because the tests check that a catch
    // removes it from that list.
    template <class T = Pickup>
    T* DropPickup(PickupType type) {
        engine::GameObject* go = world.CreateGameObject("Pickup", Dynamic());
        go->SetActive(false);
        T* p = go->AddComponent<T>();
        go->SetActive(true);
        p->type = type;
        pickups->allPickup.emplace_back(p);
        return p;
    }
};

TEST_F(CatchTest, CoinIsBookedOnTheLevelCounter) {
    Warmup(0);
    controller->Go();
    std::vector<std::pair<std::int32_t, engine::Transform*>> booked;
    controller->currenciesController.onWinCurrencies.AddListener(
        [&](std::int32_t n, engine::Transform* t) { booked.emplace_back(n, t); });

    Pickup* coin = DropPickup(PickupType::PT_COIN);
    player()->pickupCatcher->Catch(coin);
    EXPECT_EQ(controller->currenciesController.CurrenciesWon(), 1);
    // The amount comes with the transform of the coin itself, so a listener can tell where the
    // currency was won.
    EXPECT_EQ(booked, (std::vector<std::pair<std::int32_t, engine::Transform*>>{{1, coin->transform()}}));
    EXPECT_TRUE(pickups->allPickup.empty());

    // The counter belongs to the level: the next warm-up sets it back to 0.
    Warmup(0);
    EXPECT_EQ(controller->currenciesController.CurrenciesWon(), 0);
}

TEST_F(CatchTest, DroppedSpecialWeaponWaitsInABoxAtTheCharacter) {
    Warmup(0);
    controller->Go();
    WeaponMultiHandler* weapons = player()->weaponMultiHandler.get();
    // Slots fill in order of adding, so W2 is slot 0 and W3 slot 1. Selecting slot 0 makes W2,
    // with its 4 rounds, the weapon to be dropped.
    weapons->AddSpecialWeapon(&w2, 4);
    weapons->AddSpecialWeapon(&w3, 3);
    weapons->SelectWeapon(0, false);

    controller->DropSpecialWeapon();
    EXPECT_EQ(Slots(), (std::vector<Slot>{{"W3", 3}}));
    const std::vector<WeaponBox*> boxes = LevelObjects<WeaponBox>();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Slot(boxes[0]->weaponDef->name, boxes[0]->Ammunitions()), Slot("W2", 4));
    EXPECT_EQ(boxes[0]->transform()->position(), player()->transform()->position());
    // The box lies exactly at the character, who would otherwise pick it up again at once. It
    // stays locked, with the character noted as its catcher.
    EXPECT_FALSE(boxes[0]->canBeCatched);
    EXPECT_EQ(boxes[0]->catcher.get(), player()->transform());

    controller->DropSpecialWeapon();  // the base weapon is selected now: nothing to drop
    EXPECT_EQ(LevelObjects<WeaponBox>().size(), 1u);
    EXPECT_EQ(Slots(), (std::vector<Slot>{{"W3", 3}}));
}

struct BuffCase {
    const char* name;
    bool withBuffPickup;
    friend void PrintTo(const BuffCase& c, std::ostream* os) { *os << c.name; }
};

class BuffCatchTest : public CatchTest, public ::testing::WithParamInterface<BuffCase> {};

TEST_P(BuffCatchTest, BuffStartsOnlyFromABuffPickup) {
    Warmup(0);
    controller->Go();
    Pickup* p = nullptr;
    // Both pickups have the type PT_BUFF and differ only in their class, so the result depends on
    // the component and not on the type.
    if (GetParam().withBuffPickup) {
        auto* bp = DropPickup<BuffPickup>(PickupType::PT_BUFF);
        bp->buff = &buff;
        p = bp;
    } else {
        p = DropPickup(PickupType::PT_BUFF);
    }
    player()->pickupCatcher->Catch(p);

    const auto& pending = player()->buffsHandler->PendingData()->pendingBuffs;
    EXPECT_EQ(pending.size(), GetParam().withBuffPickup ? 1u : 0u);
    // In the other case the list is empty and reading element 0 would be undefined, hence the
    // guard.
    if (!pending.empty()) {
        EXPECT_EQ(pending[0].buff.get(), &buff);
    }
    // The error must appear in the case without the component and must be absent in the other, so
    // one comparison covers both.
    EXPECT_EQ(log.Contains(LogLevel::Error, "Pickup with PT_BUFF type without script BuffPickup"),
              !GetParam().withBuffPickup);
    // The pickup is used up in both cases, even when it started no buff.
    EXPECT_TRUE(pickups->allPickup.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BuffCatchTest,
                         ::testing::Values(BuffCase{"WithBuffPickup", true},
                                           BuffCase{"WithoutBuffPickup", false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct BoxCatchCase {
    const char* name;
    // Pointers to members, because the cases are described without any fixture object at hand. The
    // test applies them to its own instance with this->*, so each run uses its own weapons.
    std::vector<std::pair<WeaponDef CoreScene::*, std::int32_t>> carried;
    // Index of the selected slot before the catch; -1 stands for the base weapon.
    std::int32_t selected;
    std::vector<Slot> after;
    // The weapon and rounds expected in the box that comes back; nullopt means that no box may
    // appear.
    std::optional<Slot> dropped;
    friend void PrintTo(const BoxCatchCase& c, std::ostream* os) { *os << c.name; }
};

class WeaponBoxCatchTest : public CatchTest, public ::testing::WithParamInterface<BoxCatchCase> {};

TEST_P(WeaponBoxCatchTest, CaughtWeaponIsAddedAndTheCarriedOneComesBackAsABox) {
    const BoxCatchCase& p = GetParam();
    flags->Set({ABFeatures::FEAT_WEAPONS});
    UseSections({.boxSpawners = 1});
    controller->unlockedWeaponsDef = {&w1};  // one box holding W1 with its 5 rounds
    Warmup(0);
    controller->Go();
    WeaponMultiHandler* weapons = player()->weaponMultiHandler.get();
    // Adding comes before selecting, since the selected index refers to the slots created here.
    for (const auto& [weapon, ammo] : p.carried) weapons->AddSpecialWeapon(&(this->*weapon), ammo);
    weapons->SelectWeapon(p.selected, false);

    ASSERT_EQ(controller->GetWeaponBoxes().size(), 1u);
    WeaponBox* box = controller->GetWeaponBoxes()[0].get();
    // Copied before the catch, because the caught box leaves the level and the swapped one must
    // appear at the same place.
    const engine::Vector3 boxPosition = box->transform()->position();
    player()->pickupCatcher->Catch(box);

    EXPECT_EQ(Slots(), p.after);
    EXPECT_TRUE(controller->GetWeaponBoxes().empty());
    EXPECT_EQ(LevelObjects<Pelk::Toolkit::FX>().size(), 1u);
    // The carried weapon does not return at once: 25 frames after the catch there is still no box,
    // and after 30 it must be there.
    Tick(25);
    EXPECT_TRUE(controller->GetWeaponBoxes().empty());
    Tick(5);
    if (!p.dropped) {
        EXPECT_TRUE(controller->GetWeaponBoxes().empty());
        return;
    }
    ASSERT_EQ(controller->GetWeaponBoxes().size(), 1u);
    WeaponBox* swapped = controller->GetWeaponBoxes()[0].get();
    EXPECT_EQ(Slot(swapped->weaponDef->name, swapped->Ammunitions()), *p.dropped);
    EXPECT_EQ(swapped->transform()->position(), boxPosition);
    // The returned box hangs under the level container and not under the spawner that held the
    // first one.
    EXPECT_EQ(swapped->transform()->parent(), Dynamic());
    EXPECT_FALSE(swapped->canBeCatched);  // the character stands next to it
    Tick(3);
    EXPECT_FALSE(swapped->canBeCatched);
    // Moving 4.5 units away unlocks the box on the next frame. Until then it stays locked however
    // long the character waits; otherwise the two weapons would be swapped back and forth on the
    // spot.
    player()->transform()->SetPosition(boxPosition + engine::Vector3(0.f, 0.f, -4.5f));
    Tick();
    EXPECT_TRUE(swapped->canBeCatched);
}

// W1 comes with 5 rounds. Carrying W1 with 2 gives 2 + 5 = 7 in the same slot and no box. Any
// other carried weapon is swapped: the selected slot leaves, or slot 0 when the base weapon is
// selected, and W1 joins at the end. With W2 and W3 carried and slot 1 selected, W3 goes and W2,
// W1 remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponBoxCatchTest,
    ::testing::Values(
        BoxCatchCase{"NoSpecialWeaponOnlyAdds", {}, -1, {{"W1", 5}}, std::nullopt},
        BoxCatchCase{"SameWeaponAddsAmmunition", {{&CoreScene::w1, 2}}, 0, {{"W1", 7}}, std::nullopt},
        BoxCatchCase{"OtherWeaponIsSwapped", {{&CoreScene::w2, 9}}, 0, {{"W1", 5}}, Slot{"W2", 9}},
        BoxCatchCase{"SelectedSlotIsDropped",
                     {{&CoreScene::w2, 9}, {&CoreScene::w3, 8}},
                     1,
                     {{"W2", 9}, {"W1", 5}},
                     Slot{"W3", 8}},
        BoxCatchCase{"BaseSelectedDropsTheFirstSlot",
                     {{&CoreScene::w2, 9}, {&CoreScene::w3, 8}},
                     -1,
                     {{"W3", 8}, {"W1", 5}},
                     Slot{"W2", 9}}),
    [](const auto& p) { return std::string(p.param.name); });

// --- weapon-box placement ------------------------------------------------------------------------------

struct PlacementCase {
    const char* name;
    std::vector<std::string_view> flagsOn;
    // The cases use just 0 and 1, so no draw decides how many boxes appear and the expected count
    // is exact for every seed.
    float chance;
    std::int32_t max;
    int spawners;
    std::vector<WeaponDef CoreScene::*> unlocked;
    // A null member pointer means that there is no reward weapon.
    WeaponDef CoreScene::*lastReward;
    std::size_t boxes;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PlacementTest : public CoreControllerTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementTest, BoxesFollowChanceMaximumAndRewardWithoutRepeats) {
    const PlacementCase& p = GetParam();
    flags->Set(p.flagsOn);
    // A forced level draws no random number, so the placement of boxes is the first use of the
    // level's generator. The replay further down relies on this.
    ForceLevel({MakeSection("Boxes", {.boxSpawners = p.spawners})});
    def.chanceToSpawnWeaponBox = p.chance;
    def.weaponBoxMaxSpawnInLevel = p.max;
    controller->unlockedWeaponsDef.clear();
    for (auto weapon : p.unlocked) controller->unlockedWeaponsDef.emplace_back(&(this->*weapon));
    // The null test has to come first, as applying a null member pointer is undefined.
    WeaponDef* reward = p.lastReward ? &(this->*p.lastReward) : nullptr;
    controller->lastRewardWeaponDef = reward;

    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(fmt::format("seed {}", seed));
        // Warming up the same index keeps the current seed, so writing it here chooses the layout.
        // Eight seeds give varied shuffles while the expected count stays the same.
        controller->currentLevelSeed = seed;
        Warmup(0);
        const auto& boxes = controller->GetWeaponBoxes();
        ASSERT_EQ(boxes.size(), p.boxes);
        // The controller's list and the boxes in the section must agree; a box left over in the
        // list from the previous seed would show here.
        EXPECT_EQ(controller->CurrentSection()->gameObject()->GetComponentsInChildren<WeaponBox>().size(),
                  p.boxes);
        std::set<const WeaponDef*> weapons;
        for (const auto& box : boxes) {
            weapons.insert(box->weaponDef.get());
            EXPECT_EQ(box->Ammunitions(), box->weaponDef->spawnAmmunitions);
            EXPECT_NE(box->transform()->parent()->gameObject()->GetComponent<WeaponBoxSpawner>(), nullptr);
        }
        EXPECT_EQ(weapons.size(), boxes.size());  // never the same weapon twice

        if (reward && p.boxes > 0) {
            // The level takes no random number before the spawners are shuffled.
            std::vector<int> order(static_cast<std::size_t>(p.spawners));
            // The replay must shuffle a list as long as the number of spawners, in their original
            // order and with the same seed. If {0, 1, 2, 3} becomes {2, 0, 3, 1}, the reward must
            // hang under "Box2", because it takes the first spawner of the shuffled order.
            std::iota(order.begin(), order.end(), 0);
            RandomGenerator random(seed);
            Pelk::Toolkit::RandomExtensions::Shuffle(random, order);
            const auto it = std::find_if(
                boxes.begin(), boxes.end(),
                [reward](const engine::Ref<WeaponBox>& b) { return b->weaponDef.get() == reward; });
            // An ASSERT, because the next line dereferences the iterator.
            ASSERT_NE(it, boxes.end());
            EXPECT_EQ((*it)->transform()->parent()->gameObject()->name, "Box" + std::to_string(order[0]));
        }
        // Lets a frame pass before the next seed rebuilds the level.
        Tick();
    }
}

// Flag set of the cases that test placement itself; the two cases that switch boxes off through
// flags bring their own.
const std::vector<std::string_view> kWeapons{ABFeatures::FEAT_WEAPONS};

// At chance 1 without a reward, the count is the smallest of spawners, maximum and unlocked
// weapons: 4, 2 and 3 give 2. A reward outside the unlocked list adds to them, 1 + 2 = 3, while
// one inside it is placed once, giving 2 for two weapons. At chance 0 the reward still gets its
// box. With no unlocked weapon, without the weapons flag or with the all-weapons flag, even the
// reward stays out.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(PlacementCase{"ChanceZeroPlacesOnlyTheReward",
                                    kWeapons,
                                    0.f,
                                    5,
                                    4,
                                    {&CoreScene::w1, &CoreScene::w2, &CoreScene::w3},
                                    &CoreScene::w1,
                                    1},
                      PlacementCase{"ChanceZeroWithoutReward",
                                    kWeapons,
                                    0.f,
                                    5,
                                    4,
                                    {&CoreScene::w1, &CoreScene::w2, &CoreScene::w3},
                                    nullptr,
                                    0},
                      PlacementCase{"ChanceOneUntilTheWeaponsRunOut",
                                    kWeapons,
                                    1.f,
                                    5,
                                    4,
                                    {&CoreScene::w1, &CoreScene::w2},
                                    nullptr,
                                    2},
                      PlacementCase{"ChanceOneUntilTheMaximum",
                                    kWeapons,
                                    1.f,
                                    2,
                                    4,
                                    {&CoreScene::w1, &CoreScene::w2, &CoreScene::w3},
                                    nullptr,
                                    2},
                      PlacementCase{"ChanceOneUntilTheSpawnersRunOut",
                                    kWeapons,
                                    1.f,
                                    5,
                                    2,
                                    {&CoreScene::w1, &CoreScene::w2, &CoreScene::w3},
                                    nullptr,
                                    2},
                      PlacementCase{"RewardNotUnlockedComesOnTop",
                                    kWeapons,
                                    1.f,
                                    5,
                                    4,
                                    {&CoreScene::w1, &CoreScene::w2},
                                    &CoreScene::w3,
                                    3},
                      PlacementCase{"RewardAmongUnlockedIsNotRepeated",
                                    kWeapons,
                                    1.f,
                                    5,
                                    4,
                                    {&CoreScene::w1, &CoreScene::w2},
                                    &CoreScene::w1,
                                    2},
                      PlacementCase{"NoUnlockedWeaponNoBoxAtAll", kWeapons, 1.f, 5, 4, {}, &CoreScene::w1, 0},
                      PlacementCase{"WeaponsFlagOff", {}, 1.f, 5, 4, {&CoreScene::w1}, &CoreScene::w3, 0},
                      PlacementCase{"AllWeaponsChoiceInGame",
                                    {ABFeatures::FEAT_WEAPONS, ABFeatures::FEAT_ALL_WEAPONS_CHOICE_IN_GAME},
                                    1.f,
                                    5,
                                    4,
                                    {&CoreScene::w1},
                                    &CoreScene::w3,
                                    0}),
    [](const auto& p) { return std::string(p.param.name); });

// --- loadout, pet and debug switches -------------------------------------------------------------------

struct LoadoutCase {
    const char* name;
    bool allWeaponsChoice;
    WeaponDef CoreScene::*debugWeapon;
    // The weapon and rounds carried over from the previous character; nullopt when there is none,
    // and -1 rounds for unlimited.
    std::optional<std::pair<WeaponDef CoreScene::*, std::int32_t>> lastWeapon;
    // Used twice: as the index handed to the controller and as the index the new character must
    // end up with.
    std::int32_t selected;
    std::vector<Slot> slots;
    friend void PrintTo(const LoadoutCase& c, std::ostream* os) { *os << c.name; }
};

class LoadoutTest : public CoreControllerTest, public ::testing::WithParamInterface<LoadoutCase> {};

TEST_P(LoadoutTest, NewCharacterGetsTheLoadout) {
    const LoadoutCase& p = GetParam();
    if (p.allWeaponsChoice) flags->Set({ABFeatures::FEAT_ALL_WEAPONS_CHOICE_IN_GAME});
    // The loadout is given to the character that Warmup creates, so everything here has to be set
    // before that call.
    controller->SetUnlockedWeaponsDef(&baseWeapon, {&w2, &w3}, nullptr);
    if (p.debugWeapon) controller->debugSpecialWeapon = &(this->*p.debugWeapon);
    if (p.lastWeapon)
        controller->lastWeapon = WeaponSlot{&(this->*p.lastWeapon->first), p.lastWeapon->second};
    controller->lastSelectedWeaponIndex = p.selected;
    Warmup(0);

    EXPECT_EQ(Slots(), p.slots);
    EXPECT_EQ(player()->weaponMultiHandler->selectedSpecialWeaponIndex(), p.selected);
    EXPECT_EQ(player()->weaponMultiHandler->GetBaseWeapon().weaponDef.get(), &baseWeapon);
    // The debug weapon serves one character and is cleared by the warm-up, whereas the last weapon
    // is still there afterwards.
    EXPECT_FALSE(controller->debugSpecialWeapon);
    EXPECT_EQ(controller->lastWeapon.has_value(), p.lastWeapon.has_value());
}

// A last weapon with 3 or even 0 rounds is handed over, an unlimited one is not. With all weapons
// to choose from, the unlocked W2 and W3 come first without limit and a limited W1 follows as the
// third slot. A debug weapon outranks both rules and is then the only special weapon, here W3 with
// 7 rounds.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadoutTest,
    ::testing::Values(
        LoadoutCase{"LastWeaponIsCarried", false, nullptr, {{&CoreScene::w1, 3}}, -1, {{"W1", 3}}},
        LoadoutCase{"UnlimitedLastWeaponIsNotGiven", false, nullptr, {{&CoreScene::w1, -1}}, -1, {}},
        LoadoutCase{"LastWeaponWithoutAmmunition", false, nullptr, {{&CoreScene::w1, 0}}, 0, {{"W1", 0}}},
        LoadoutCase{"NoLastWeapon", false, nullptr, std::nullopt, -1, {}},
        LoadoutCase{"DebugWeaponAloneOnce", false, &CoreScene::w3, {{&CoreScene::w1, 3}}, 0, {{"W3", 7}}},
        LoadoutCase{
            "AllWeaponsChoice", true, nullptr, {{&CoreScene::w1, 3}}, 0, {{"W2", -1}, {"W3", -1}, {"W1", 3}}},
        LoadoutCase{"AllWeaponsChoiceUnlimitedLast",
                    true,
                    nullptr,
                    {{&CoreScene::w1, -1}},
                    1,
                    {{"W2", -1}, {"W3", -1}}},
        LoadoutCase{"DebugWeaponBeforeAllWeaponsChoice",
                    true,
                    &CoreScene::w3,
                    {{&CoreScene::w1, 3}},
                    0,
                    {{"W3", 7}}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(CoreControllerTest, FirstCharacterStartsOnTheFirstSlot) {
    // Nothing handed over yet: the all-weapons cohort starts on its first unlocked weapon.
    flags->Set({ABFeatures::FEAT_ALL_WEAPONS_CHOICE_IN_GAME});
    controller->SetUnlockedWeaponsDef(&baseWeapon, {&w2, &w3}, nullptr);
    Warmup(0);
    WeaponMultiHandler& weapons = *player()->weaponMultiHandler;
    EXPECT_EQ(weapons.selectedSpecialWeaponIndex(), 0);
    EXPECT_EQ(weapons.CurrentWeaponSlot().weaponDef.get(), &w2);
    // Without special weapons the same slot falls back to the base weapon.
    flags->Set({});
    Warmup(1);
    // Slot 0 does not exist without special weapons, so the index becomes -1, which stands for the
    // base weapon, instead of pointing past the end of the list.
    EXPECT_EQ(player()->weaponMultiHandler->selectedSpecialWeaponIndex(), -1);
    EXPECT_EQ(player()->weaponMultiHandler->CurrentWeaponSlot().weaponDef.get(), &baseWeapon);
}

TEST_F(CoreControllerTest, CharacterIsWiredToTheLevel) {
    Warmup(0);
    EXPECT_EQ(player()->specialAttackController->mainAttackDef(), &attack);
    EXPECT_EQ(pickups->catcher(), player()->pickupCatcher.get());
    // Compared by address: the pickups share the controller's generator and do not hold a copy.
    // Any number they draw therefore also moves the sequence from which later level seeds are
    // taken.
    EXPECT_EQ(pickups->random(), &controller->globalRandom);
    // Unlike the loadout, the special attack reaches the existing character at once, without
    // another warm-up.
    controller->SetSpecialAttack(&endAttack);
    EXPECT_EQ(player()->specialAttackController->mainAttackDef(), &endAttack);

    controller->Go();
    // Shows that the death of the character is connected to the controller, as nothing here calls
    // GameOver directly.
    player()->deathHandler->DieNow();
    EXPECT_EQ(State(), &controller->GS_GAME_OVER);
}

TEST_F(CoreControllerTest, PreviousPetIsRemovedEvenWithoutAPetDefinition) {
    controller->SetPet(&petDef);
    Warmup(0);
    Pet* pet = controller->CurrentPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->target.get(), player());
    EXPECT_EQ(pet->transform()->parent(), Dynamic());
    // The pet starts behind the character: for a distance of 2 and a forward of (0, 0, 1) it
    // stands 2 units back along z.
    EXPECT_EQ(pet->transform()->position(),
              kStart - player()->transform()->forward() * def.pets.teleportDist);

    // Kept out of the level container, the pet is not removed with it.
    const engine::Ref<Pet> old = pet;
    pet->transform()->SetParent(&root->transform());
    // With no pet to create, the warm-up still has to remove the old one. The Tick gives the
    // removal a frame to complete before the reference is tested.
    controller->SetPet(nullptr);
    Warmup(0);
    Tick();
    EXPECT_EQ(controller->CurrentPet(), nullptr);
    EXPECT_FALSE(old);

    // A definition without a template is accepted like no definition at all: warm-up goes through
    // and there is no pet.
    PetDef noTemplate;
    controller->SetPet(&noTemplate);
    Warmup(0);
    EXPECT_EQ(controller->CurrentPet(), nullptr);
}

TEST_F(CoreControllerTest, DebugSwitchesReachEveryNewCharacter) {
    // The templates get values that differ from the defaults on purpose. Reading 1 and -1 on the
    // new character then proves that warm-up writes the switches even when they were never
    // touched.
    baseWeaponTemplate->fireRate = 3.f;
    playerTemplate->GetComponent<DeathHandler>()->protectUntil = 5.f;
    Warmup(0);
    EXPECT_EQ(HeldWeapon()->fireRate, 1.f);  // the default rate is applied too
    EXPECT_EQ(player()->deathHandler->protectUntil, -1.f);
    EXPECT_FALSE(player()->specialAttackController->ForceAtMax);

    controller->SetDebugFireRate(2.f);
    controller->SetGodMode(true);
    controller->SetFireModeMax(true);
    // Back to 1, so that the 2 read below can only come from the debug switch.
    baseWeaponTemplate->fireRate = 1.f;
    Warmup(0);
    EXPECT_EQ(HeldWeapon()->fireRate, 2.f);
    // Protection that lasts until FLT_MAX does not run out in practice, so DieNow leaves the game
    // in GS_STARTED.
    EXPECT_EQ(player()->deathHandler->protectUntil, FLT_MAX);
    EXPECT_TRUE(player()->specialAttackController->ForceAtMax);
    controller->Go();
    player()->deathHandler->DieNow();
    EXPECT_EQ(State(), &controller->GS_STARTED);

    // Turning god mode off acts on the living character immediately, and the other two switches
    // keep their values.
    controller->SetGodMode(false);
    EXPECT_EQ(player()->deathHandler->protectUntil, -1.f);
    EXPECT_FLOAT_EQ(controller->DebugFireRate(), 2.f);
    EXPECT_FALSE(controller->DebugGodMode());
    EXPECT_TRUE(controller->DebugFireModeMax());
}

// --- the section chain ---------------------------------------------------------------------------------

class SectionChainTest : public CoreControllerTest {
protected:
    // Every chain test starts in play on the first of two sections. Listening begins after Go, so
    // the journal holds only what the section change causes.
    void SetUp() override {
        ForceLevel({sections[0], sections[1]});
        Warmup(0);
        controller->Go();
        ListenToEvents();
    }
    // Enters the ending state directly, so the tests need not clear the section first.
    void EndSection() { controller->GameStateMachine.SetState(&controller->GS_SECTION_ENDING); }
};

TEST_F(SectionChainTest, EndingLastsStrictlyMoreThanItsDurationThenTheNextSectionComes) {
    // With a duration of 0 and the clock stopped, the elapsed time equals the duration. The state
    // must hold there, since it ends only when more time has passed than the duration; as soon as
    // time runs again, one frame is enough.
    def.sectionEndingDuration = 0.f;
    def.sectionTransitionDuration = 0.1f;
    engine::Time::SetTimeScale(0.f);
    EndSection();
    Tick(3);  // the clock stands still: the state has lasted exactly its duration
    EXPECT_EQ(State(), &controller->GS_SECTION_ENDING);
    EXPECT_EQ(controller->GetCurrentInputsListener(), nullptr);

    engine::Time::SetTimeScale(1.f);
    // Taken before the change, this reference shows afterwards that the first section was really
    // destroyed and not just replaced as the current one.
    const engine::Ref<Section> first = controller->CurrentSection();
    Tick();
    EXPECT_EQ(State(), &controller->GS_SECTION_TRANSTION);
    EXPECT_EQ(controller->CurrentSectionIndex(), 1);
    EXPECT_EQ(events, Journal{"onSectionChanged"});
    EXPECT_EQ(controller->CurrentSection()->gameObject()->name, "B");
    EXPECT_EQ(controller->CurrentSection()->transform()->parent(), Dynamic());
    EXPECT_FALSE(first);

    // The transition of 0.1 is still running after four more frames and is over at the latest
    // after seven.
    Tick(4);
    EXPECT_EQ(State(), &controller->GS_SECTION_TRANSTION);
    Tick(3);
    EXPECT_EQ(State(), &controller->GS_STARTED);
    // The second section goes through the start again, so "Enter Game" appears once per section.
    EXPECT_EQ(InfoLines({"Enter Game"}).size(), 2u);
}

TEST_F(SectionChainTest, TransitionPastTheLastSectionWins) {
    def.sectionEndingDuration = 0.f;
    def.sectionTransitionDuration = 0.f;
    EndSection();
    // Both durations are 0, so three frames are enough to pass through ending and transition into
    // the second section.
    Tick(3);
    ASSERT_EQ(State(), &controller->GS_STARTED);
    ASSERT_EQ(controller->CurrentSectionIndex(), 1);

    EndSection();
    Tick();
    EXPECT_EQ(State(), &controller->GS_WON);
    // The level has sections 0 and 1, so after the win the index is 2, one past the last. It must
    // not be used to look up a section in this state.
    EXPECT_EQ(controller->CurrentSectionIndex(), 2);
    // onSectionChanged is also raised for the step past the last section, just before the win.
    // Starting the second section does not raise onGameStarted again.
    EXPECT_EQ(events, (Journal{"onSectionChanged", "onSectionChanged", "onGameWon"}));
}

}  // namespace
