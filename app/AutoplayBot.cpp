#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/level/GroundGenerator.h"
#include "game/level/Section.h"
#include "game/level/WeaponBox.h"
#include "game/level/WinZone.h"
#include "game/level/WinZoneLocked.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/SpecialWave.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/powers/Pickup.h"
#include "game/powers/PickupsController.h"

namespace app {

namespace {

using engine::Vector2;

// Distances in world units.
/// Enemies closer than this push the bot away, the nearest most.
constexpr float kThreatRadius = 7.f;
/// Beyond this the bot closes in on the nearest enemy (inside the base weapon's reach).
constexpr float kApproachDistance = 9.f;
/// An enemy this close is about to touch: the wave goes out if the gauge allows.
constexpr float kPanicDistance = 1.6f;
/// Loot is picked up while no enemy is closer than this, within this reach.
constexpr float kLootSafety = 6.f;
constexpr float kLootReach = 6.f;
/// The ground's edges push from this far in.
constexpr float kEdgeMargin = 2.5f;
/// How far ahead the bot looks for an edge when circling.
constexpr float kLookAhead = 4.f;
/// Radius of the circle it walks round an end zone while the gauge fills.
constexpr float kZoneOrbit = 5.f;
/// While the last few enemies are left it keeps this far from the locked end zones, so the zone that opens
/// under it does not end the level before it has picked up the loot and charged the end-zone attack.
constexpr float kZoneKeepOff = 4.f;
constexpr std::size_t kFewLeft = 3;

/// The gauge counts as charged from this ratio.
constexpr float kCharged = 0.98f;
/// A charged wave goes out once this many enemies (or all that are left) stand within this part of its
/// radius.
constexpr int kCrowdToRelease = 8;
constexpr float kReleaseRadiusPart = 0.8f;
/// The smallest charge worth releasing against an enemy about to touch.
constexpr float kPanicCharge = 0.25f;
/// Before walking into the end zone the bot picks up the loot left, then waits, circling, for this charge;
/// either for at most this many frames after the last kill.
constexpr float kEndCharge = 0.9f;
constexpr int kEndWaitFrames = 300;
/// Frames in the end zone before the end-zone attack is released: the rewards spread meanwhile.
constexpr int kEndZoneFrames = 3;
/// Frames between two changes of the way round the crowd.
constexpr int kSideHold = 60;

/// Where the finger goes down, as fractions of the screen.
constexpr float kAnchorX = 0.5f;
constexpr float kAnchorY = 0.4f;

Vector2 Flat(const engine::Vector3& v) { return {v.x, v.z}; }

Vector2 Normalized(const Vector2& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector2(0.f);
}

Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

}  // namespace

bool AutoplayBot::Attach(engine::GameObject& scene) {
    Tolvane::AppController* app = scene.GetComponentInChildren<Tolvane::AppController>();
    core_ = app ? app->coreGame.get() : nullptr;
    stick_ = scene.GetComponentInChildren<Tolvane::InputController>();
    return static_cast<bool>(core_);
}

void AutoplayBot::Drive(engine::ScriptedInput& input) {
    Tolvane::CoreController* core = core_.get();
    const Tolvane::GameStateType* state = core ? core->GameStateMachine.CurrentState() : nullptr;
    Tolvane::Player* player = core ? core->CurrentPlayer() : nullptr;
    const bool playing = state == &core->GS_STARTED;
    const bool ending = state == &core->GS_END_LEVEL;
    if (!player || (!playing && !ending)) {
        if (down_) input.PointerUp();
        down_ = false;
        endFrames_ = 0;
        sideFrames_ = kSideHold;
        return;
    }
    const Decision d = ending ? EndLevel() : Play(*player);
    if (d.release) {
        if (down_) input.PointerUp();
        down_ = false;
        return;
    }
    const Vector2 screen = input.screenSize();
    if (!down_) {
        anchor_ = {screen.x * kAnchorX, screen.y * kAnchorY};
        input.PointerDown(anchor_);
        down_ = true;
        return;
    }
    // Full deflection, inside the follow limit: the stick's centre stays at the anchor.
    const float reach = (stick_ ? stick_->maxScreenRatio : 0.1f) * screen.y;
    input.PointerMove(anchor_ + Normalized(d.move) * reach);
}

AutoplayBot::Decision AutoplayBot::Play(Tolvane::Player& player) {
    Decision d;
    const Vector2 at = Flat(player.transform()->position());
    ++sideFrames_;
    enemies_.clear();
    if (const Tolvane::AIManager* ais = Tolvane::AIManager::Instance()) {
        for (const auto& ai : ais->allAis) {
            if (ai && !ai->gameObject()->destroyQueued()) enemies_.push_back(Flat(ai->transform()->position()));
        }
    }
    const Tolvane::SpecialAttackHandler* attack = player.specialAttackController.get();
    const float charge = attack ? attack->ReadyRatio() : 0.f;

    if (enemies_.empty()) {
        // The end zones open once the last enemy is gone: walk into the nearest, charged if possible.
        Tolvane::CoreController* core = core_.get();
        std::vector<Tolvane::WinZone*> zones;
        if (core && core->dynamicCont) zones = core->dynamicCont->gameObject()->GetComponentsInChildren<Tolvane::WinZone>();
        float best = std::numeric_limits<float>::max();
        Vector2 zone{0.f};
        for (const Tolvane::WinZone* z : zones) {
            const float dist = glm::length(Flat(z->transform()->position()) - at);
            if (dist < best) {
                best = dist;
                zone = Flat(z->transform()->position());
            }
        }
        ++clearedFrames_;
        // The loot left lying around first.
        Vector2 loot{0.f};
        if (clearedFrames_ < kEndWaitFrames && NearestLoot(at, std::numeric_limits<float>::max(), loot)) {
            d.move = loot - at + EdgePush(at);
            lastMove_ = d.move;
            return d;
        }
        if (zones.empty()) {
            d.move = lastMove_;
            return d;
        }
        const Vector2 toZone = zone - at;
        if (charge < kEndCharge && clearedFrames_ < kEndWaitFrames) {
            // Circle the zone outside its pad until the gauge fills.
            const Vector2 radial = Normalized(-toZone);
            const float drift = (kZoneOrbit - glm::length(toZone)) / kZoneOrbit;
            d.move = Perpendicular(radial) + radial * drift * 2.f + EdgePush(at);
        } else {
            d.move = toZone;
        }
        lastMove_ = d.move;
        return d;
    }
    clearedFrames_ = 0;

    Vector2 nearest{0.f};
    float nearestDist = std::numeric_limits<float>::max();
    Vector2 flee{0.f};
    int inWave = 0;
    const float waveRadius = attack && attack->specialWave ? attack->specialWave->GetRadius(charge) : 0.f;
    for (const Vector2& e : enemies_) {
        const Vector2 away = at - e;
        const float dist = glm::length(away);
        if (dist < nearestDist) {
            nearestDist = dist;
            nearest = e;
        }
        if (dist < kThreatRadius) {
            const float w = (kThreatRadius - dist) / kThreatRadius;
            flee += Normalized(away) * w * w;
        }
        if (dist < waveRadius * kReleaseRadiusPart) ++inWave;
    }
    const int crowd = std::min<int>(kCrowdToRelease, static_cast<int>(enemies_.size()));
    if ((charge >= kCharged && inWave >= crowd) || (nearestDist < kPanicDistance && charge >= kPanicCharge)) {
        d.release = true;
        return d;
    }

    const Vector2 toNearest = Normalized(nearest - at);
    Vector2 move{0.f};
    if (charge >= kCharged && nearestDist > kPanicDistance * 1.5f) {
        // Charged: into the crowd, to catch as many as possible in the wave.
        move = toNearest;
    } else if (nearestDist > kApproachDistance) {
        move = toNearest;
    } else {
        // Round the crowd, backing off the more the nearer it is.
        const Vector2 away = glm::length(flee) > 1e-4f ? Normalized(flee) : -toNearest;
        const float back = std::clamp((kApproachDistance - nearestDist) / (kApproachDistance - kPanicDistance), 0.f, 1.f);
        Vector2 side = Perpendicular(away) * circleSide_;
        // Turn round when the way ahead runs into an edge.
        if (sideFrames_ >= kSideHold && glm::dot(EdgePush(at + side * kLookAhead), side) < -0.2f) {
            circleSide_ = -circleSide_;
            side = -side;
            sideFrames_ = 0;
        }
        move = away * (back * 1.5f) + side;
    }
    Vector2 loot{0.f};
    if (nearestDist > kLootSafety && NearestLoot(at, kLootReach, loot)) move += Normalized(loot - at) * 1.5f;
    move = Normalized(move) + EdgePush(at) * 2.f;
    if (enemies_.size() <= kFewLeft) move += ZonePush(at) * 2.f;
    d.move = move;
    lastMove_ = move;
    return d;
}

AutoplayBot::Decision AutoplayBot::EndLevel() {
    Decision d;
    ++endFrames_;
    d.release = endFrames_ > kEndZoneFrames;
    d.move = lastMove_;
    return d;
}

engine::Vector2 AutoplayBot::EdgePush(const Vector2& at) const {
    const Tolvane::CoreController* core = core_.get();
    const Tolvane::Section* section = core ? core->CurrentSection() : nullptr;
    const Tolvane::GroundGenerator* ground = section ? section->Ground() : nullptr;
    if (!ground) return Vector2(0.f);
    const Vector2 centre = Flat(ground->transform()->position());
    const Vector2 half{ground->tilesX * ground->tileSize() * 0.5f, ground->tilesZ * ground->tileSize() * 0.5f};
    const Vector2 local = at - centre;
    Vector2 push{0.f};
    const auto axis = [](float p, float h) {
        const float toMax = h - p;
        const float toMin = p + h;
        float f = 0.f;
        if (toMax < kEdgeMargin) f -= (kEdgeMargin - toMax) / kEdgeMargin;
        if (toMin < kEdgeMargin) f += (kEdgeMargin - toMin) / kEdgeMargin;
        return f;
    };
    push.x = axis(local.x, half.x);
    push.y = axis(local.y, half.y);
    return push;
}

engine::Vector2 AutoplayBot::ZonePush(const Vector2& at) const {
    const Tolvane::CoreController* core = core_.get();
    const Tolvane::Section* section = core ? core->CurrentSection() : nullptr;
    Vector2 push{0.f};
    if (!section) return push;
    for (const auto& zone : section->winZoneLocked()) {
        if (!zone) continue;
        const Vector2 away = at - Flat(zone->transform()->position());
        const float dist = glm::length(away);
        if (dist < kZoneKeepOff) push += Normalized(away) * (kZoneKeepOff - dist) / kZoneKeepOff;
    }
    return push;
}

bool AutoplayBot::NearestLoot(const Vector2& at, float radius, Vector2& out) const {
    const Tolvane::CoreController* core = core_.get();
    if (!core) return false;
    float best = radius;
    bool found = false;
    const auto consider = [&](const Tolvane::Pickup* p) {
        if (!p || !p->canBeCatched || p->Catched() || !p->gameObject()->activeInHierarchy()) return;
        const Vector2 where = Flat(p->transform()->position());
        const float dist = glm::length(where - at);
        if (dist < best) {
            best = dist;
            out = where;
            found = true;
        }
    };
    if (const Tolvane::PickupsController* pickups = core->pickupController.get()) {
        for (const auto& p : pickups->allPickup) consider(p.get());
    }
    // A box swaps the weapon carried for its own, and the swapped one comes back as a box: only an empty
    // hand takes one, or the bot would swap for ever.
    const Tolvane::Player* player = core->CurrentPlayer();
    const Tolvane::WeaponMultiHandler* weapons = player ? player->weaponMultiHandler.get() : nullptr;
    if (weapons && !weapons->GetSpecialWeapon(0)) {
        for (const auto& box : core->GetWeaponBoxes()) consider(box.get());
    }
    return found;
}

}  // namespace app
