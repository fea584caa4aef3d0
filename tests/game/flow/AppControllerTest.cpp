/*
 * Drives the application through warm-up, play, win, game over, quit, restart, reset and a cohort
 * change, and checks what is saved and in which order listeners hear of it. Listen() turns events
 * into lines of one journal, Loadout() turns the character's weapons into text, and both are
 * compared with literal strings. Record() is the live record and Reloaded() the one read back from
 * the file, so the two can differ until something saves. A first Tick() prepares the level before
 * Play(); where Listen() is called after the setup, the setup's own events stay out of the
 * journal.
 */
#include "game/flow/AppController.h"

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/progression/BuffsController.h"
#include "game/progression/CustomizableController.h"
#include "game/progression/PendingBuffData.h"
#include "game/progression/PlayerSkinController.h"
#include "game/progression/SpecialAttacksController.h"
#include "game/progression/WeaponController.h"
#include "tests/game/support/AppSceneFixture.h"

namespace {

using namespace core_test;
using engine::LogLevel;

// A null definition becomes "none", so an absent reward or debug weapon still shows in the
// journal.
std::string Id(const CustomizableDef* def) { return def ? def->id() : "none"; }

/// "W1:-1 W2:4, selected W2": the character's special weapons and the one selected ("base" for none).
std::string Loadout(const Player* player) {
    const WeaponMultiHandler* weapons = player ? player->weaponMultiHandler.get() : nullptr;
    if (!weapons) return "no character";
    std::vector<std::string> slots;
    for (const WeaponSlot& slot : weapons->specialWeapons)
        slots.push_back(fmt::format("{}:{}", Id(slot.weaponDef.get()), slot.ammunitions));
    // No weapon at the selected index gives null, which is printed as "base". With no special
    // weapon at all the slot list is empty and the text starts with the comma, as in ", selected
    // base".
    const WeaponSlot* selected = weapons->GetSpecialWeapon(weapons->selectedSpecialWeaponIndex());
    return fmt::format("{}, selected {}", fmt::join(slots, " "),
                       selected ? Id(selected->weaponDef.get()) : "base");
}

class AppControllerTest : public AppScene {
protected:
    /// Notes the application's events and the core's warm-up (with the loadout it was handed) in `events`.
    /// The core's selected slot is set to 7 first, so that a warm-up it was left alone for shows.
    void Listen() {
        controller->lastSelectedWeaponIndex = 7;
        app->PlayerSkinController().onChanged.AddListener(
            [this] { events.push_back("skin " + Id(app->PlayerSkinController().GetSavedValue())); });
        app->PetController().onChanged.AddListener(
            [this] { events.push_back("pet " + Id(app->PetController().GetSavedValue())); });
        app->WeaponController().onChanged.AddListener(
            [this] { events.push_back("weapon " + Id(app->WeaponController().GetSavedValue())); });
        app->SpecialAttacksController().onChanged.AddListener(
            [this] { events.push_back("attack " + Id(app->SpecialAttacksController().GetSavedValue())); });
        // The debug weapon is read when the event is raised, so the line proves that a forced
        // weapon has reached the core by then, ahead of the warm-up.
        app->onGameExited.AddListener(
            [this] { events.push_back("exited, debug weapon " + Id(controller->debugSpecialWeapon.get())); });
        app->selectBaseCharacter.AddListener([this] { events.push_back("select base character"); });
        app->onCurrenciesChanged.AddListener([this] { events.push_back("currencies"); });
        app->onLevelChanged.AddListener([this] { events.push_back("level"); });
        app->onBestScoreChanged.AddListener([this] { events.push_back("best score"); });
        app->onCohortChanged.AddListener([this] { events.push_back("cohort"); });
        // The text is built inside the listener and so records the core's fields as they are at
        // the warm-up; reading them after the step could show later values.
        controller->onWarmup.AddListener([this] {
            std::vector<std::string> rest;
            for (const auto& w : controller->unlockedWeaponsDef) rest.push_back(Id(w.get()));
            const auto& carried = controller->lastWeapon;
            events.push_back(fmt::format(
                "warmup {}: base {}, rest [{}], reward {}, carried {}, selected {}",
                controller->CurrentLevelIdx(), Id(controller->baseWeapon.get()), fmt::join(rest, " "),
                Id(controller->lastRewardWeaponDef.get()),
                carried ? fmt::format("{}:{}", Id(carried->weaponDef.get()), carried->ammunitions) : "none",
                controller->lastSelectedWeaponIndex));
        });
    }
    /// Gives the character two special weapons, W2 with 4 rounds then W3 with 6: W3 (slot 1) is selected.
    /// The weapons would spend the ammunition counted here on the enemies in reach.
    void HoldFire() { player()->weaponMultiHandler->CanShoot = false; }
    void ArmWithTwoSpecials() {
        HoldFire();
        // The order of the two calls decides the result: W2 takes slot 0, whose weapon and rounds
        // are carried to the next level, while W3 in slot 1 gives the saved selected index 1.
        controller->AddWeapon(&w2, 4);
        controller->AddWeapon(&w3, 6);
    }
};

// --- quit-to-menu step
// --------------------------------------------------------------------------------------

struct QuitCase {
    const char* name;
    bool allWeaponsChoice;
    /// The character ends the won level with W2 (4 rounds) in its first slot and W3 selected.
    bool carrySpecial;
    /// W3 is the weapon controller's forced value.
    bool forced;
    Journal expected;
    // Loadout() of the character after the quit, to be told apart from the journal, which shows
    // what the core was handed.
    std::string character;
    // GoogleTest finds this overload through the argument's type and prints the case name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }
};

class AppQuitTest : public AppControllerTest, public ::testing::WithParamInterface<QuitCase> {};

// After level 0 is won (W1 unlocks at level 1 and is the last reward), the next quit-to-menu step hands the
// saved loadout over in order.
TEST_P(AppQuitTest, HandsTheSavedLoadoutToTheCoreInOrder) {
    const QuitCase& c = GetParam();
    if (c.allWeaponsChoice) {
        // The flags are set before the first Tick(), so the first warm-up already runs with them.
        flags->Set(
            {ABFeatures::FEAT_WEAPONS, ABFeatures::FEAT_BUFFS, ABFeatures::FEAT_ALL_WEAPONS_CHOICE_IN_GAME});
    }
    Tick();
    Play();
    if (c.carrySpecial) ArmWithTwoSpecials();
    controller->Win();
    ASSERT_EQ(app->WeaponController().lastRewardWeapon.get(), &w1);
    // Forced only after the win, so the win is booked without it and the quit is the first step to
    // meet it.
    if (c.forced) app->WeaponController().ForcedValue = &w3;

    Listen();
    app->Quit();
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(Loadout(player()), c.character);
}

// A "selected 7" in the journal means the warm-up was handed no selection. With the choice of all
// weapons on, the reward W1 takes slot 0 and is selected; a carried W2 then lands in slot 1 and
// the saved index 1 selects it. With the choice off, W2 is the only special weapon and the base
// weapon stays selected. In "W3:7" the 7 is a round count, not the marker from Listen().
INSTANTIATE_TEST_SUITE_P(
    Cases, AppQuitTest,
    ::testing::Values(
        QuitCase{"NothingCarried",
                 false,
                 false,
                 false,
                 {"skin Hero", "pet Dog", "weapon Base", "attack Wave", "exited, debug weapon none",
                  "warmup 1: base Base, rest [W1], reward W1, carried none, selected 7"},
                 ", selected base"},
        QuitCase{"SavedSpecialWeaponIsCarried",
                 false,
                 true,
                 false,
                 {"skin Hero", "pet Dog", "weapon Base", "attack Wave", "exited, debug weapon none",
                  "warmup 1: base Base, rest [W1], reward W1, carried W2:4, selected 1"},
                 "W2:4, selected base"},
        QuitCase{"AllWeaponsChoiceSelectsTheReward",
                 true,
                 false,
                 false,
                 {"skin Hero", "pet Dog", "weapon Base", "attack Wave", "exited, debug weapon none",
                  "weapon W1", "warmup 1: base Base, rest [W1], reward W1, carried none, selected 0"},
                 "W1:-1, selected W1"},
        QuitCase{"SavedSpecialWeaponOverridesTheReward",
                 true,
                 true,
                 false,
                 {"skin Hero", "pet Dog", "weapon Base", "attack Wave", "exited, debug weapon none",
                  "weapon W1", "warmup 1: base Base, rest [W1], reward W1, carried W2:4, selected 1"},
                 "W1:-1 W2:4, selected W2"},
        QuitCase{"ForcedWeaponIsTheDebugWeapon",
                 false,
                 false,
                 true,
                 {"skin Hero", "pet Dog", "weapon W3", "attack Wave", "exited, debug weapon W3",
                  "warmup 1: base Base, rest [W1], reward W1, carried none, selected 7"},
                 "W3:7, selected base"}),
    [](const ::testing::TestParamInfo<QuitCase>& p) { return std::string(p.param.name); });

TEST_F(AppControllerTest, WhileTheFirstSkinMustBeChosenNoLevelIsPreparedOrStarted) {
    flags->Set(
        {ABFeatures::FEAT_WEAPONS, ABFeatures::FEAT_BUFFS, ABFeatures::FEAT_SELECT_CHARACTER_AT_LAUNCH});
    Listen();
    Tick();
    // Restart() must not get round the choice either: it asks again, which is the second of the
    // two identical events expected below.
    app->Restart();
    EXPECT_EQ(State(), nullptr) << "nothing warmed up, nothing started";
    EXPECT_EQ(events, (Journal{"select base character", "select base character"}));

    events.clear();
    // Index 2 is past the last skin. The call logs an error and asks again rather than leaving the
    // player without a prompt.
    app->SelectBaseSkin(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SelectBaseSkin: there is no skin at index 2"));
    EXPECT_EQ(events, (Journal{"select base character"}));

    events.clear();
    app->SelectBaseSkin(1);
    // Only the first and last events are pinned: the skin is applied before anything else, and the
    // warm-up held back until now closes the step.
    EXPECT_EQ(events.front(), "skin Hero2");
    EXPECT_EQ(events.back(), "warmup 0: base Base, rest [], reward none, carried none, selected 7");
    EXPECT_TRUE(Entry(Reloaded().playerSkins, "Hero2")->unlocked) << "chosen, not bought";
    // The skin is unlocked while the balance is 0, so no price was asked and no debt was left.
    EXPECT_EQ(app->GetCurrencies(), 0);
    EXPECT_EQ(State(), &controller->GS_WARMUP);
}

// --- level end
// ----------------------------------------------------------------------------------------------

TEST_F(AppControllerTest, AWinIsBookedWithTheLoadoutAndUnlocksBeforeItIsAnnounced) {
    // A saved best of 1 lies below the score of 2 that the two kills give, so the win has a new
    // best score to announce.
    Record().inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 1);
    Tick();
    Play();
    HoldFire();
    controller->AddWeapon(&w2, 4);
    player()->buffsHandler->PendingData()->pendingBuffs.push_back({&buff2, 3.5f});
    Kill(2);
    // The countdown ran during the frame of the kills; the win freezes what is left.
    const float left = player()->buffsHandler->PendingData()->pendingBuffs[0].remaingTime;
    // Shows that the countdown really ran. Without it, the later comparison with `left` would also
    // hold for a buff whose time never moved from 3.5.
    EXPECT_LT(left, 3.5f);
    Listen();
    SavedData atCleared;
    // The file is read back inside the event, so the checks on atCleared fail if the win is saved
    // only after it is announced. The listener holds the local atCleared by reference and may
    // therefore run only while this test body does.
    app->onLevelCleared.AddListener([&] {
        events.push_back("level cleared");
        atCleared = Reloaded();
    });

    controller->Win();
    // The level index rises to 1, yet no "level" event is expected from a win.
    EXPECT_EQ(events, (Journal{"best score", "level cleared"}));
    EXPECT_EQ(Count(atCleared, SavedDataTUType::LEVEL_IDX), 1);
    EXPECT_EQ(Count(atCleared, SavedDataTUType::BEST_SCORE_DEFAULT), 2);
    EXPECT_TRUE(Entry(atCleared.weaponsData, "W1")->unlocked);
    EXPECT_TRUE(Entry(atCleared.buffsData, "Speed")->unlocked);
    EXPECT_EQ(Entry(atCleared.weaponsData, "W2")->ammunitions, 4);
    EXPECT_EQ(atCleared.weaponsData.selectedSpecialWeaponIndex, 0);
    EXPECT_FALSE(atCleared.weaponsData.special) << "the held weapon is not written";
    // The live record still holds the weapon definition that the file lacks, so after a reload
    // only the ammunition and the selected index remain of it.
    EXPECT_EQ(Record().weaponsData.special.get(), &w2);
    EXPECT_EQ(app->WeaponController().lastRewardWeapon.get(), &w1);
    EXPECT_EQ(app->BuffsController().lastRewardBuff.get(), &buff);

    const auto pending = app->BuffsController().PendingData();
    ASSERT_EQ(pending->pendingBuffs.size(), 1u);
    EXPECT_EQ(pending->pendingBuffs[0].buff.get(), &buff2);
    // An exact comparison of floats is right here: the time left is handed on as it is, not
    // computed again.
    EXPECT_EQ(pending->pendingBuffs[0].remaingTime, left);
    ASSERT_EQ(pending->availableBuffs.size(), 1u);
    // The buff unlocked by this win is offered as available; it does not join the running ones.
    EXPECT_EQ(pending->availableBuffs[0].get(), &buff);
}

TEST_F(AppControllerTest, AGameOverSavesTheWeaponsAndBuffsForTheNextTryButNotTheLevel) {
    Tick();
    // The 9 makes the clearing visible. W3 is also held with 6 rounds in slot 1, and the file must
    // end with neither number but 0.
    app->WeaponController().GetData(w3).ammunitions = 9;
    Play();
    ArmWithTwoSpecials();
    player()->buffsHandler->PendingData()->pendingBuffs.push_back({&buff2, 2.f});
    Kill(1);
    const float left = player()->buffsHandler->PendingData()->pendingBuffs[0].remaingTime;

    controller->GameOver();
    const SavedData back = Reloaded();
    EXPECT_EQ(Count(back, SavedDataTUType::LEVEL_IDX), 0);
    // The one kill beats the initial best of 0, so a lost level can still raise the best score.
    EXPECT_EQ(Count(back, SavedDataTUType::BEST_SCORE_DEFAULT), 1);
    EXPECT_EQ(Entry(back.weaponsData, "W1")->ammunitions, 0);
    EXPECT_EQ(Entry(back.weaponsData, "W2")->ammunitions, 4) << "the first slot's ammunition";
    EXPECT_EQ(Entry(back.weaponsData, "W3")->ammunitions, 0) << "any other weapon's is cleared";
    EXPECT_EQ(back.weaponsData.selectedSpecialWeaponIndex, 1);

    // The same level 0 is prepared again, now from the saved state: W2 returns with its 4 rounds
    // and W3, which was in the second slot, does not.
    app->Quit();
    EXPECT_EQ(controller->CurrentLevelIdx(), 0);
    EXPECT_EQ(Loadout(player()), "W2:4, selected base");
    const PendingBuffData* carried = player()->buffsHandler->PendingData();
    ASSERT_EQ(carried->pendingBuffs.size(), 1u);
    EXPECT_EQ(carried->pendingBuffs[0].buff.get(), &buff2);
    // No buff time is lost between the game over and the next try.
    EXPECT_EQ(carried->pendingBuffs[0].remaingTime, left);
}

struct BestScoreCase {
    const char* name;
    std::int64_t savedBest;
    int kills;
    std::int64_t best;
    // Whether the "best score" event is expected; an equal score must stay silent.
    bool announced;
    friend void PrintTo(const BestScoreCase& c, std::ostream* os) { *os << c.name; }
};

class AppBestScoreTest : public AppControllerTest, public ::testing::WithParamInterface<BestScoreCase> {};

TEST_P(AppBestScoreTest, IsWrittenOnlyWhenStrictlyHigher) {
    const BestScoreCase& c = GetParam();
    Record().inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, c.savedBest);
    Tick();
    Play();
    Kill(c.kills);
    // Listening starts after the kills, so the journal holds only what the game over raises.
    Listen();
    controller->GameOver();
    EXPECT_EQ(app->GetBestScore(), c.best);
    EXPECT_EQ(Count(Reloaded(), SavedDataTUType::BEST_SCORE_DEFAULT), c.best);
    EXPECT_EQ(events, c.announced ? Journal{"best score"} : Journal{});
}

