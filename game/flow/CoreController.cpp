/*
 * Drives a level from build to result through state callbacks: the public methods mostly pick a
 * state, and the Enter and Update methods wired in CreateStates do the work. Warmup must come
 * before Go, because it fills the section, character and enemy links that EnterGame then sets
 * moving. Random draws share globalRandom, so their order is part of how a level is reproduced.
 * Section, character and pet are held as references that may be null, and the methods test them
 * before use. The end of a level comes from the character's listeners, from the end-game attack or
 * from running out of sections.
 */
#include "game/flow/CoreController.h"

#include <climits>
#include <memory>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/core/CoreDef.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/AISplitOnDeath.h"
#include "game/enemies/AiSpawner.h"
#include "game/enemies/BossSpawnAI.h"
#include "game/enemies/Damageable.h"
#include "game/level/AmbianceController.h"
#include "game/level/FinalCopter.h"
#include "game/level/GroundGenerator.h"
#include "game/level/Section.h"
#include "game/level/TutorialHandler.h"
#include "game/level/WinZone.h"
#include "game/player/AimHelper.h"
#include "game/player/CamController.h"
#include "game/player/Player.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/player/WinHandler.h"
#include "game/powers/Pet.h"
#include "game/powers/PickupsController.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/FeatureFlags.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/random/RandomExtensions.h"

