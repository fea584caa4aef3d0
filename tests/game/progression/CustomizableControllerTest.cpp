/*
 * Checks how skins, pets, weapons, special attacks and buffs are unlocked, bought, chosen and
 * saved. The fixture fills a catalogue and a saved record kept in memory; a controller made over
 * both reads and changes the record, pays through one callback and hands the chosen item to
 * another. Typed tests put the five kinds through the same checks by way of small adapter structs,
 * and the remaining tests cover rules of single kinds, such as unlocking by level. What must
 * survive a restart is read back through a second record component on the same file, so a change
 * made only in memory is not enough.
 */
#include "game/progression/CustomizableController.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/core/MetaDef.h"
#include "game/progression/BuffsController.h"
#include "game/progression/PetDef.h"
#include "game/progression/PlayerSkinController.h"
#include "game/progression/SpecialAttacksController.h"
#include "game/progression/WeaponController.h"
#include "support/LogCapture.h"
#include "tests/game/support/TestFlags.h"

namespace {

using namespace Tolvane;

/// A saved record in a memory data folder, feature flags, and a catalogue of two items of each kind: the
/// first free (the pet's costs 80, so that its default is not merely free), the second at 100 coins. Weapons
/// and buffs have more entries for the unlock tests: weapons unlock at 0, 3, 3, 5; buffs at 2 and 4.
class ItemsTest : public ::testing::Test {
public:
    // The file system and data path are set before the saved record is created, as it reads and
    // writes through them.
    ItemsTest() {
        engine::Application::SetFileSystem(&fs);
        engine::Application::SetPersistentDataPath("data");
        saved = world.CreateGameObject("Saved")->AddComponent<SavedDataController>();
        saved->dataPath = "SavedData.json";
        Name(skins, "Skin");
        Name(pets, "Pet");
        Name(weapons, "Weapon");
        Name(attacks, "Attack");
        Name(buffs, "Buff");
        // Has to follow Name, which writes a cost of 0 to the first item of each kind.
        pets[0].purchaseCost = 80;
        const std::int64_t weaponLevels[] = {0, 3, 3, 5};
        for (int i = 0; i < 4; ++i) weapons[i].unlockAfterLevel = weaponLevels[i];
        buffs[0].unlockAfterLevel = 2;
        buffs[1].unlockAfterLevel = 4;
        // The catalogue refers to the fixture's own arrays, so a test can change a definition
        // later and the controllers see the change.
        for (auto& d : skins) meta.playerSkins.emplace_back(&d);
        for (auto& d : pets) meta.pets.emplace_back(&d);
        for (auto& d : weapons) meta.weapons.emplace_back(&d);
        for (auto& d : attacks) meta.specialAttacks.emplace_back(&d);
        for (auto& d : buffs) meta.buffs.emplace_back(&d);
    }
    // Both settings are global to the application; without the reset the next test would be left
    // with a pointer to this fixture's destroyed file system.
    ~ItemsTest() override {
        engine::Application::SetFileSystem(nullptr);
        engine::Application::SetPersistentDataPath("");
    }

    // Records the id of what a controller applies, in order, with "none" for a null choice, so
    // tests can tell how often and with what the callback ran.
    template <class TDef>
    std::function<void(TDef*)> Apply() {
        return [this](TDef* def) { applied.push_back(def ? def->id() : "none"); };
    }
    // Takes the cost from the record's inventory and returns whether it could be paid, which
    // decides whether a purchase goes through.
    std::function<bool(const SavedDataTU&)> Pay() {
        return [this](const SavedDataTU& cost) { return Record().inventory.PayCost(cost); };
    }
    SavedData& Record() { return saved->SavedData(); }
    std::int64_t Coins() { return Record().inventory.GetCount(SavedDataTUType::CURRENCY); }
    // The level is kept as an inventory count in the record; setting it unlocks nothing until a
    // controller is asked to.
    void SetLevel(std::int64_t level) { Record().inventory.SetCount(SavedDataTUType::LEVEL_IDX, level); }
    /// The record as the next launch reads it.
    const SavedData& Reloaded() {
        // A second component on the same path loads from the file, so the result shows only what
        // was really saved, not what the first component holds in memory.
        auto* next = world.CreateGameObject("Next")->AddComponent<SavedDataController>();
        next->dataPath = saved->dataPath;
        return next->SavedData();
    }