// From a saved 3, two kills leave 3; from 2 they leave 2 with no event; from 1 they write 2 and
// announce it.
INSTANTIATE_TEST_SUITE_P(Scores, AppBestScoreTest,
                         ::testing::Values(BestScoreCase{"Lower", 3, 2, 3, false},
                                           BestScoreCase{"Equal", 2, 2, 2, false},
                                           BestScoreCase{"Higher", 1, 2, 2, true}),
                         [](const ::testing::TestParamInfo<BestScoreCase>& p) {
                             // GoogleTest builds the test name from this text, so the case names
                             // must be unique and hold only letters, digits and underscores.
                             return std::string(p.param.name);
                         });

// --- counters, restart, reset, cohort
// -----------------------------------------------------------------------

TEST_F(AppControllerTest, CoinsCaughtInPlayAreBankedAtOnce) {
    Tick();
    Listen();
    Play();
    controller->currenciesController.WinCurrency(1, nullptr);
    // Read back in mid-level: the coin is in the file before the level has ended, so losing the
    // level cannot take it away.
    EXPECT_EQ(Count(Reloaded(), SavedDataTUType::CURRENCY), 1);
    controller->currenciesController.WinCurrency(1, nullptr);
    EXPECT_EQ(Count(Reloaded(), SavedDataTUType::CURRENCY), 2);
    EXPECT_EQ(events, (Journal{"currencies", "currencies"}));
}