namespace Tolvane {

using Pelk::Toolkit::RandomExtensions;
using Pelk::Toolkit::Pooling::PoolsManager;

namespace {

// Size given to the results buffer by both constructors; the overlap query writes its hits into
// that buffer.
constexpr std::size_t kEndLevelQuerySize = 256;
// Wait between the release of the end-game attack and the moment the zone's rewards expire and the
// win is booked.
constexpr float kEndGameExpireDelay = 1.25f;

}  // namespace

CoreController::CoreController() : results(kEndLevelQuerySize, nullptr) { CreateStates(); }

// Members missing from this list start from their in-class defaults: level index 0, no score, no
// section or character. The copy's seed is drawn in its own Awake.
CoreController::CoreController(const CoreController& other)
    : CoreGame(other),
      def(other.def),
      cam(other.cam),
      pickupController(other.pickupController),
      dynamicCont(other.dynamicCont),
      results(kEndLevelQuerySize, nullptr) {
    CreateStates();
}

// The callbacks capture this, and the states are members, so neither outlives the other. Only
// GS_STARTED and GS_END_LEVEL are given an input listener here; the end-level state needs one
// because its exit depends on the character's special attack being released.
void CoreController::CreateStates() {
    GS_WARMUP.startAction = [this] { EnterWarmup(); };
    GS_STARTED.startAction = [this] { EnterGame(); };
    GS_STARTED.updateAction = [this] { GameUpdate(); };
    GS_STARTED.getInputsListenerFunc = [this]() -> IInputsListener* { return CurrentPlayer(); };
    GS_SECTION_ENDING.updateAction = [this] { SectionEndingUpdate(); };
    GS_SECTION_TRANSTION.startAction = [this] { EnterSectionTransition(); };
    GS_SECTION_TRANSTION.updateAction = [this] { SectionTransitionUpdate(); };
    GS_END_LEVEL.startAction = [this] { EnterEndLevel(); };
    GS_END_LEVEL.getInputsListenerFunc = [this]() -> IInputsListener* { return CurrentPlayer(); };
    GS_WON.startAction = [this] { EnterWon(); };
    GS_GAME_OVER.startAction = [this] { EnterGameOver(); };
}

void CoreController::Awake() {
    if (def) currenciesController.Setup(def->currencies);
    // Two steps: the engine's global source seeds this generator, and the generator's first number
    // becomes the level seed. The current index starts at 0, so a first Warmup(0) keeps this seed,
    // while a first Warmup(3) draws another.
    globalRandom = engine::RandomGenerator(engine::Random::Range(0, INT_MAX));
    currentLevelSeed = globalRandom.Next();
}

void CoreController::Update() { GameStateMachine.Update(); }

void CoreController::Warmup(std::int64_t levelIdx, std::shared_ptr<PendingBuffData> buffData) {
    pendingBuffData = std::move(buffData);
    // Must run before the index is overwritten, or the comparison would always find the same
    // level. The new seed is drawn from wherever the previous level left globalRandom, so it
    // depends on how many draws that level made.
    if (levelIdx != currentLevelIdx_) currentLevelSeed = globalRandom.Next();
    currentLevelIdx_ = levelIdx;
    GameStateMachine.SetState(&GS_WARMUP);
}

void CoreController::Go() {
    // Listeners run before the state changes: after a Warmup they still find GS_WARMUP current and
    // LevelStarted() false, and the enemies are still held.
    onGameStarted.Invoke();
    GameStateMachine.SetState(&GS_STARTED);
}

void CoreController::Restart() {
    // The argument is a copy of the shared pointer, so Warmup can move it back into the same
    // member without losing the buff data.
    Warmup(currentLevelIdx_, pendingBuffData);
    Go();
}

void CoreController::EnterWarmup() {
    weaponBoxes.clear();
    score_ = 0;
    hasNotifiedLevelCleared = false;
    aiToKillLevel_ = 0;
    aiKilledLevel_ = 0;
    respawnDone_ = false;
    // Done before the level's objects go back to their pools, so that a reused enemy doesn't carry
    // a listener from the level being cleared.
    ForgetKillListeners();
    if (AIManager* ais = AIManager::Instance()) ais->Clear();
    currenciesController.Reset();
    if (engine::Transform* cont = dynamicCont.get()) {
        PoolsManager::ReleaseAllPooledChildren(cont);
        // Walks from the last child to the first, so a child that leaves the container doesn't
        // shift those still to visit. The test also suits an unsigned index: 3 children give 2, 1,
        // 0, and none gives no pass at all.
        for (std::size_t i = cont->childCount(); i-- > 0;)
            PoolsManager::ReleaseObject(cont->GetChild(i)->gameObject());
    }
    if (PickupsController* pickups = pickupController.get()) pickups->Clear();

    // Reseeding comes before the first draw of the build. The draws then follow in a fixed order
    // (level, section, decoration), so an extra draw put in between changes everything drawn after
    // it for the same seed.
    globalRandom = engine::RandomGenerator(currentLevelSeed);
    if (AmbianceController* ambiance = AmbianceController::Instance()) {
        ambiance->SetAmbianceIndex(static_cast<int>(currentLevelIdx_), false, true);
    }
    // The word class is needed here: within this class the plain name CoreDef means the inherited
    // function called on the right.
    if (class CoreDef* core = CoreDef()) {
        LevelGenerator::GenerateLevel(*core, currentLevelIdx_, globalRandom, lastWonLevel, debugForcedLevel,
                                      currentLevelTemplates_);
    } else {
        currentLevelTemplates_.clear();
    }
    debugForcedLevel.clear();
    currentSectionIndex_ = 0;

    // The order matters. The section comes first because its ground gives the character's start
    // position and its spawners run before SetupAis walks the enemy list; the character comes
    // before the pet, the enemies and the camera, which are all handed CurrentPlayer().
    currentSection_ = CreateCurrentSection();
    CreateEmptySections();
    CreatePlayer();
    CreatePet();
    SetupAis();
    if (CamController* c = cam.get()) c->Setup(CurrentPlayer());
    ApplyDebugSwitches();
    onWarmup.Invoke();
}

Section* CoreController::CreateCurrentSection() {
    // The tutorial section replaces the generated one on level 0 only, whatever the section index.
    // Otherwise an index past the list leaves the template null, which CreateSection logs and
    // answers with null.
    const bool tutorial = IsFeatureOn(ABFeatures::FEAT_TUTORIAL) && currentLevelIdx_ == 0;
    Section* sectionTemplate = nullptr;
    if (tutorial) {
        sectionTemplate = def ? def->tutoAbTest.get() : nullptr;
    } else if (currentSectionIndex_ < static_cast<std::int32_t>(currentLevelTemplates_.size())) {
        sectionTemplate = currentLevelTemplates_[static_cast<std::size_t>(currentSectionIndex_)].get();
    }
    return CreateSection(sectionTemplate);
}

Section* CoreController::CreateSection(Section* sectionTemplate) {
    // The list holds boxes of the section being replaced, so it is emptied even when no new
    // section can be made.
    weaponBoxes.clear();
    if (!sectionTemplate) {
        engine::Log::Error("The level has no section to play", this);
        return nullptr;
    }
    auto* section = engine::Instantiate(*sectionTemplate, dynamicCont.get());
    section->Setup(CoreDef(), debugIsGroundVisible);
    section->transform()->SetPosition(engine::Vec3::zero);
    // Boxes are left out when the player may choose among all weapons in game, since CreatePlayer
    // then hands over every unlocked one.
    if (IsFeatureOn(ABFeatures::FEAT_WEAPONS) && !IsFeatureOn(ABFeatures::FEAT_ALL_WEAPONS_CHOICE_IN_GAME)) {
        PlaceWeaponBoxes(*section);
    }
    for (AiSpawner* spawner : section->gameObject()->GetComponentsInChildren<AiSpawner>()) spawner->Spawn();

    // Read before water is pointed at the new copy, so that a choice made with ToggleWater carries
    // over to the next section. With no water yet, the copy starts switched on.
    const bool waterActive = water ? water->activeSelf() : true;
    if (engine::GameObject* waterTemplate = def ? def->waterTemplate.get() : nullptr) {
        engine::GameObject* copy = engine::Instantiate(*waterTemplate, section->transform());
        copy->transform().SetPosition(engine::Vec3::zero);
        water = copy;
        copy->SetActive(waterActive);
    }
    return section;
}

void CoreController::CreateEmptySections() {
    if (!def) return;
    for (const engine::Vector3& pos : def->emptySectionPos) {
        if (def->sections.empty()) {
            engine::Log::Error("Decorative sections need at least one section in the core definition", this);
            return;
        }
        // Decoration only: the copies get no weapon boxes and their spawners are not run here. An
        // empty entry in the list still uses up a draw, then its place stays bare.
        Section* sectionTemplate = RandomExtensions::ListElem(globalRandom, def->sections).get();
        if (!sectionTemplate) continue;
        auto* section = engine::Instantiate(*sectionTemplate, dynamicCont.get());
        section->Setup(CoreDef(), debugIsGroundVisible);
        // The authored x is a half-width, not a position: an entry of (4, 0, 60) lands at y 0, z
        // 60 and an x drawn between -4 and 4.
        section->transform()->SetPosition(
            {RandomExtensions::MinMax(globalRandom, -pos.x, pos.x), pos.y, pos.z});
    }
}

// Runs at every entry into GS_STARTED: after Go, after a revive and after a section transition.
// Whatever is added here must bear being repeated within one level.
void CoreController::EnterGame() {
    engine::Log::Info("Enter Game");
    Section* section = CurrentSection();
    if (IsFeatureOn(ABFeatures::FEAT_TUTORIAL) && currentLevelIdx_ == 0 && section) {
        if (auto* tutorial = section->GetComponent<TutorialHandler>()) tutorial->Setup(this);
    }
    if (Player* player = CurrentPlayer()) player->Go();
    // The scene's reactions to the start of play and to the character's death, bound here: the camera's
    // play framing at every entry (a revive included), its death framing at game over.
    if (CamController* c = cam.get()) c->EnterGame();
    if (AIManager* ais = AIManager::Instance()) {
        // Lifts the hold that SetupAis put on the enemies at warm-up: updates on, each enemy free
        // to move, then the release.
        ais->CanUpdate = true;
        for (const auto& ai : ais->allAis) {
            if (ai) ai->CanMove = true;
        }
        ais->ReleaseAllAis();
    }
    // A level without a section still starts its character, camera and enemies; only the links
    // made from the section's own children are skipped.
    if (!section) return;
    for (BossSpawnAI* boss : section->gameObject()->GetComponentsInChildren<BossSpawnAI>()) {
        boss->Setup(CurrentPlayer(), this);
    }
    for (AISplitOnDeath* split : section->gameObject()->GetComponentsInChildren<AISplitOnDeath>())
        split->Setup(this);
}

void CoreController::GameUpdate() {
    // Polled on each update, with the flag keeping the notice to one per warm-up. A level that has
    // no enemies counts as cleared on its first update.
    if (IsLevelCleared() && !hasNotifiedLevelCleared) {
        if (Section* section = CurrentSection()) section->DidClearSection();
        hasNotifiedLevelCleared = true;
    }
}

void CoreController::ReachEnd() {
    GameStateType* state = GameStateMachine.CurrentState();
    // An end zone may report the character again while the end game or the win is running; a
    // second entry would start them over.
    if (state == &GS_END_LEVEL || state == &GS_WON) return;
    if (IsFeatureOn(ABFeatures::FEAT_END_GAME)) {
        GameStateMachine.SetState(&GS_END_LEVEL);
    } else {
        Win();
    }
}

void CoreController::EnterEndLevel() {
    Player* player = CurrentPlayer();
    WinZone* zone = player && player->winHandler ? player->winHandler->WinZone() : nullptr;
    // The enemies around the zone are destroyed first, then the manager stops those that remain,
    // so nothing disturbs the end game.
    if (zone) KillEnemiesAround(*zone);
    if (AIManager* ais = AIManager::Instance()) {
        ais->CanUpdate = false;
        ais->StopAllAis();
    }
    if (!player) return;
    if (WeaponMultiHandler* weapons = player->weaponMultiHandler.get(); weapons && weapons->aimHelper) {
        weapons->aimHelper->isFindingTarget = false;
    }
    if (zone) zone->StartEndGame(this, globalRandom);
    SpecialAttackHandler* attack = player->specialAttackController.get();
    if (!attack) return;
    // Replaces the attack chosen in the loadout for this character only; attackDef is untouched
    // and is given to the next character.
    attack->SetAttackDef(def ? def->endGameDef.attackDef.get() : nullptr);
    // The listener may fire long after this method returns, so it holds references and tests each
    // one. The id sits in shared storage because the lambda is built before AddListener returns
    // the number it will need.
    engine::Ref<CoreController> self = this;
    engine::Ref<Player> playerRef = player;
    engine::Ref<WinZone> zoneRef = zone;
    engine::Ref<SpecialAttackHandler> attackRef = attack;
    // Only the first release ends the level: the listener takes itself off.
    auto id = std::make_shared<engine::ListenerId>(0);
    *id = attack->onSpecialAttack.AddListener([self, playerRef, zoneRef, attackRef, id](float) {
        if (attackRef) attackRef->onSpecialAttack.RemoveListener(*id);
        if (!self) return;
        if (playerRef) playerRef->OnWin();
        self->StartCoroutine(self->WinAfterEndGameAttack(zoneRef));
    });
}

void CoreController::KillEnemiesAround(const WinZone& zone) {
    const int found =
        engine::Physics::OverlapSphereNonAlloc(zone.transform()->position(), zone.endGameKillAiRadius,
                                               results, engine::LayerMask::GetMask({"Enemy"}));
    // Only the first found entries belong to this query; those after them may be left from an
    // earlier one.
    for (int i = 0; i < found; ++i) {
        engine::Collider* c = results[static_cast<std::size_t>(i)];
        // The collider can sit on a child object of the enemy, so the search goes up through its
        // parents.
        if (auto* damageable = c ? c->gameObject()->GetComponentInParent<Damageable>() : nullptr) {
            damageable->ForceDestroy(true);
        }
    }
}

engine::Routine CoreController::WinAfterEndGameAttack(engine::Ref<WinZone> zone) {
    // The zone is taken by value, so the reference lives in the routine across the wait, and it is
    // tested again afterwards because the zone may be gone by then.
    co_await engine::WaitForSeconds{kEndGameExpireDelay};
    if (zone) zone->ExpireRewards();
    Win();
}

// A level that has not started (warm-up, or no level yet) can be neither won nor lost: an enemy that
// touches the waiting character, or a win asked for behind the menu, would book a result without a start.
bool CoreController::LevelStarted() const {
    const GameStateType* state = GameStateMachine.CurrentState();
    return state && state != &GS_WARMUP;
}

void CoreController::Win() {
    if (!LevelStarted()) {
        engine::Log::Warning("Win ignored: the level has not started");
        return;
    }
    // Entering GS_WON a second time would create another helicopter and fire onGameWon again.
    if (GameStateMachine.CurrentState() != &GS_WON) GameStateMachine.SetState(&GS_WON);
}

void CoreController::TryWin() {
    if (IsLevelCleared()) Win();
}

void CoreController::EnterWon() {
    Player* player = CurrentPlayer();
    if (player) {
        // On the end-game road the attack listener has already called OnWin, so this is the second
        // call there; on a direct win it is the first.
        player->OnWin();
        if (WinHandler* win = player->winHandler.get()) win->DidWin();
    }
    if (FinalCopter* copterTemplate = def ? def->finalCopter.get() : nullptr) {
        auto* copter = engine::Instantiate(*copterTemplate, dynamicCont.get());
        copter->Catch(player, [] { engine::Log::Info("Copter done"); });
    }
    engine::Log::Info("VICTORY");
    onGameWon.Invoke();
    if (CamController* c = cam.get()) c->Won();
    // Kept for the next warm-up, where GenerateLevel receives it. A lost level leaves the previous
    // value in place.
    lastWonLevel = currentLevelTemplates_;
}

void CoreController::GameOver() {
    if (!LevelStarted()) {
        engine::Log::Warning("Game over ignored: the level has not started");
        return;
    }
    GameStateMachine.SetState(&GS_GAME_OVER);
}

void CoreController::EnterGameOver() {
    engine::Log::Info("GAME OVER");
    if (CamController* c = cam.get()) c->Died();
    onGameOver.Invoke();
}

void CoreController::Respawn() {
    // The character is revived before the state changes, because entering GS_STARTED calls its Go.
    if (Player* player = CurrentPlayer()) player->Respawn();
    onRevive.Invoke();
    // Only records the revive, after the onRevive listeners have run; the method doesn't test it.
    // Callers read RespawnDone() to decide whether to offer one, and EnterWarmup resets it.
    respawnDone_ = true;
    GameStateMachine.SetState(&GS_STARTED);
}

void CoreController::EndSection() {
    // The state changes before the event, so listeners already find GS_SECTION_ENDING current.
    // From there the two timed updates lead on to the next section and back to GS_STARTED.
    GameStateMachine.SetState(&GS_SECTION_ENDING);
    onSectionCompleted.Invoke();
}

void CoreController::SectionEndingUpdate() {
    if (def && GameStateMachine.GetCurrentStateDuration() > def->sectionEndingDuration) {
        GameStateMachine.SetState(&GS_SECTION_TRANSTION);
    }
}

void CoreController::EnterSectionTransition() {
    // Raised before the event so that listeners read the new index, while the old section still
    // stands. With 3 templates, leaving index 2 gives 3, which is past the end, and the level is
    // won instead.
    ++currentSectionIndex_;
    onSectionChanged.Invoke();
    if (currentSectionIndex_ >= static_cast<std::int32_t>(currentLevelTemplates_.size())) {
        Win();
        return;
    }
    if (Section* section = CurrentSection()) engine::Destroy(section->gameObject());
    currentSection_ = CreateCurrentSection();
}

void CoreController::SectionTransitionUpdate() {
    if (def && GameStateMachine.GetCurrentStateDuration() > def->sectionTransitionDuration) {
        // Going back to GS_STARTED runs EnterGame again, which links the bosses and splitting
        // enemies of the new section.
        GameStateMachine.SetState(&GS_STARTED);
    }
}

Section* CoreController::CurrentSection() const { return currentSection_.get(); }
Player* CoreController::CurrentPlayer() const { return currentPlayer_.get(); }
Pet* CoreController::CurrentPet() const { return currentPet_.get(); }

bool CoreController::IsLevelCleared() const {
    const AIManager* ais = AIManager::Instance();
    // Without an enemy manager there is nothing to kill, so the level counts as cleared.
    return !ais || ais->Count() == 0;
}

bool CoreController::IsCurrentLevelBoss() const {
    const Section* section = CurrentSection();
    return section && section->isBossLevel;
}

IInputsListener* CoreController::GetCurrentInputsListener() const {
    const GameStateType* state = GameStateMachine.CurrentState();
    // Null has three sources: no state yet, a state without a listener function, or a function
    // that finds no character. Callers must expect it.
    if (!state || !state->getInputsListenerFunc) return nullptr;
    return state->getInputsListenerFunc();
}

}  // namespace Tolvane
