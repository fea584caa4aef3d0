/*
 * Carries the player's progress between the saved record and the core game. Awake connects to the
 * core's events and Start prepares the first level; Quit and Restart go through PrepareLevel,
 * which pushes the loadout into the core and warms the level up. When a level ends, OnGameWon or
 * OnGameOver copies the results from the core and its player back into the record, where the next
 * PrepareLevel finds them. The item controllers work on that same record and reach the core and
 * the wallet through callbacks given to them here.
 */
#include "game/flow/AppController.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/services/Services.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/level/LevelGenerator.h"
#include "game/player/Player.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/powers/BuffsHandler.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/BuffsController.h"
#include "game/progression/CustomizableController.h"
#include "game/progression/FeatureFlags.h"
#include "game/progression/PetDef.h"
#include "game/progression/PlayerSkinController.h"
#include "game/progression/SpecialAttacksController.h"
#include "game/progression/WeaponController.h"
#include "toolkit/abtests/ABFeaturesController.h"
#include "toolkit/vibration/VibrationManager.h"

namespace Tolvane {
namespace {

constexpr int kTargetFrameRate = 60;
constexpr std::int64_t kDebugRichCoins = 100000;

// Interstitial conditions, in seconds and games; -1 switches a rule off.
constexpr int kDelayBeforeFirstInterstitial = 30;
constexpr int kDelayBetweenInterstitials = 30;
constexpr int kGamesBetweenInterstitials = 3;
constexpr int kGamesBetweenInterstitialsMoreAds = 1;
constexpr int kDelayAfterRewarded = 5;
constexpr int kDelayFirstAfterLaunch = -1;
constexpr int kDelayAfterAppOpen = -1;

}  // namespace

// Defined here rather than in the header because the unique_ptr members point to types that the
// header only declares, and destroying them needs the full types.
AppController::AppController() = default;

AppController::AppController(const AppController& other)
    : engine::Behaviour(other),
      coreGame(other.coreGame),
      savedDataController(other.savedDataController),
      metaDef(other.metaDef) {}

AppController::~AppController() = default;

void AppController::Awake() {
    Pelk::Toolkit::Vibration::VibrationManager::LogEnabled = false;
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    // Called for its side effect: when no saved-data controller is set, the in-memory one is added
    // now, before a listener can need the record.
    Saved();
    if (CoreController* core = coreGame.get()) {
        // Remembers which core the listeners were added to, so that OnDestroy removes them from
        // that one even if coreGame is changed later.
        listenedCore_ = core;
        wonListener_ = core->onGameWon.AddListener([this] { OnGameWon(); });
        overListener_ = core->onGameOver.AddListener([this] { OnGameOver(); });
        coinsListener_ = core->currenciesController.onWinCurrencies.AddListener(
            [this](std::int32_t count, engine::Transform*) { WinCurrencies(count); });
    } else {
        engine::Log::Error("AppController has no coreGame; no level is prepared", this);
    }
    SetInterstitialConditions();
}

// Only prepares a level; play begins with a later Go or Restart.
void AppController::Start() { Quit(); }

void AppController::Update() {
    if (!needRestart) return;
    // Cleared before the restart, so that a request made while Restart runs is kept for the next
    // frame.
    needRestart = false;
    Restart();
}

// The listeners capture `this` and would be called on a destroyed object if the core outlived it.
void AppController::OnDestroy() {
    CoreController* core = listenedCore_.get();
    if (!core) return;
    core->onGameWon.RemoveListener(wonListener_);
    core->onGameOver.RemoveListener(overListener_);
    core->currenciesController.onWinCurrencies.RemoveListener(coinsListener_);
}

std::int64_t AppController::GetPlayerLevel() {
    return Record().inventory.GetCount(SavedDataTUType::LEVEL_IDX);
}
std::int64_t AppController::GetCurrencies() { return Record().inventory.GetCount(SavedDataTUType::CURRENCY); }
std::int64_t AppController::GetBestScore() {
    return Record().inventory.GetCount(SavedDataTUType::BEST_SCORE_DEFAULT);
}

void AppController::Go() {
    if (coreGame) coreGame->Go();
}

void AppController::Restart() {
    if (PrepareLevel() && coreGame) coreGame->Go();
}

void AppController::Quit() { PrepareLevel(); }

// Returns false in two cases. While the first skin is still to be chosen, nothing is applied.
// Without a core, the items have been applied and onGameExited raised, but there is nothing to
// warm up.
bool AppController::PrepareLevel() {
    if (PlayerSkinController().ShouldSelectFirstUnlockedSkin()) {
        selectBaseCharacter.Invoke();
        return false;
    }
    PlayerSkinController().ApplyCurrent();
    PetController().ApplyCurrent();
    // The type is written with its namespace because, inside this class, the plain name means the
    // member function that returns the controller.
    Tolvane::WeaponController& weapons = WeaponController();
    weapons.ApplyCurrent();
    SpecialAttacksController().ApplyCurrent();
    if (coreGame) coreGame->debugSpecialWeapon = weapons.ForcedValue;
    onGameExited.Invoke();

    CoreController* core = coreGame.get();
    if (!core) return false;
    const std::vector<WeaponDef*> unlocked = weapons.GetUnlockedList();
    std::vector<engine::Ref<WeaponDef>> rest;
    // Starts at 1 because the first unlocked weapon is passed separately. With A, B and C
    // unlocked, A is the base weapon and B and C form the rest; with none unlocked, the base is
    // null and the rest empty.
    for (std::size_t i = 1; i < unlocked.size(); ++i) rest.emplace_back(unlocked[i]);
    // Counted before the list is moved into the core, since a moved-from vector can't be relied on
    // for its size.
    const auto restCount = static_cast<std::int32_t>(rest.size());
    WeaponDef* lastReward = weapons.lastRewardWeapon.get();
    core->SetUnlockedWeaponsDef(unlocked.empty() ? nullptr : unlocked.front(), std::move(rest), lastReward);

    if (IsFeatureOn(ABFeatures::FEAT_ALL_WEAPONS_CHOICE_IN_GAME) && lastReward) {
        core->lastWeapon = WeaponSlot{lastReward, -1};
        // The index counts within the rest, without the base weapon: two special weapons give 1.
        core->lastSelectedWeaponIndex = restCount - 1;
        weapons.SetCurrentValue(lastReward);
    }
    if (WeaponDef* special = Record().weaponsData.special.get()) {
        core->lastWeapon = WeaponSlot{special, weapons.GetData(*special).ammunitions};
        core->lastSelectedWeaponIndex = Record().weaponsData.selectedSpecialWeaponIndex;
    } else {
        core->lastWeapon.reset();
    }
    // Comes last, once the core has its weapons, carried slot and selection for this level.
    core->Warmup(LevelToPlay(), BuffsController().PendingData());
    return true;
}

std::int64_t AppController::LevelToPlay() {
    const std::int64_t level = GetPlayerLevel();
    // A saved level of -3 plays level 0, and one above kMaxLevelIdx plays kMaxLevelIdx. Only the
    // level played is limited: the saved count is left as it is, so GetPlayerLevel still returns
    // the unlimited number.
    const std::int64_t playable = std::clamp<std::int64_t>(level, 0, LevelGenerator::kMaxLevelIdx);
    if (playable != level) {
        engine::Log::Warning(
            fmt::format("The saved player level {} is out of range; level {} is played instead", level,
                        playable),
            this);
    }
    return playable;
}

void AppController::SelectBaseSkin(std::int32_t index) {
    Tolvane::PlayerSkinController& skins = PlayerSkinController();
    if (skins.ShouldSelectFirstUnlockedSkin()) {
        PlayerSkinDef* skin = nullptr;
        // The sign is checked before the cast, because a negative index would turn into a huge
        // unsigned one. An empty entry in the list also ends in the error below.
        if (metaDef && index >= 0 && static_cast<std::size_t>(index) < metaDef->playerSkins.size()) {
            skin = metaDef->playerSkins[static_cast<std::size_t>(index)].get();
        }
        if (skin) {
            skins.SetUnlocked(*skin);
            skins.SetCurrentValue(skin);
        } else {
            engine::Log::Error(fmt::format("SelectBaseSkin: there is no skin at index {}", index), this);
        }
    }
    // Runs even when no skin was chosen; PrepareLevel then raises selectBaseCharacter again as
    // long as the first skin is still missing.
    Quit();
}

// Also the handler for coins won in play. The record is saved before the event, so listeners read
// the new, stored amount.
void AppController::WinCurrencies(std::int64_t count) {
    Record().inventory.AddReward(SavedDataTUType::CURRENCY, count);
    Save();
    onCurrenciesChanged.Invoke();
}

// Given to each item controller as its way to pay, so a purchase made through them updates the
// coin display too.
bool AppController::TryPayCost(const SavedDataTU& cost) {
    if (!Record().inventory.PayCost(cost)) return false;
    onCurrenciesChanged.Invoke();
    return true;
}

void AppController::SetPlayerCohort(const std::optional<std::string>& cohort) {
    engine::Services::publisher().SetCohortName(cohort);
    // The flags are cleared before anything below reads them: both the interstitial conditions and
    // the level preparation depend on flags.
    if (auto* flags = Pelk::Toolkit::ABTests::ABFeaturesController::Instance()) flags->ClearCache();
    onCohortChanged.Invoke();
    SetInterstitialConditions();
    Quit();
}

void AppController::ResetData() {
    engine::PlayerPrefs::DeleteAll();
    // Must come before Quit, which hands the pending buffs to the next level.
    BuffsController().ClearPending();
    // The record is reset before the weapons, whose reset owns the base weapon again in the new record.
    Saved().ResetData();
    WeaponController().ResetToDefault();
    onCurrenciesChanged.Invoke();
    onLevelChanged.Invoke();
    if (coreGame) coreGame->ResetData();
    Quit();
}

// Only moves the level count. Unlike a real win, it unlocks no weapon or buff and doesn't raise
// onLevelCleared.
void AppController::DebugNextLevel() {
    Record().inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
    Save();
    onLevelChanged.Invoke();
    Quit();
}

void AppController::DebugRich() { WinCurrencies(kDebugRichCoins); }

void AppController::DebugPoor() {
    Record().inventory.SetCount(SavedDataTUType::CURRENCY, 0);
    Save();
    onCurrenciesChanged.Invoke();
}

void AppController::ToggleWater(bool value) {
    if (coreGame) coreGame->ToggleWater(value);
}

void AppController::ToggleGround(bool value) {
    if (coreGame) coreGame->ToggleGround(value);
}

void AppController::OnGameWon() {
    // The level is raised before the unlock calls below, which are meant to see the new level.
    Record().inventory.AddReward(SavedDataTUType::LEVEL_IDX, 1);
    SaveWeapons();
    SaveBuffs();
    // SaveWeapons returns without saving when there is no player or weapon handler, so the new
    // level is saved here in any case.
    Save();
    WeaponController().TryUnlockWeapon();
    BuffsController().TryUnlockBuff();
    RegisterBestScore();
    // Stores what the unlocks changed, because RegisterBestScore saves only when there is a new
    // best score.
    Save();
    onLevelCleared.Invoke();
}

// The level count stays the same, so the next preparation offers the same level again.
void AppController::OnGameOver() {
    SaveWeapons();
    SaveBuffs();
    RegisterBestScore();
}

void AppController::SaveWeapons() {
    Player* player = coreGame ? coreGame->CurrentPlayer() : nullptr;
    const WeaponMultiHandler* handler = player ? player->weaponMultiHandler.get() : nullptr;
    // Without a handler there is nothing to read, and the weapons saved earlier stay in the
    // record.
    if (!handler) return;
    const WeaponSlot* slot = handler->GetSpecialWeapon(0);
    const WeaponDef* held = slot ? slot->weaponDef.get() : nullptr;
    // An empty slot clears the saved special weapon, so the next level starts without one.
    Record().weaponsData.special = slot ? slot->weaponDef : engine::Ref<WeaponDef>();
    Tolvane::WeaponController& weapons = WeaponController();
    const std::vector<WeaponDef*> defs = weapons.GetDefList();
    // The first definition is skipped and keeps its data. With definitions A, B and C and 12
    // rounds left in a held B, B is saved with 12 and C with 0. Reading the slot is valid here,
    // since `held` is null when there is no slot.
    for (std::size_t i = 1; i < defs.size(); ++i) {
        weapons.GetData(*defs[i]).ammunitions = held == defs[i] ? slot->ammunitions : 0;
    }
    Record().weaponsData.selectedSpecialWeaponIndex = handler->selectedSpecialWeaponIndex();
    Save();
}

void AppController::SaveBuffs() {
    Player* player = coreGame ? coreGame->CurrentPlayer() : nullptr;
    const BuffsHandler* buffs = player ? player->buffsHandler.get() : nullptr;
    // When the player's handler has no pending buffs, the ones saved before are not overwritten.
    if (buffs && buffs->PendingData()) BuffsController().SavePending(*buffs->PendingData());
}

void AppController::RegisterBestScore() {
    // With a best score of 500, a score of 500 changes nothing, while 501 is saved and announced.
    if (!coreGame || GetBestScore() >= coreGame->Score()) return;
    Record().inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, coreGame->Score());
    Save();
    onBestScoreChanged.Invoke();
}

