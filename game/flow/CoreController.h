#pragma once
// Runs one level of play: owns the game state machine and its seven states, builds the level's sections,
// creates the character, the pet and the enemy links, counts kills and score, and drives the end of the
// level (end zone, win and helicopter, or game over and revive). Other parts follow it through its events.
//
// The level's road: Warmup (GS_WARMUP: the level is built and stands still), Go (onGameStarted, then
// GS_STARTED), the last enemy dies (the end zones open), the character reaches an end zone (ReachEnd:
// GS_END_LEVEL with the end game, then GS_WON; GS_WON at once without it), or it dies first (GS_GAME_OVER;
// Respawn once per level returns to GS_STARTED).
//
// Every random draw of a level (sections, decoration, weapon boxes, pickups, end-zone rewards) takes from
// globalRandom, reseeded at warm-up with the level's seed, so one level index played again is built the
// same way. The first seed comes from the engine's global random source (seeded by the application), not
// from the clock, so that seeded runs are reproducible.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"
#include "game/core/CoreGame.h"
#include "game/core/GameStateType.h"
#include "game/core/ScoreType.h"
#include "game/level/LevelGenerator.h"
#include "game/powers/CoreCurrenciesController.h"
#include "game/progression/WeaponSlot.h"
#include "toolkit/fsm/FiniteStateMachine.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace Tolvane {

class AI;
class CamController;
class Damageable;
class IInputsListener;
class Pet;
class PetDef;
class Pickup;
class PickupsController;
class Player;
class PlayerSkinDef;
class Section;
class SpecialAttackDef;
class WeaponBox;
class WinZone;
struct PendingBuffData;

class CoreController final : public CoreGame {
public:
    engine::Ref<class CoreDef> def;
    engine::Ref<CamController> cam;
    engine::Ref<PickupsController> pickupController;
    /// Parent of every object made for the level; emptied at each warm-up.
    engine::Ref<engine::Transform> dynamicCont;

    engine::Event<> onWarmup;
    engine::Event<> onGameStarted;
    engine::Event<> onRevive;
    engine::Event<> onGameWon;
    engine::Event<> onGameOver;
    engine::Event<> onSectionCompleted;
    engine::Event<> onSectionChanged;
    /// Increment, scoring object, kind.
    engine::Event<std::int32_t, engine::Transform*, ScoreType> onScore;

    SectionList lastWonLevel;
    /// When not empty the next level is made of these sections; cleared after use.
    SectionList debugForcedLevel;
    CoreCurrenciesController currenciesController;
    engine::RandomGenerator globalRandom{0};
    std::int32_t currentLevelSeed = 0;
    std::shared_ptr<PendingBuffData> pendingBuffData;

    Pelk::Toolkit::FSM::FiniteStateMachine<GameStateType> GameStateMachine;
    GameStateType GS_WARMUP;
    GameStateType GS_STARTED;
    GameStateType GS_SECTION_ENDING;
    GameStateType GS_SECTION_TRANSTION;
    GameStateType GS_END_LEVEL;
    GameStateType GS_WON;
    GameStateType GS_GAME_OVER;

    // Loadout, set between levels by the meta game.
    engine::Ref<WeaponDef> baseWeapon;
    /// Given once at the next character creation, then cleared.
    engine::Ref<WeaponDef> debugSpecialWeapon;
    /// Special weapon carried into the level.
    std::optional<WeaponSlot> lastWeapon;
    /// Special-weapon slot selected when the character is created. The meta game copies it from the saved
    /// weapons record (whose selected index starts at 0) only when it hands over a weapon, so until then
    /// it keeps this start value, the record's: slot 0 is the first special weapon (the first unlocked one
    /// with the all-weapons cohort), and with no special weapon SelectWeapon falls back to the base one.
    std::int32_t lastSelectedWeaponIndex = 0;
    engine::Ref<PlayerSkinDef> playerSkinDef;
    engine::Ref<PetDef> petDef;
    engine::Ref<SpecialAttackDef> attackDef;
    std::vector<engine::Ref<WeaponDef>> unlockedWeaponsDef;
    engine::Ref<WeaponDef> lastRewardWeaponDef;

    engine::Ref<engine::GameObject> water;
    /// New sections hide their ground when false (debug menu).
    bool debugIsGroundVisible = true;
    std::vector<engine::Ref<WeaponBox>> weaponBoxes;
    bool hasNotifiedLevelCleared = false;
    /// Buffer of the end-level overlap query.
    std::vector<engine::Collider*> results;

    CoreController();
    /// A copy gets its own states (their callbacks act on the copy) and the authored references only.
    CoreController(const CoreController& other);

    template <class V>
    void Fields(V& v) {
        CoreGame::Fields(v);
        v("def", def);
        v("cam", cam);
        v("pickupController", pickupController);
        v("dynamicCont", dynamicCont);
    }

