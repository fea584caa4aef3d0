#pragma once
// The application around the core game: hands the player's saved loadout to the core controller before
// every level, books levels won, coins and the best score in the saved record, and offers restart, reset
// and a few debug operations to the screens.
//
// At creation it switches the vibration log off and asks for 60 frames per second (the engine's physics
// never syncs transforms on its own: they reach physics at each step), listens to the core controller's
// win, game over and coins (the start of a level needs nothing here), and gives the publisher services
// SDK its interstitial conditions: 30 s before the first, 30 s between two, at most 1 game between two
// with the flag "More_Ads" and 3 without, 5 s after a rewarded video, and no delay after a launch or an
// app-open advert. Its listeners are added before the analytics controller's, which are added before its
// first frame, so a win is booked before it is reported.
//
// Quit() is the quit-to-menu step, run before the first frame and whenever the player leaves play for
// the menu (end screens, shop, in-game quit). In order:
//   1. with the flag "Select_Character_At_Launch" on and no saved skin, raise selectBaseCharacter and stop;
//   2. apply the current skin, pet, weapon and special attack through their item controllers;
//   3. the core's debugSpecialWeapon = the weapon controller's forced value;
//   4. raise onGameExited;
//   5. the unlocked weapons: the first is the base weapon, the rest the special weapons offered, and the
//      last reward weapon goes along;
//   6. with the flag "All_Weapons_Choice_In_Game" and a last reward weapon: carry that weapon (unlimited),
//      select the last of the rest, and make it the weapon controller's current weapon;
//   7. a special weapon saved at the last level end overrides that: it is carried with its saved
//      ammunition and the saved selection; without one nothing is carried;
//   8. warm up the player level with the buffs controller's pending buffs.
// The level played is the saved player level kept within the level generator's range, so a damaged
// count never reaches the level generator.
//
// A won level adds 1 to the player level, saves the weapons and buffs the character ended with, unlocks
// the weapon and buff of the new level, registers the best score and raises onLevelCleared once all of
// it is saved. A game over saves the weapons and buffs and registers the best score. The best score is
// written only when the level's score is strictly higher.
//
// Restart() is Quit() then the core's Go(), except that a level is started only when Quit prepared one:
// while the first skin must still be chosen there is no level to start.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/core/MetaDef.h"
#include "game/flow/CoreController.h"
#include "game/progression/SavedDataController.h"

namespace Tolvane {

template <class TDef, class TData>
class CustomizableController;
class BuffsController;
class PetDef;
class PlayerSkinController;
class SpecialAttacksController;
class WeaponController;
struct PetData;
struct SavedDataTU;

class AppController final : public engine::Behaviour {
public:
    static constexpr std::string_view EditorName = "Tolvane";

    engine::Ref<CoreController> coreGame;
    /// Without one the controller keeps the record in memory only (logged).
    engine::Ref<SavedDataController> savedDataController;
    engine::Ref<MetaDef> metaDef;

    /// Back in the menu, before the next level is warmed up.
    engine::Event<> onGameExited;
    engine::Event<> onCurrenciesChanged;
    engine::Event<> onLevelChanged;
    /// A level was won and booked.
    engine::Event<> onLevelCleared;
    engine::Event<> onBestScoreChanged;
    /// The first skin must be chosen before a level can be prepared.
    engine::Event<> selectBaseCharacter;
    engine::Event<> onCohortChanged;

    /// When set, the next frame restarts the level and clears it.
    bool needRestart = false;

    AppController();
    /// A copy keeps the authored references; it listens and makes its item controllers on its own.
    AppController(const AppController& other);
    ~AppController() override;

    template <class V>
    void Fields(V& v) {
        v("coreGame", coreGame);
        v("savedDataController", savedDataController);
        v("metaDef", metaDef);
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The saved counters: levels won (zero-based player level), coins, best score.
    std::int64_t GetPlayerLevel();
    std::int64_t GetCurrencies();
    std::int64_t GetBestScore();

    /// The main menu's start button.
    void Go();
    void Restart();
    void Quit();
    /// Character selection: unlocks and selects skin `index` while the first skin must be chosen (an
    /// index without a skin is logged and chooses nothing), then Quit().
    void SelectBaseSkin(std::int32_t index);
    /// Adds coins to the saved wallet, saves and raises onCurrenciesChanged.
    void WinCurrencies(std::int64_t count);
    /// Pays `cost` from the saved inventory and raises onCurrenciesChanged; false (nothing changed) when it
    /// cannot be paid. The unlock that follows a purchase saves the record.
    bool TryPayCost(const SavedDataTU& cost);
    /// Puts the player in `cohort` at the publisher services SDK, evaluates every flag again, raises
    /// onCohortChanged, sets the interstitial conditions again and Quit()s.
    void SetPlayerCohort(const std::optional<std::string>& cohort);
    /// Deletes every stored setting, forgets the pending buffs, resets the saved record (the base weapon is
    /// owned again), raises onCurrenciesChanged and onLevelChanged, clears the carried special weapon and
    /// Quit()s.
    void ResetData();

    // Debug menu.
    void DebugNextLevel();
    void DebugRich();
    void DebugPoor();
    void ToggleWater(bool value);
    void ToggleGround(bool value);

    // Item controllers, made on first use and then kept.
    Tolvane::PlayerSkinController& PlayerSkinController();
    CustomizableController<PetDef, PetData>& PetController();
    Tolvane::WeaponController& WeaponController();
    Tolvane::SpecialAttacksController& SpecialAttacksController();
    Tolvane::BuffsController& BuffsController();

private:
    /// Quit's steps; false when no level was prepared.
    bool PrepareLevel();
    void OnGameWon();
    void OnGameOver();
    void SaveWeapons();
    void SaveBuffs();
    void RegisterBestScore();
    void SetInterstitialConditions();
    /// The saved-data controller; one keeping its record in memory is added when none is set (logged).
    SavedDataController& Saved();
    SavedData& Record();
    void Save();
    /// The player level as a level index the generator accepts.
    std::int64_t LevelToPlay();

    std::unique_ptr<Tolvane::PlayerSkinController> playerSkinController_;
    std::unique_ptr<CustomizableController<PetDef, PetData>> petController_;
    std::unique_ptr<Tolvane::WeaponController> weaponController_;
    std::unique_ptr<Tolvane::SpecialAttacksController> specialAttacksController_;
    std::unique_ptr<Tolvane::BuffsController> buffsController_;

    engine::Ref<CoreController> listenedCore_;
    engine::ListenerId wonListener_ = 0;
    engine::ListenerId overListener_ = 0;
    engine::ListenerId coinsListener_ = 0;
};

}  // namespace Tolvane