struct CounterCase {
    const char* name;
    // The operation under test. It may hold expectations of its own, as the payment cases do for
    // the returned value.
    std::function<void(AppController&)> act;
    std::int64_t coins;
    /// Coins in the file: a payment is saved by the unlock that follows it, not by itself.
    std::int64_t savedCoins;
    std::int64_t level;
    Journal events;
    friend void PrintTo(const CounterCase& c, std::ostream* os) { *os << c.name; }
};

class AppCounterTest : public AppControllerTest, public ::testing::WithParamInterface<CounterCase> {};

// From 20 coins at player level 0.
TEST_P(AppCounterTest, ChangesTheSavedCountersAndSaysSo) {
    const CounterCase& c = GetParam();
    Tick();
    // Banked before Listen(), so this "currencies" event is not in the journal, and saved, so the
    // file starts from 20 as well.
    app->WinCurrencies(20);
    Listen();
    c.act(*app);
    EXPECT_EQ(app->GetCurrencies(), c.coins);
    const SavedData back = Reloaded();
    EXPECT_EQ(Count(back, SavedDataTUType::CURRENCY), c.savedCoins);
    EXPECT_EQ(Count(back, SavedDataTUType::LEVEL_IDX), c.level);
    EXPECT_EQ(events, c.events);
}