// Runs at creation and again after a cohort change, because the flag that decides the games
// between adverts can differ between cohorts.
void AppController::SetInterstitialConditions() {
    const int gamesBetween = IsFeatureOn(ABFeatures::FEAT_MORE_ADS) ? kGamesBetweenInterstitialsMoreAds
                                                                    : kGamesBetweenInterstitials;
    engine::Services::publisher().SetInterstitialConditions(
        kDelayBeforeFirstInterstitial, kDelayBetweenInterstitials, gamesBetween, kDelayAfterRewarded,
        kDelayFirstAfterLaunch, kDelayAfterAppOpen);
}

SavedDataController& AppController::Saved() {
    if (!savedDataController) {
        engine::Log::Error("AppController has no savedDataController; progress is kept in memory only", this);
        // The new component is stored in the reference, so the error is logged once and later
        // calls share the same record.
        savedDataController = gameObject()->AddComponent<SavedDataController>();
    }
    return *savedDataController;
}

// Returns the live record: changes made through it last beyond this run only after Save.
SavedData& AppController::Record() { return Saved().SavedData(); }

void AppController::Save() { Saved().SaveData(); }

// The controller receives the metaDef pointer held at this first call, so setting another metaDef
// later doesn't reach it. The callback reads coreGame each time it runs, and so follows a change
// there.
Tolvane::PlayerSkinController& AppController::PlayerSkinController() {
    if (!playerSkinController_) {
        playerSkinController_ = std::make_unique<Tolvane::PlayerSkinController>(
            &Saved(), metaDef.get(),
            [this](PlayerSkinDef* skin) {
                if (coreGame) coreGame->SetPlayerSkin(skin);
            },
            [this](const SavedDataTU& cost) { return TryPayCost(cost); });
    }
    return *playerSkinController_;
}