    testing_support::LogCapture log;
    engine::MemoryFileSystem fs;
    engine::World world;
    // Declared after world because it is built from it, and so also destroyed before it.
    game_test::TestFlags flags{world};
    SavedDataController* saved = nullptr;
    MetaDef meta;
    PlayerSkinDef skins[2];
    PetDef pets[2];
    WeaponDef weapons[4];
    SpecialAttackDef attacks[2];
    BuffDef buffs[2];
    std::vector<std::string> applied;

private:
    template <class TDef, std::size_t N>
    static void Name(TDef (&defs)[N], const std::string& prefix) {
        // The array's size is deduced from the argument, so arrays of two and four definitions
        // share this loop.
        for (std::size_t i = 0; i < N; ++i) {
            defs[i].name = prefix + std::to_string(i);
            defs[i].purchaseCost = i == 0 ? 0 : 100;
        }
    }
};

// --- what every kind does ----------------------------------------------------------------------------------

struct SkinKind {
    using Def = PlayerSkinDef;
    static std::unique_ptr<PlayerSkinController> Make(ItemsTest& t) {
        return std::make_unique<PlayerSkinController>(t.saved, &t.meta, t.Apply<Def>(), t.Pay());
    }
    static Def* Items(ItemsTest& t) { return t.skins; }
    static const PlayerSkinsData& Data(const SavedData& d) { return d.playerSkins; }
    // Tells the typed tests whether this kind reports its choice through the apply callback; where
    // it is false those expectations are left out.
    static constexpr bool kApplies = true;
};
struct PetKind {
    using Def = PetDef;
    static std::unique_ptr<CustomizableController<PetDef, PetData>> Make(ItemsTest& t) {
        // Pets use the general controller directly, told by two functions where the catalogue list
        // and the saved data are. The second must name its reference return type: a plain lambda
        // would return a copy, and changes would not reach the record.
        return std::make_unique<CustomizableController<PetDef, PetData>>(
            t.saved, [&t] { return t.meta.pets; },
            [](SavedData& d) -> CustomizablesDataBase<PetData>& { return d.petsData; }, t.Apply<Def>(),
            t.Pay());
    }
    static Def* Items(ItemsTest& t) { return t.pets; }
    static const PetsData& Data(const SavedData& d) { return d.petsData; }
    static constexpr bool kApplies = true;
};
struct WeaponKind {
    using Def = WeaponDef;
    static std::unique_ptr<WeaponController> Make(ItemsTest& t) {
        return std::make_unique<WeaponController>(t.saved, &t.meta, t.Apply<Def>(), t.Pay());
    }
    static Def* Items(ItemsTest& t) { return t.weapons; }
    static const WeaponsData& Data(const SavedData& d) { return d.weaponsData; }
    static constexpr bool kApplies = true;
};
struct AttackKind {
    using Def = SpecialAttackDef;
    static std::unique_ptr<SpecialAttacksController> Make(ItemsTest& t) {
        return std::make_unique<SpecialAttacksController>(t.saved, &t.meta, t.Apply<Def>(), t.Pay());
    }
    static Def* Items(ItemsTest& t) { return t.attacks; }
    static const SpecialAttacksData& Data(const SavedData& d) { return d.specialAttacksData; }
    static constexpr bool kApplies = true;
};
struct BuffKind {
    using Def = BuffDef;
    // Buffs take no apply callback, so choosing one is only saved and announced.
    static std::unique_ptr<BuffsController> Make(ItemsTest& t) {
        return std::make_unique<BuffsController>(t.saved, &t.meta, t.Pay());
    }
    static Def* Items(ItemsTest& t) { return t.buffs; }
    static const BuffsData& Data(const SavedData& d) { return d.buffsData; }
    static constexpr bool kApplies = false;
};

// The base class depends on nothing but the fixture, yet inside a typed test its members still
// have to be reached through this->, since the test's own class is a template.
template <class Kind>
class EveryKindTest : public ItemsTest {};

using Kinds = ::testing::Types<SkinKind, PetKind, WeaponKind, AttackKind, BuffKind>;
// Gives the typed suites readable names in place of numbers. Buffs are the fall-through, so a kind
// added to the list needs its own line here or it would be reported as Buffs too.
class KindNames {
public:
    template <class T>
    static std::string GetName(int) {
        if constexpr (std::is_same_v<T, SkinKind>) return "Skins";
        if constexpr (std::is_same_v<T, PetKind>) return "Pets";
        if constexpr (std::is_same_v<T, WeaponKind>) return "Weapons";
        if constexpr (std::is_same_v<T, AttackKind>) return "SpecialAttacks";
        return "Buffs";
    }
};
TYPED_TEST_SUITE(EveryKindTest, Kinds, KindNames);

// Asking for the current item is what makes the default choice. With no choice saved, the first
// item is unlocked, applied once and written to the file.
TYPED_TEST(EveryKindTest, AFreshRecordUnlocksAndChoosesTheFirstItem) {
    auto controller = TypeParam::Make(*this);
    auto* first = &TypeParam::Items(*this)[0];
    EXPECT_EQ(controller->GetCurrent(), first);
    // Looks at the entry itself, not at IsUnlocked, which also counts free items. The first pet
    // costs 80, so it can only be usable because its entry was unlocked.
    EXPECT_TRUE(controller->GetData(*first).unlocked);
    if constexpr (TypeParam::kApplies) {
        EXPECT_EQ(this->applied, std::vector<std::string>{first->id()});
    }
    EXPECT_EQ(TypeParam::Data(this->Reloaded()).currentId, first->id());
    EXPECT_TRUE(controller->IsUnlocked(first->id()));
    // An id that is not in the catalogue counts as locked and raises no error.
    EXPECT_FALSE(controller->IsUnlocked("NoSuchItem"));
}

TYPED_TEST(EveryKindTest, BuyingPaysOnceAndUnlocks) {
    auto controller = TypeParam::Make(*this);
    auto& second = TypeParam::Items(*this)[1];
    std::vector<std::string> purchased;
    controller->onPurchased.AddListener([&](auto* def) { purchased.push_back(def->id()); });

    // One coin short of the price of 100: the purchase must be refused without taking anything.
    this->Record().inventory.SetCount(SavedDataTUType::CURRENCY, 99);
    EXPECT_FALSE(controller->CanPurchase(second));
    EXPECT_FALSE(controller->Purchase(second));
    EXPECT_EQ(this->Coins(), 99);
    EXPECT_FALSE(controller->IsUnlocked(second));

    this->Record().inventory.SetCount(SavedDataTUType::CURRENCY, 150);
    EXPECT_TRUE(controller->CanPurchase(second));
    EXPECT_TRUE(controller->Purchase(second));
    // Buying an owned item reports success without paying, so the coins stay at 150 - 100 = 50 and
    // the purchase is announced once.
    EXPECT_TRUE(controller->Purchase(second));  // already owned: not paid again
    EXPECT_EQ(this->Coins(), 50);
    EXPECT_EQ(purchased, std::vector<std::string>{second.id()});
    const SavedData& reloaded = this->Reloaded();
    EXPECT_EQ(reloaded.inventory.GetCount(SavedDataTUType::CURRENCY), 50);
    // Entries are added as items are first looked up, so the second item's is the last in the
    // list.
    EXPECT_TRUE(TypeParam::Data(reloaded).customizablesList.back().unlocked);
}

TYPED_TEST(EveryKindTest, SelectingAppliesAndSavesAndAForcedValueOverridesIt) {
    auto controller = TypeParam::Make(*this);
    auto* first = &TypeParam::Items(*this)[0];
    auto* second = &TypeParam::Items(*this)[1];
    int changes = 0;
    controller->onChanged.AddListener([&] { ++changes; });
    // The second item was neither bought nor unlocked: setting the current value does not check
    // ownership, so callers have to.
    controller->SetCurrentValue(second);
    EXPECT_EQ(changes, 1);
    if constexpr (TypeParam::kApplies) {
        // Only the chosen item was applied; the first was not made the default on the way, because
        // no one had asked for the current item yet.
        EXPECT_EQ(this->applied, std::vector<std::string>{second->id()});
    }
    EXPECT_EQ(TypeParam::Data(this->Reloaded()).currentId, second->id());

    // The forced item replaces the answer of GetCurrent but is not written over the player's own
    // choice, which GetSavedValue still returns.
    controller->ForcedValue = first;
    EXPECT_EQ(controller->GetCurrent(), first);
    EXPECT_EQ(controller->GetSavedValue(), second);
    // Applying goes through GetCurrent's answer, so the forced item is the one passed to the
    // callback.
    controller->ApplyCurrent();
    if constexpr (TypeParam::kApplies) {
        EXPECT_EQ(this->applied.back(), first->id());
    }
}

// --- kinds with their own rules ----------------------------------------------------------------------------

TEST_F(ItemsTest, AFreeItemCountsAsUnlockedWithoutChangingItsEntry) {
    SpecialAttacksController attacksController(saved, &meta, nullptr, Pay());
    // IsUnlocked looks at the price as well as the entry, while GetData shows the entry alone,
    // which stays locked.
    EXPECT_TRUE(attacksController.IsUnlocked(attacks[0]));
    EXPECT_FALSE(attacksController.GetData(attacks[0]).unlocked);
    EXPECT_EQ(Reloaded().specialAttacksData.customizablesList.size(), 1u);  // the look-up added an entry
}

TEST_F(ItemsTest, AChoiceThatNamesNoDefinitionFallsBackToTheDefault) {
    Record().petsData.currentId = "RemovedPet";
    CustomizableController<PetDef, PetData> petsController(
        saved, [this] { return meta.pets; },
        [](SavedData& d) -> CustomizablesDataBase<PetData>& { return d.petsData; }, Apply<PetDef>(), Pay());
    // Has to be asked before GetCurrent, which replaces the unknown id in the record by the
    // default's; afterwards the saved value would be found.
    EXPECT_EQ(petsController.GetSavedValue(), nullptr);
    EXPECT_EQ(petsController.GetCurrent(), &pets[0]);
    EXPECT_EQ(Record().petsData.currentId, "Pet0");
}

TEST_F(ItemsTest, WithCharacterSelectionNoSkinIsChosenUntilThePlayerPicksOne) {
    flags.Set({ABFeatures::FEAT_SELECT_CHARACTER_AT_LAUNCH});
    PlayerSkinController skinsController(saved, &meta, Apply<PlayerSkinDef>(), Pay());
    EXPECT_TRUE(skinsController.ShouldSelectFirstUnlockedSkin());
    // With the flag on, asking for the current skin gives null and must not unlock or save a
    // default, or the player would no longer be offered the choice.
    EXPECT_EQ(skinsController.GetCurrent(), nullptr);
    EXPECT_TRUE(Record().playerSkins.customizablesList.empty());
    // Unlocking and choosing are separate steps, and the test does both as a pick by the player
    // would.
    skinsController.SetUnlocked(skins[1]);
    skinsController.SetCurrentValue(&skins[1]);
    EXPECT_FALSE(skinsController.ShouldSelectFirstUnlockedSkin());
    EXPECT_EQ(skinsController.GetCurrent(), &skins[1]);

    flags.Set({});
    EXPECT_FALSE(skinsController.ShouldSelectFirstUnlockedSkin());
}

TEST_F(ItemsTest, TheBaseWeaponIsOwnedAtOnceAndOnlyOwnedWeaponsAreListed) {
    weapons[2].purchaseCost = 0;  // free, yet not owned until unlocked
    WeaponController weaponsController(saved, &meta, Apply<WeaponDef>(), Pay());
    // Making the controller is enough to unlock the base weapon and save it; no choice has been
    // asked for.
    EXPECT_TRUE(Reloaded().weaponsData.customizablesList.at(0).unlocked);
    EXPECT_TRUE(weaponsController.IsUnlocked(weapons[2]));
    // The list goes by the entries and not by the price, so the free weapon counted as unlocked
    // just above is still left out.
    EXPECT_EQ(weaponsController.GetUnlockedList(), std::vector<WeaponDef*>{&weapons[0]});
    EXPECT_TRUE(applied.empty());  // owning is not choosing

    // Resetting the record also drops the base weapon, and the controller does not notice by
    // itself; ResetToDefault has to be called to own it again.
    saved->ResetData();
    EXPECT_TRUE(weaponsController.GetUnlockedList().empty());
    weaponsController.ResetToDefault();
    EXPECT_EQ(weaponsController.GetUnlockedList(), std::vector<WeaponDef*>{&weapons[0]});
}

TEST_F(ItemsTest, LevelUnlocksAnnounceOneWeaponPerLevelAndCatchUpSilently) {
    flags.Set({ABFeatures::FEAT_WEAPONS});
    WeaponController weaponsController(saved, &meta, Apply<WeaponDef>(), Pay());
    struct Step {
        std::int64_t level;
        WeaponDef* announced;
        std::vector<WeaponDef*> owned;
    };
    // The rows build on each other, since weapons stay owned from one level to the next. Only a
    // weapon whose unlock level equals the current level is announced; one that is overdue is
    // added without notice, as at level 4, where no weapon has its own unlock.
    const Step steps[] = {
        {2, nullptr, {&weapons[0]}},
        {3, &weapons[1], {&weapons[0], &weapons[1]}},           // the first of the two level-3 weapons
        {4, nullptr, {&weapons[0], &weapons[1], &weapons[2]}},  // the second, silently
        {5, &weapons[3], {&weapons[0], &weapons[1], &weapons[2], &weapons[3]}},
    };
    for (const Step& step : steps) {
        SetLevel(step.level);
        EXPECT_EQ(weaponsController.TryUnlockWeapon(), step.announced) << "level " << step.level;
        // The last reward follows the result of every call, so a level without an announcement
        // sets it back to null.
        EXPECT_EQ(weaponsController.lastRewardWeapon.get(), step.announced) << "level " << step.level;
        EXPECT_EQ(weaponsController.GetUnlockedList(), step.owned) << "level " << step.level;
    }
    EXPECT_EQ(Reloaded().weaponsData.customizablesList.size(), 4u);
}

TEST_F(ItemsTest, WithTheFlagOffNothingUnlocksByLevelUntilItIsOn) {
    WeaponController weaponsController(saved, &meta, Apply<WeaponDef>(), Pay());
    BuffsController buffsController(saved, &meta, Pay());
    // Level 5 is exactly the last weapon's unlock level, so nothing but the flag holds it back.
    SetLevel(5);
    EXPECT_EQ(weaponsController.TryUnlockWeapon(), nullptr);
    EXPECT_EQ(buffsController.TryUnlockBuff(), nullptr);
    // The base weapon is owned whether the flag is on or off.
    EXPECT_EQ(weaponsController.GetUnlockedList().size(), 1u);

    flags.Set({ABFeatures::FEAT_WEAPONS, ABFeatures::FEAT_BUFFS});
    // One level past the last unlock: everything due is caught up, and since nothing unlocks at 6
    // itself, both calls return null.
    SetLevel(6);
    EXPECT_EQ(weaponsController.TryUnlockWeapon(), nullptr);
    EXPECT_EQ(weaponsController.GetUnlockedList().size(), 4u);
    EXPECT_EQ(buffsController.TryUnlockBuff(), nullptr);
    EXPECT_EQ(buffsController.GetUnlockedList(), (std::vector<BuffDef*>{&buffs[0], &buffs[1]}));
}

struct RatioCase {
    const char* name;
    std::int64_t level;
    // Whether the buffs flag is on, and with it whether buff unlocks count as a starting point for
    // the progress.
    bool otherKindOn;
    /// Index of the expected next weapon (into 2, 6 and 9 below), or -1 for none.
    int next;
    float ratio;
    friend void PrintTo(const RatioCase& c, std::ostream* os) { *os << c.name; }
};

class UnlockRatioTest : public ItemsTest, public ::testing::WithParamInterface<RatioCase> {};

// The ratio is (level - last) / (next - last). At level 4 the next weapon is at 6: counting the
// buff at 3 gives 1/3, and without buffs the weapon at 2 gives 2/4.
TEST_P(UnlockRatioTest, ProgressRunsFromTheLastUnlockOfEitherKindToTheNextWeapon) {
    const RatioCase& c = GetParam();
    // Weapons at 2, 6 and 9 (and the base weapon at 0); one buff at 3.
    meta.weapons = {&weapons[0], &weapons[1], &weapons[2], &weapons[3]};
    weapons[1].unlockAfterLevel = 2;
    // At level 6 this is still the next weapon, with a ratio of 1, so the progress is seen to fill
    // up before it moves on to the weapon at 9.
    weapons[2].unlockAfterLevel = 6;
    weapons[3].unlockAfterLevel = 9;
    meta.buffs = {&buffs[0]};
    buffs[0].unlockAfterLevel = 3;
    if (c.otherKindOn) flags.Set({ABFeatures::FEAT_BUFFS});
    // Nothing is unlocked by level here, yet the weapon at 2 is not the next one at level 4: the
    // search goes by levels, not by what is owned.
    WeaponController weaponsController(saved, &meta, Apply<WeaponDef>(), Pay());
    SetLevel(c.level);
    const auto [next, ratio] = weaponsController.GetRatioForNextWeaponUnlock();
    EXPECT_EQ(next, c.next < 0 ? nullptr : &weapons[c.next]);
    EXPECT_FLOAT_EQ(ratio, c.ratio);
}

// The ends of the range: at level 0 the base weapon is the next one and no earlier unlock exists
// to measure from, so the ratio is simply 1; past the last weapon there is no next one and the
// ratio is 0.
INSTANTIATE_TEST_SUITE_P(Levels, UnlockRatioTest,
                         ::testing::Values(RatioCase{"SinceTheLastBuff", 4, true, 2, 1.f / 3.f},
                                           RatioCase{"SinceTheLastWeaponWhenBuffsAreOff", 4, false, 2, 0.5f},
                                           RatioCase{"AtTheNextUnlockLevel", 6, true, 2, 1.f},
                                           RatioCase{"BaseWeaponAtLevelZero", 0, true, 0, 1.f},
                                           RatioCase{"NothingLeft", 10, true, -1, 0.f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(ItemsTest, TheBuffRatioCountsWeaponUnlocksWhenWeaponsAreOn) {
    flags.Set({ABFeatures::FEAT_WEAPONS});
    BuffsController buffsController(saved, &meta, Pay());
    SetLevel(3);  // buffs at 2 and 4, weapons at 0, 3, 3, 5: the last unlock below 3 is the buff at 2
    // The weapons at 3 are reached at this very level and do not yet count as the last unlock, so
    // the result is (3 - 2) / (4 - 2) = 0.5.
    EXPECT_EQ(buffsController.GetRatioForNextUnlock(), (std::pair<BuffDef*, float>{&buffs[1], 0.5f}));
    buffs[1].unlockAfterLevel = 8;
    SetLevel(4);  // now the weapons at 3 are the last unlock: (4 - 3) / (8 - 3)
    EXPECT_EQ(buffsController.GetRatioForNextUnlock(), (std::pair<BuffDef*, float>{&buffs[1], 0.2f}));
}

TEST_F(ItemsTest, PendingBuffsAreKeptBetweenLevelsOnlyWithTheBuffsFlag) {
    BuffsController buffsController(saved, &meta, Pay());
    // The unlock is recorded although the flag is off; the empty lists below come from the flag
    // alone, and the buff appears once it is switched on.
    buffsController.SetUnlocked(buffs[0]);
    const std::shared_ptr<PendingBuffData> off = buffsController.PendingData();
    EXPECT_TRUE(off->availableBuffs.empty());
    EXPECT_TRUE(buffsController.GetUnlockedList().empty());
    // Holding the first object in off keeps its address from being used again, so different
    // pointers do mean different objects.
    EXPECT_NE(buffsController.PendingData(), off);  // a new empty one each time

    flags.Set({ABFeatures::FEAT_BUFFS});
    PendingBuffData atLevelEnd;
    atLevelEnd.pendingBuffs.push_back({&buffs[0], 4.5f});
    // The available list of the saved data is empty. Both buffs found below therefore come from
    // the unlocks, including the one made after saving, while the pending buff and its 4.5 left
    // come from here.
    buffsController.SavePending(atLevelEnd);
    buffsController.SetUnlocked(buffs[1]);
    const std::shared_ptr<PendingBuffData> next = buffsController.PendingData();
    EXPECT_EQ(next->availableBuffs, (std::vector<engine::Ref<BuffDef>>{&buffs[0], &buffs[1]}));
    ASSERT_EQ(next->pendingBuffs.size(), 1u);
    EXPECT_EQ(next->pendingBuffs[0].remaingTime, 4.5f);
    // With the flag on the same object is handed out again, so changes made through one pointer
    // are seen by the other holder.
    EXPECT_EQ(buffsController.PendingData(), next);

    // Drops the kept object's pending buffs, so the next request starts with none.
    buffsController.ClearPending();
    EXPECT_TRUE(buffsController.PendingData()->pendingBuffs.empty());
}

}  // namespace