// A price of n coins in the form TryPayCost takes.
const SavedDataTU Coins(std::int64_t n) { return SavedDataTU(SavedDataTUType::CURRENCY, n); }

// Paying 15 of 20 leaves 5 in memory but 20 in the file; a price of 21 is refused whole, with no
// event. DebugRich adds 100000 to the 20. DebugNextLevel raises "level" and then runs the whole
// quit-to-menu step; unlike a win it unlocks nothing, so level 1 starts with no further weapon and
// no reward.
INSTANTIATE_TEST_SUITE_P(
    Operations, AppCounterTest,
    ::testing::Values(
        CounterCase{"PayWhatIsOwned",
                    [](AppController& a) { EXPECT_TRUE(a.TryPayCost(Coins(15))); },
                    5,
                    20,
                    0,
                    {"currencies"}},
        CounterCase{"PayMoreThanIsOwned",
                    [](AppController& a) { EXPECT_FALSE(a.TryPayCost(Coins(21))); },
                    20,
                    20,
                    0,
                    {}},
        CounterCase{"DebugRich", [](AppController& a) { a.DebugRich(); }, 100020, 100020, 0, {"currencies"}},
        CounterCase{"DebugPoor", [](AppController& a) { a.DebugPoor(); }, 0, 0, 0, {"currencies"}},
        CounterCase{
            "DebugNextLevel",
            [](AppController& a) { a.DebugNextLevel(); },
            20,
            20,
            1,
            {"level", "skin Hero", "pet Dog", "weapon Base", "attack Wave", "exited, debug weapon none",
             "warmup 1: base Base, rest [], reward none, carried none, selected 7"}}),
    [](const ::testing::TestParamInfo<CounterCase>& p) { return std::string(p.param.name); });