CustomizableController<PetDef, PetData>& AppController::PetController() {
    if (!petController_) {
        // Pets use the general template directly, so the two functions here tell it where to find
        // the definitions and the saved data. Without a metaDef the list of pets is empty.
        petController_ = std::make_unique<CustomizableController<PetDef, PetData>>(
            &Saved(), [meta = metaDef] { return meta ? meta->pets : std::vector<engine::Ref<PetDef>>{}; },
            [](SavedData& data) -> CustomizablesDataBase<PetData>& { return data.petsData; },
            [this](PetDef* pet) {
                if (coreGame) coreGame->SetPet(pet);
            },
            [this](const SavedDataTU& cost) { return TryPayCost(cost); });
    }
    return *petController_;
}

Tolvane::WeaponController& AppController::WeaponController() {
    if (!weaponController_) {
        weaponController_ = std::make_unique<Tolvane::WeaponController>(
            &Saved(), metaDef.get(),
            [this](WeaponDef* weapon) {
                if (coreGame) coreGame->SetWeapon(weapon);
            },
            [this](const SavedDataTU& cost) { return TryPayCost(cost); });
    }
    return *weaponController_;
}

Tolvane::SpecialAttacksController& AppController::SpecialAttacksController() {
    if (!specialAttacksController_) {
        specialAttacksController_ = std::make_unique<Tolvane::SpecialAttacksController>(
            &Saved(), metaDef.get(),
            [this](SpecialAttackDef* attack) {
                if (coreGame) coreGame->SetSpecialAttack(attack);
            },
            [this](const SavedDataTU& cost) { return TryPayCost(cost); });
    }
    return *specialAttacksController_;
}

// Takes no callback for applying an item, unlike the others: buffs reach the core as the pending
// data passed to Warmup.
Tolvane::BuffsController& AppController::BuffsController() {
    if (!buffsController_) {
        buffsController_ = std::make_unique<Tolvane::BuffsController>(
            &Saved(), metaDef.get(), [this](const SavedDataTU& cost) { return TryPayCost(cost); });
    }
    return *buffsController_;
}

}  // namespace Tolvane
