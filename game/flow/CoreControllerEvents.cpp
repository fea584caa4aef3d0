// The core controller's work for the objects of a level: the character with its loadout, the pet, the
// enemy links, kills and score, caught pickups, weapon boxes and the debug switches.
#include <cfloat>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "game/core/CoreDef.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/Damageable.h"
#include "game/flow/CoreController.h"
#include "game/level/GroundGenerator.h"
#include "game/level/Section.h"
#include "game/player/DeathHandler.h"
#include "game/player/Player.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/player/WinHandler.h"
#include "game/powers/BuffPickup.h"
#include "game/powers/BuffsHandler.h"
#include "game/powers/Pet.h"
#include "game/powers/PickupCatcher.h"
#include "game/powers/PickupsController.h"
#include "game/powers/WeaponBox.h"
#include "game/powers/WeaponBoxSpawner.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/FeatureFlags.h"
#include "game/progression/PetDef.h"
#include "game/progression/PlayerSkinDef.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/random/RandomExtensions.h"

namespace Tolvane {

using Pelk::Toolkit::RandomExtensions;
using Pelk::Toolkit::Pooling::PoolsManager;

// Setup comes first with the base weapon, then the special weapons are added, then one is
// selected. The current section must already exist, since its ground places the character.
void CoreController::CreatePlayer() {
    Player* playerTemplate = playerSkinDef ? playerSkinDef->template_.get() : nullptr;
    if (!playerTemplate) {
        engine::Log::Error("No player skin with a template to create the character from", this);
        // Drops the reference to the previous character, so the methods that test CurrentPlayer()
        // do nothing rather than act on an old one.
        currentPlayer_ = nullptr;
        return;
    }
    Player* player = engine::Instantiate(*playerTemplate, dynamicCont.get());
    currentPlayer_ = player;
    // The world is heard from the character.
    player->gameObject()->AddComponent<engine::AudioListener>();
    player->Setup(baseWeapon.get(), {}, pendingBuffData);

    if (WeaponMultiHandler* weapons = player->weaponMultiHandler.get()) {
        // A stored weapon with a negative count is not carried over, while an empty one is: 0
        // passes, -1 doesn't.
        const bool carryLast = lastWeapon && lastWeapon->ammunitions >= 0;
        // One source wins. The debug weapon shuts out both the unlocked and the carried weapons
        // for this character, and is cleared so that the next one gets the normal loadout.
        if (debugSpecialWeapon) {
            weapons->AddSpecialWeapon(debugSpecialWeapon.get(), debugSpecialWeapon->spawnAmmunitions);
            debugSpecialWeapon = nullptr;
        } else if (IsFeatureOn(ABFeatures::FEAT_ALL_WEAPONS_CHOICE_IN_GAME)) {
            for (const auto& w : unlockedWeaponsDef) weapons->AddSpecialWeapon(w.get(), -1);
            // Added after the unlocked weapons, so these keep the first slots that
            // lastSelectedWeaponIndex counts from.
            if (carryLast) weapons->AddSpecialWeapon(lastWeapon->weaponDef.get(), lastWeapon->ammunitions);
        } else if (carryLast) {
            weapons->AddSpecialWeapon(lastWeapon->weaponDef.get(), lastWeapon->ammunitions);
        }
        // Must follow the additions, because the index refers to the slots they have just filled.
        weapons->SelectWeapon(lastSelectedWeaponIndex, true);
    }

    // The listeners hang on the new character's parts and hold a reference to the controller,
    // tested at each call, so an event that comes after the controller is gone does nothing.
    engine::Ref<CoreController> self = this;
    if (WinHandler* win = player->winHandler.get()) {
        win->onReachEnd.AddListener([self] {
            if (self) self->ReachEnd();
        });
    }
    if (DeathHandler* death = player->deathHandler.get()) {
        death->onDie.AddListener([self] {
            if (self) self->GameOver();
        });
    }
    if (PickupCatcher* catcher = player->pickupCatcher.get()) {
        catcher->onCatchPickup.AddListener([self](Pickup* p) {
            if (self) self->OnCatchPickup(p);
        });
    }
    if (SpecialAttackHandler* attack = player->specialAttackController.get())
        attack->SetAttackDef(attackDef.get());

    const Section* section = CurrentSection();
    const GroundGenerator* ground = section ? section->Ground() : nullptr;
    // Without a section or its ground the character stands at the origin, which is also where
    // CreateSection puts the section.
    player->transform()->SetPosition(ground ? ground->StartPos() : engine::Vec3::zero);
    // The pickups get the address of globalRandom, not a copy, so their draws advance the level's
    // own sequence. The address stays good across warm-ups because reseeding assigns to the same
    // member.
    if (PickupsController* pickups = pickupController.get()) pickups->Setup(&globalRandom, player);
}

void CoreController::CreatePet() {
    // The old pet goes even when no new one is chosen, so changing to no pet takes effect at the
    // next warm-up and CurrentPet() is then null.
    if (Pet* old = currentPet_.get()) engine::Destroy(old->gameObject());
    currentPet_ = nullptr;
    Pet* petTemplate = petDef ? petDef->petTemplate.get() : nullptr;
    if (!petTemplate) return;
    Pet* pet = engine::Instantiate(*petTemplate, dynamicCont.get());
    currentPet_ = pet;
    // Takes the current character, so CreatePlayer must have run before.
    pet->Setup(CurrentPlayer(), true);
}

void CoreController::SetupAis() {
    AIManager* ais = AIManager::Instance();
    if (!ais) return;
    // Goes by index and reads the size again at each pass, so the loop stays valid if the list
    // grows during the calls; a range loop would not.
    for (std::size_t i = 0; i < ais->allAis.size(); ++i) {
        if (AI* ai = ais->allAis[i].get()) {
            ai->SetTarget(CurrentPlayer());
            RegisterAiToKill(ai);
        }
    }
    // One forced update runs while the targets are already set, and only then are updates switched
    // off. The enemies then stand held until EnterGame releases them.
    ais->ForceUpdate();
    ais->CanUpdate = false;
    ais->HoldAllAis();
}

// One registration books at most one kill: the listener removes itself when its enemy's life ends, so a
// pooled enemy handed out again (in this level or the next) is counted only by its new registration.
// Enemies released by the clean-up without dying keep their listener until the next warm-up forgets it.
void CoreController::RegisterAiToKill(AI* ai) {
    if (!ai) return;
    if (Damageable* damageable = ai->damageable.get()) {
        // The listener must know its own id to remove itself, but the id exists only once
        // AddListener has returned. The shared number is captured first and filled in afterwards.
        auto id = std::make_shared<engine::ListenerId>(0);
        *id = damageable->onDestroy.AddListener(
            [self = engine::Ref<CoreController>(this), aiRef = engine::Ref<AI>(ai),
             target = engine::Ref<Damageable>(damageable), id](bool hardDestroy) {
                if (Damageable* d = target.get()) d->onDestroy.RemoveListener(*id);
                // A hard destroy ends the registration without booking a kill: no score, no
                // pickups and no step of aiKilledLevel_.
                if (!hardDestroy && self) self->OnKillAi(aiRef.get());
            });
        // The entry stays after the enemy has died, so ForgetKillListeners also goes through ids
        // whose listener has already removed itself.
        killListeners_.push_back({damageable, *id});
    }
    ++aiToKillLevel_;
}

void CoreController::ForgetKillListeners() {
    for (const KillListener& k : killListeners_) {
        if (Damageable* d = k.damageable.get()) d->onDestroy.RemoveListener(k.id);
    }
    killListeners_.clear();
}

// Needs the enemy while its transform and pickup settings can still be read, as the score event
// and the pickups both use them.
void CoreController::OnKillAi(AI* ai) {
    if (!ai) return;
    Player* player = CurrentPlayer();
    if (player && player->specialAttackController) player->specialAttackController->OnKill(ai);
    IncScore(1, ai->transform(), ScoreType::DEFAULT_SCORE);
    if (PickupsController* pickups = pickupController.get()) {
        pickups->SpawnPickup(ai->transform()->position(), ai->forcePickupCount, ai->radiusPickupSpawn,
                             dynamicCont.get());
    }
    // Raised last, so onScore listeners see the count from before this kill: at the first one they
    // read a score of 1 and a kill count of 0.
    ++aiKilledLevel_;
}

void CoreController::IncScore(std::int32_t inc, engine::Transform* source, ScoreType type) {
    // The total is updated before the event, so a listener that reads Score() gets the new value
    // and inc tells it the difference.
    score_ += inc;
    onScore.Invoke(inc, source, type);
}

void CoreController::OnCatchPickup(Pickup* pickup) {
    if (!pickup) return;
    // The type field picks the branch and the cast then checks that the object really is of that
    // class. A mismatch is logged and gives nothing, but the pickup is still removed below.
    switch (pickup->type) {
        case PickupType::PT_COIN: currenciesController.WinCurrency(1, pickup->transform()); break;
        case PickupType::PT_WEAPON:
            if (auto* box = engine::Cast<WeaponBox>(pickup)) {
                CatchWeaponBox(*box);
            } else {
                engine::Log::Error("Pickup with PT_WEAPON type without script WeaponBox", pickup);
            }
            break;
        case PickupType::PT_BUFF: {
            auto* buff = engine::Cast<BuffPickup>(pickup);
            if (!buff) {
                engine::Log::Error("Pickup with PT_BUFF type without script BuffPickup", pickup);
            } else if (Player* player = CurrentPlayer(); player && player->buffsHandler) {
                player->buffsHandler->StartBuff(buff->buff.get(), pickup->transform());
            }
            break;
        }
    }
    // Comes last because the branches above still read the pickup's transform and contents.
    if (PickupsController* pickups = pickupController.get()) pickups->RemovePickup(pickup);
}

void CoreController::CatchWeaponBox(WeaponBox& box) {
    // Leaves the list at once, so GetWeaponBoxes() no longer offers a box that has been caught,
    // even if the character can't take its weapon.
    std::erase_if(weaponBoxes, [&box](const engine::Ref<WeaponBox>& b) { return b.get() == &box; });
    Pelk::Toolkit::FX::TryPlayInstance(def ? def->fxPickupWeapon.get() : nullptr, box.transform(),
                                       dynamicCont.get());
    Player* player = CurrentPlayer();
    WeaponMultiHandler* weapons = player ? player->weaponMultiHandler.get() : nullptr;
    if (!weapons) return;
    // Slot 0 stands for the question whether any special weapon is held, and it is the one
    // compared with the box.
    const WeaponSlot* first = weapons->GetSpecialWeapon(0);
    const WeaponDef* held = first ? first->weaponDef.get() : nullptr;
    // Catching a different weapon swaps. With A in slot 0 and a box of B, A is dropped, a box
    // holding A is scheduled and B is added. With a box of A nothing is dropped and the box's
    // ammunition is simply handed to AddSpecialWeapon.
    if (first && held != box.weaponDef.get()) {
        // The selected special weapon is the one given up; when the base weapon is in hand, slot 0
        // goes instead.
        const std::int32_t index =
            weapons->HasSpecialWeaponSelected() ? weapons->selectedSpecialWeaponIndex() : 0;
        if (std::optional<WeaponSlot> dropped = weapons->DropSpecialWeapon(index)) {
            StartCoroutine(SwapWeaponBox(&box, *dropped));
        }
    }
    // Follows the drop, because the index above was worked out on the slots as they were before
    // this weapon joined them.
    weapons->AddSpecialWeapon(box.weaponDef.get(), box.Ammunitions());
}

// Both arguments are taken by value, so the dropped weapon and the reference to the box live on in
// the routine while it waits.
engine::Routine CoreController::SwapWeaponBox(engine::Ref<WeaponBox> caught, WeaponSlot dropped) {
    // The position is noted now: the caught box may be handed back before the delay ends.
    const engine::Vector3 position = caught->transform()->position();
    co_await engine::WaitForSeconds{caught->spawnOtherBoxDelay};
    // The caught box goes back to its pool, unless it went back already (its own destroy delay was
    // shorter): then it may even be the box handed out below, which must stay.
    const bool handBack = caught && caught->Catched() && caught->gameObject()->activeSelf();
    // handBack is settled before this call: if the pool hands out the same object again, it would
    // be active once more and the test would no longer speak of the caught box.
    WeaponBox* box = WeaponBoxSpawner::SpawnAt(this, dynamicCont.get(), position,
                                               def ? def->weaponBoxTemplate.get() : nullptr, dropped);
    if (box) {
        // The new box appears where the old one was caught, often right under the character, so it
        // waits for the character to move off before it can be taken.
        if (Player* player = CurrentPlayer()) box->WaitForCatcherToGetAway(player->transform());
        weaponBoxes.emplace_back(box);
    }
    if (handBack && caught.get() != box) PoolsManager::ReleaseObject(caught->gameObject());
}

void CoreController::DropSpecialWeapon() {
    Player* player = CurrentPlayer();
    WeaponMultiHandler* weapons = player ? player->weaponMultiHandler.get() : nullptr;
    if (!weapons) return;
    std::optional<WeaponSlot> slot = weapons->DropSpecialWeapon(weapons->selectedSpecialWeaponIndex());
    // No slot comes back when there was nothing to drop, and then no box is made.
    if (!slot) return;
    WeaponBox* box = WeaponBoxSpawner::SpawnAt(this, dynamicCont.get(), player->transform()->position(),
                                               def ? def->weaponBoxTemplate.get() : nullptr, *slot);
    if (box) box->WaitForCatcherToGetAway(player->transform());
}

void CoreController::PlaceWeaponBoxes(Section& section) {
    std::vector<WeaponBoxSpawner*> spawners =
        section.gameObject()->GetComponentsInChildren<WeaponBoxSpawner>();
    // Shuffled with the level's generator, so the choice of places is repeated when the same level
    // is replayed. It also makes the first spawner, which the reward weapon takes, a random one.
    RandomExtensions::Shuffle(globalRandom, spawners);
    // A working copy: each weapon placed is struck from it, so a section doesn't offer the same
    // one twice while unlockedWeaponsDef stays whole.
    std::vector<engine::Ref<WeaponDef>> candidates = unlockedWeaponsDef;
    const std::int32_t maxBoxes = def ? def->weaponBoxMaxSpawnInLevel : 0;
    const float chance = def ? def->chanceToSpawnWeaponBox : 0.f;
    std::int32_t placed = 0;
    // Stops at whichever comes first: no weapon left, no spawner left or the maximum reached.
    // Without a core definition the maximum is 0 and nothing is placed.
    for (std::size_t i = 0; !candidates.empty() && i < spawners.size() && placed < maxBoxes; ++i) {
        // Drawn for every spawner visited, even the first, which may ignore it. The top of 0.999
        // lets a chance of 1 always pass, and the test below makes a chance of 0 always fail. With
        // 0.3, a roll of 0.25 places a box and 0.3 doesn't.
        const float roll = RandomExtensions::MinMax(globalRandom, 0.f, 0.999f);
        WeaponDef* weapon;
        // The latest reward is sure of the first shuffled spawner, without a roll, provided the
        // loop runs at all: some weapon must be unlocked and the maximum must be above 0.
        if (i == 0 && lastRewardWeaponDef) {
            weapon = lastRewardWeaponDef.get();
        } else {
            if (roll >= chance) continue;
            weapon = RandomExtensions::ListElem(globalRandom, candidates).get();
        }
        WeaponBox* box = spawners[i]->Spawn(this, def ? def->weaponBoxTemplate.get() : nullptr, weapon);
        if (box) weaponBoxes.emplace_back(box);
        // The reward weapon may be absent from the candidates, hence the search and the test
        // before erasing.
        const auto it = std::find_if(candidates.begin(), candidates.end(),
                                     [weapon](const engine::Ref<WeaponDef>& w) { return w.get() == weapon; });
        if (it != candidates.end()) candidates.erase(it);
        ++placed;
    }
}

void CoreController::SetPlayerSkin(PlayerSkinDef* skin) { playerSkinDef = skin; }
void CoreController::SetPet(PetDef* pet) { petDef = pet; }

void CoreController::SetSpecialAttack(SpecialAttackDef* attack) {
    // Stored for the characters to come, then given at once to the one in play, if there is one.
    attackDef = attack;
    if (Player* player = CurrentPlayer(); player && player->specialAttackController) {
        player->specialAttackController->SetAttackDef(attack);
    }
}

void CoreController::SetWeapon(WeaponDef* weapon) {
    // Acts on the character in play and stores nothing, so a call made before a character exists
    // has no effect on the next one.
    if (Player* player = CurrentPlayer(); player && player->weaponMultiHandler) {
        player->weaponMultiHandler->SelectOrAddSpecialWeapon(weapon);
    }
}

void CoreController::AddWeapon(WeaponDef* weapon, std::int32_t ammunitions) {
    if (Player* player = CurrentPlayer(); player && player->weaponMultiHandler) {
        player->weaponMultiHandler->AddSpecialWeapon(weapon, ammunitions);
    }
}

void CoreController::SetUnlockedWeaponsDef(WeaponDef* base, std::vector<engine::Ref<WeaponDef>> weapons,
                                           WeaponDef* lastReward) {
    // These three are read when the next section and character are made; the current character
    // keeps its weapons.
    baseWeapon = base;
    unlockedWeaponsDef = std::move(weapons);
    lastRewardWeaponDef = lastReward;
}

void CoreController::SetDebugFireRate(float rate) {
    // Stored first, so the rate survives a missing character and is applied at the next warm-up.
    // It overwrites the rate of the weapons held now; those added later keep their own until the
    // next call.
    debugFireRate_ = rate;
    Player* player = CurrentPlayer();
    if (!player || !player->weaponMultiHandler) return;
    for (const auto& handler : player->weaponMultiHandler->weaponHandlers) {
        if (handler && handler->weapon) handler->weapon->fireRate = rate;
    }
}

void CoreController::SetGodMode(bool godMode) {
    debugGodMode_ = godMode;
    if (Player* player = CurrentPlayer(); player && player->deathHandler) {
        // Switching off writes -1 rather than restoring an earlier value, so any protection
        // running at that moment ends too.
        player->deathHandler->protectUntil = godMode ? FLT_MAX : -1.f;
    }
}

void CoreController::SetFireModeMax(bool atMax) {
    debugFireModeMax_ = atMax;
    if (Player* player = CurrentPlayer(); player && player->specialAttackController) {
        player->specialAttackController->ForceAtMax = atMax;
    }
}

// Each warm-up makes a new character, which knows nothing of the switches. Sending the stored
// values through the setters again brings it in line, so this must run after CreatePlayer.
void CoreController::ApplyDebugSwitches() {
    SetDebugFireRate(debugFireRate_);
    SetGodMode(debugGodMode_);
    SetFireModeMax(debugFireModeMax_);
}

void CoreController::ToggleWater(bool enabled) {
    // No flag is stored: the water object's own active state is the record, and CreateSection
    // reads it when it makes the next copy.
    if (engine::GameObject* w = water.get()) w->SetActive(enabled);
}

void CoreController::ToggleGround(bool enabled) {
    // The flag serves the sections made later, and the call below changes the current one right
    // away. Decorative sections already standing keep the look they were built with.
    debugIsGroundVisible = enabled;
    if (Section* section = CurrentSection()) section->ToggleGround(enabled);
}

}  // namespace Tolvane