TEST_F(AppControllerTest, RestartPlaysTheSameLevelAgainAtOnceAndSoDoesARequestedRestart) {
    Record().inventory.SetCount(SavedDataTUType::LEVEL_IDX, 3);
    Tick();
    Play();
    Kill(2);
    // The names are copied into strings before the restart, so the comparison does not rest on a
    // list that the restart may rebuild.
    const std::vector<std::string> played = [this] {
        std::vector<std::string> names;
        for (const auto& s : controller->CurrentLevelTemplates()) names.push_back(s->gameObject()->name);
        return names;
    }();

    app->Restart();
    EXPECT_EQ(controller->CurrentLevelIdx(), 3);
    EXPECT_EQ(controller->Score(), 0);
    // The level is already running without a Play() from the test; a quit would have stopped at
    // the warm-up.
    EXPECT_EQ(State(), &controller->GS_STARTED);
    std::vector<std::string> again;
    for (const auto& s : controller->CurrentLevelTemplates()) again.push_back(s->gameObject()->name);
    EXPECT_EQ(again, played) << "the same level keeps its seed";

    // The kill brings the score to 1, so the 0 found after the tick proves that the requested
    // restart took place.
    Kill(1);
    app->needRestart = true;
    Tick();
    // The request is cleared once served; left set, it would restart the level on the next tick
    // too.
    EXPECT_FALSE(app->needRestart);
    EXPECT_EQ(controller->Score(), 0);
    EXPECT_EQ(State(), &controller->GS_STARTED);
}