    void Awake() override;
    void Update() override;

    // Level flow.
    void Warmup(std::int64_t levelIdx, std::shared_ptr<PendingBuffData> buffData);
    void Go();
    /// Warmup of the same level (same seed) then Go.
    void Restart();
    void ReachEnd();
    /// Enters GS_WON unless it is current; ignored (logged) before the level has started.
    void Win();
    void TryWin();
    /// Enters GS_GAME_OVER whatever the state of a started level (after a win too); ignored (logged)
    /// before the level has started.
    void GameOver();
    /// A level is being played or has ended: the state is neither GS_WARMUP nor none.
    bool LevelStarted() const;
    void Respawn();
    bool IsLevelCleared() const;
    bool IsCurrentLevelBoss() const;
    IInputsListener* GetCurrentInputsListener() const override;
    const std::vector<engine::Ref<WeaponBox>>& GetWeaponBoxes() const { return weaponBoxes; }

    // Loadout.
    void SetPlayerSkin(PlayerSkinDef* skin);
    void SetPet(PetDef* pet);
    void SetSpecialAttack(SpecialAttackDef* def);
    void SetWeapon(WeaponDef* weapon);
    void AddWeapon(WeaponDef* weapon, std::int32_t ammunitions);
    void SetUnlockedWeaponsDef(WeaponDef* base, std::vector<engine::Ref<WeaponDef>> weapons,
                               WeaponDef* lastReward);
    void ResetData() { lastWeapon.reset(); }

    // Kills and pickups.
    void RegisterAiToKill(AI* ai) override;
    void OnKillAi(AI* ai);
    void IncScore(std::int32_t inc, engine::Transform* source, ScoreType type);
    /// Drops the character's selected special weapon into a box at its feet.
    void DropSpecialWeapon();

    // Debug switches.
    void SetDebugFireRate(float rate);
    void SetGodMode(bool godMode);
    void SetFireModeMax(bool atMax);
    void ToggleWater(bool enabled);
    void ToggleGround(bool enabled);

    Section* CurrentSection() const override;
    engine::RandomGenerator& LevelRandom() override { return globalRandom; }
    void WinCurrency(std::int32_t count, engine::Transform* from) override {
        currenciesController.WinCurrency(count, from);
    }
    std::int32_t CurrentSectionIndex() const { return currentSectionIndex_; }
    std::int64_t Score() const { return score_; }
    std::int64_t CurrentLevelIdx() const { return currentLevelIdx_; }
    Player* CurrentPlayer() const;
    Pet* CurrentPet() const;
    std::int32_t AiToKillLevel() const { return aiToKillLevel_; }
    std::int32_t AiKilledLevel() const { return aiKilledLevel_; }
    bool RespawnDone() const { return respawnDone_; }
    const SectionList& CurrentLevelTemplates() const { return currentLevelTemplates_; }
    float DebugFireRate() const { return debugFireRate_; }
    bool DebugGodMode() const { return debugGodMode_; }
    bool DebugFireModeMax() const { return debugFireModeMax_; }

private:
    void CreateStates();
    void EnterWarmup();
    void EnterGame();
    void GameUpdate();
    void EnterEndLevel();
    void EnterWon();
    void EnterGameOver();
    void SectionEndingUpdate();
    void EnterSectionTransition();
    void SectionTransitionUpdate();
    void EndSection();
    Section* CreateCurrentSection();
    Section* CreateSection(Section* sectionTemplate);
    void CreateEmptySections();
    void PlaceWeaponBoxes(Section& section);
    void CreatePlayer();
    /// Removes the kill listeners of the previous level (pooled enemies come back with their events).
    void ForgetKillListeners();
    void CreatePet();
    void SetupAis();
    void ApplyDebugSwitches();
    void OnCatchPickup(Pickup* pickup);
    void CatchWeaponBox(WeaponBox& box);
    void KillEnemiesAround(const WinZone& zone);
    engine::Routine SwapWeaponBox(engine::Ref<WeaponBox> caught, WeaponSlot dropped);
    engine::Routine WinAfterEndGameAttack(engine::Ref<WinZone> zone);

    engine::Ref<Section> currentSection_;
    std::int32_t currentSectionIndex_ = 0;
    std::int64_t score_ = 0;
    std::int64_t currentLevelIdx_ = 0;
    engine::Ref<Player> currentPlayer_;
    engine::Ref<Pet> currentPet_;
    std::int32_t aiToKillLevel_ = 0;
    std::int32_t aiKilledLevel_ = 0;
    bool respawnDone_ = false;
    SectionList currentLevelTemplates_;
    float debugFireRate_ = 1.f;
    bool debugGodMode_ = false;
    bool debugFireModeMax_ = false;
    struct KillListener {
        engine::Ref<Damageable> damageable;
        engine::ListenerId id;
    };
    std::vector<KillListener> killListeners_;
};

}  // namespace Tolvane