TEST_F(AppControllerTest, ResetClearsTheStoredSettingsAndTheRecord) {
    Tick();
    engine::PlayerPrefs::SetString("cohort", "B");
    Record().inventory.SetCount(SavedDataTUType::LEVEL_IDX, 4);
    app->WinCurrencies(500);
    // Paid from the 500 coins just won, hence after WinCurrencies(); the skin must be owned before
    // it is made current.
    ASSERT_TRUE(app->PlayerSkinController().Purchase(skin2));
    app->PlayerSkinController().SetCurrentValue(&skin2);
    app->WeaponController().TryUnlockWeapon();
    app->BuffsController().SavePending(PendingBuffData{{}, {{&buff, 1.f}}});
    Record().audioEnabled = true;
    Record().weaponsData.special = &w2;
    // Direct writes to Record() reach the file only through a save, and the reset has to be tried
    // on a file that really holds them.
    saved->SaveData();
    Listen();

    app->ResetData();
    // The settings are opened again from the file system, so the check sees what was stored and
    // not values still in memory.
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("cohort"));
    const SavedData back = Reloaded();
    EXPECT_EQ(Count(back, SavedDataTUType::CURRENCY), 0);
    EXPECT_EQ(Count(back, SavedDataTUType::LEVEL_IDX), 0);
    EXPECT_FALSE(back.audioEnabled);
    EXPECT_EQ(back.playerSkins.currentId, "Hero") << "the default is chosen again";
    EXPECT_EQ(Entry(back.playerSkins, "Hero2"), nullptr);
    EXPECT_TRUE(Entry(back.weaponsData, "Base")->unlocked) << "the base weapon is owned again";
    for (const char* id : {"W1", "W2", "W3"}) {
        // A locked weapon may be absent from the record or present and not unlocked; both count as
        // not owned.
        const WeaponData* entry = Entry(back.weaponsData, id);
        EXPECT_TRUE(entry == nullptr || !entry->unlocked) << id;
    }
    // A fresh record has no choices: each kind's default is chosen, then applied.
    EXPECT_EQ(events,
              (Journal{"currencies", "level", "skin Hero", "skin Hero", "pet Dog", "pet Dog", "weapon Base",
                       "weapon Base", "attack Wave", "attack Wave", "exited, debug weapon none",
                       "warmup 0: base Base, rest [], reward none, carried none, selected 7"}));
    EXPECT_TRUE(app->BuffsController().PendingData()->pendingBuffs.empty());
}

TEST_F(AppControllerTest, InterstitialConditionsAreSetAtCreationAndAgainForANewCohort) {
    // Checked before the first Tick(), so these values come from the creation of the application
    // alone.
    EXPECT_FALSE(Pelk::Toolkit::Vibration::VibrationManager::LogEnabled);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    Tick();
    Listen();
    // "More_Ads" turns on for the new cohort; the cached value from creation is off.
    flags->def.features.push_back({std::string(ABFeatures::FEAT_MORE_ADS), true, {}});
    // The feature was added after creation, so only a fresh look at the flags can see it. A cohort
    // change must therefore work out the conditions again, or gamesBetween would stay at 3.
    app->SetPlayerCohort("B");
    EXPECT_EQ(publisher.GetCohortName(), "B");
    EXPECT_EQ(events.front(), "cohort");
    // The level is prepared anew, because the new cohort's flags can change what a warm-up hands
    // over.
    EXPECT_EQ(events.back(), "warmup 0: base Base, rest [], reward none, carried none, selected 7");
    // The cohort is reported before the new conditions, and gamesBetween, from 3 to 1, is the only
    // one that differs.
    EXPECT_EQ(fs.files["data/PublisherEvents.jsonl"],
              "{\"event\":\"interstitialConditions\",\"delayBeforeFirst\":30,\"delayBetween\":30,"
              "\"gamesBetween\":3,"
              "\"delayAfterRewarded\":5,\"delayFirstAfterLaunch\":-1,\"delayAfterAppOpen\":-1}\n"
              "{\"event\":\"cohort\",\"cohortName\":\"B\"}\n"
              "{\"event\":\"interstitialConditions\",\"delayBeforeFirst\":30,\"delayBetween\":30,"
              "\"gamesBetween\":1,"
              "\"delayAfterRewarded\":5,\"delayFirstAfterLaunch\":-1,\"delayAfterAppOpen\":-1}\n");
}

TEST_F(AppControllerTest, ASavedLevelOutOfRangePlaysTheNearestLevel) {
    Record().inventory.SetCount(SavedDataTUType::LEVEL_IDX, -4);
    Tick();
    // The index is brought into range for play only, so -4 gives level 0 with a warning, not an
    // error.
    EXPECT_EQ(controller->CurrentLevelIdx(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "The saved player level -4 is out of range; level 0 is played instead"));
    EXPECT_EQ(app->GetPlayerLevel(), -4) << "the record is left as it is";
}

}  // namespace
