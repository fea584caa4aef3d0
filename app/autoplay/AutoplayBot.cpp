#include "app/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/AI.h"
#include "game/enemies/AIManager.h"
#include "game/enemies/BossSpawnAI.h"
#include "game/enemies/Damageable.h"
#include "game/flow/AppController.h"
#include "game/flow/CoreController.h"
#include "game/level/GroundGenerator.h"
#include "game/level/Section.h"
#include "game/level/WinZone.h"
#include "game/level/WinZoneLocked.h"
#include "game/player/InputController.h"
#include "game/player/Player.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/SpecialWave.h"
#include "game/player/WeaponMultiHandler.h"
#include "game/powers/Pickup.h"
#include "game/powers/PickupsController.h"
#include "game/powers/WeaponBox.h"

namespace app {

namespace {

using engine::Vector2;

// Distances in world units.
/// Beyond this the bot closes in on the nearest enemy (about the base weapon's reach): closer in, a big
/// crowd leaves too little room to get round it.
constexpr float kApproachDistance = 12.f;
/// An enemy this close is about to touch: the wave goes out if the gauge allows.
constexpr float kPanicDistance = 1.6f;
/// Loot is picked up while no enemy is closer than this, within this reach.
constexpr float kLootSafety = 6.f;
constexpr float kLootReach = 6.f;
/// The ground's edges push from this far in.
constexpr float kEdgeMargin = 3.5f;
/// Radius of the circle it walks round an end zone while the gauge fills.
constexpr float kZoneOrbit = 5.f;
/// While this many enemies or fewer are left, a locked end zone counts as an enemy in the bot's plans, so
/// the zone that opens under it does not end the level before it has picked up the loot and charged the
/// end-zone attack.
constexpr std::size_t kFewLeft = 3;
/// How far from its centre an end zone takes the character in (half its pad and the character's body);
/// loot lying closer than that plus a step is left where it is.
constexpr float kZoneReach = 2.6f;
constexpr float kZoneLootMargin = 1.f;

/// The gauge counts as charged from this ratio.
constexpr float kCharged = 0.98f;
/// A charged wave goes out once this many enemies (or all that are left) stand within this part of its
/// radius.
constexpr int kCrowdToRelease = 8;
constexpr float kReleaseRadiusPart = 0.8f;
/// The smallest charge worth releasing against an enemy about to touch.
constexpr float kPanicCharge = 0.25f;
/// A full wave also goes out once this many shield bearers (or all that are left) stand inside it.
constexpr int kShieldsToRelease = 2;
/// Before walking into the end zone the bot picks up the loot left, then waits, circling, for this charge;
/// either for at most this many frames after the last kill.
constexpr float kEndCharge = 0.9f;
constexpr int kEndWaitFrames = 300;
/// Frames in the end zone before the end-zone attack is released: the rewards spread meanwhile.
constexpr int kEndZoneFrames = 3;

// Getting away: each frame the bot tries kDirections ways to run and takes the best. A way is worth the
// room it keeps while it runs that way for kFirstSteps steps with the crowd chasing, then on along the
// best of kThenDirections ways for kThenSteps steps (Escape), less a little for what the edges hold back
// (a crowd that is outrun along one side can be passed on the other); running the loop round the ground,
// keeping its way and heading for loot add to it.
constexpr int kDirections = 24;
constexpr int kFirstSteps = 4;
constexpr int kThenDirections = 12;
constexpr int kThenSteps = 6;
constexpr float kStepSeconds = 0.15f;
/// Only enemies this close take part.
constexpr float kPlanRadius = 18.f;
/// The character's running speed at full deflection, units per second.
constexpr float kRunSpeed = 7.f;
/// The character's body keeps this far inside the ground.
constexpr float kBodyMargin = 0.6f;
/// Room beyond this is as good as any.
constexpr float kEnoughClearance = 3.f;
constexpr float kRoomWeight = 3.f;
/// What running into an edge costs per unit held back (the crowd catching up is counted in the room).
constexpr float kBlockedWeight = 0.3f;
constexpr float kKeepWay = 1.f;
/// The bot runs a loop round the ground, the crowd chasing it inside: the loop's distance from the edges
/// and its pull.
constexpr float kLoopInset = 1.5f;
constexpr float kLoopPull = 1.5f;
constexpr float kLootPull = 1.f;
/// The pull of the loot left once the level is cleared.
constexpr float kClearedLootPull = 4.f;
/// With no unshielded enemy this close, the bot keeps away from the bearers until the wave is full.
constexpr float kOpenTargetRadius = 7.f;

/// The naive policy's circle, run at full speed: its radius (a lap takes some 4.5 s). The character
/// first runs along +x and turns counter-clockwise.
constexpr float kCircleRadius = 5.f;

/// Where the finger goes down, as fractions of the screen.
constexpr float kAnchorX = 0.5f;
constexpr float kAnchorY = 0.4f;

Vector2 Flat(const engine::Vector3& v) { return {v.x, v.z}; }

Vector2 Normalized(const Vector2& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector2(0.f);
}

Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

/// The k-th of n directions round the circle.
Vector2 Direction(int k, int n) {
    const float angle = static_cast<float>(k) * (2.f * engine::Mathf::PI / static_cast<float>(n));
    return {std::cos(angle), std::sin(angle)};
}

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
        endReleased_ = false;
        circleSeconds_ = 0.f;
        return;
    }
    Decision d;
    if (ending) {
        d = EndLevel(*player);
    } else if (policy_ == AutoplayPolicy::Naive) {
        d = PlayNaive(*player);
    } else {
        d = Play(*player);
    }
    // The end-zone attack goes out when the finger lifts: one that was up as the end began (just after a
    // wave) goes down first.
    if (d.release && (down_ || !ending || endReleased_)) {
        if (down_) input.PointerUp();
        endReleased_ = ending && (down_ || endReleased_);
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
    enemies_.clear();
    landings_.clear();
    if (const Tolvane::AIManager* ais = Tolvane::AIManager::Instance()) {
        for (const auto& ai : ais->allAis) {
            if (!ai || ai->gameObject()->destroyQueued()) continue;
            const float speed = std::max(ai->maxSpeed * ai->SpeedRatio, ai->currentSpeed);
            const Tolvane::Damageable* body = ai->damageable.get();
            enemies_.push_back({Flat(ai->transform()->position()), speed, body && body->RestrictDamageAngle,
                                Normalized(Flat(ai->transform()->forward()))});
            // A boss's warnings mark where its group lands: the plans run from those spots as from the
            // enemies about to appear there.
            if (Tolvane::BossSpawnAI* boss = ai->gameObject()->GetComponent<Tolvane::BossSpawnAI>()) {
                const Tolvane::AI* called = boss->GetTemplate();
                for (const engine::Vector3& spot : boss->landingSpots) {
                    landings_.push_back({Flat(spot), called ? called->maxSpeed : speed, false, Vector2(0.f)});
                }
            }
        }
    }
    const Tolvane::SpecialAttackHandler* attack = player.specialAttackController.get();
    const float charge = attack ? attack->ReadyRatio() : 0.f;

    if (enemies_.empty()) {
        // The end zones open once the last enemy is gone: walk into the nearest, charged if possible.
        Vector2 zone{0.f};
        const bool zoneOpen = NearestEndZone(at, zone);
        ++clearedFrames_;
        // The loot left lying around first, round the open end zones (walking through one ends the level).
        Vector2 loot{0.f};
        if (clearedFrames_ < kEndWaitFrames && NearestLoot(at, std::numeric_limits<float>::max(), loot)) {
            d.move = Escape(at, loot, kClearedLootPull);
            lastMove_ = d.move;
            return d;
        }
        if (!zoneOpen) {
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
    const Enemy* nearestEnemy = nullptr;
    bool openTargetClose = false;
    int inWave = 0;
    int shieldedInWave = 0;
    int shielded = 0;
    const float waveRadius = attack && attack->specialWave ? attack->specialWave->GetRadius(charge) : 0.f;
    for (const Enemy& e : enemies_) {
        const float dist = glm::length(at - e.at);
        if (dist < nearestDist) {
            nearestDist = dist;
            nearest = e.at;
            nearestEnemy = &e;
        }
        if (!e.shielded && dist < kOpenTargetRadius) openTargetClose = true;
        if (e.shielded) ++shielded;
        if (dist < waveRadius * kReleaseRadiusPart) {
            ++inWave;
            if (e.shielded) ++shieldedInWave;
        }
    }
    // Shots do not get through a bearer's shield, the wave does: a full one goes out on a few bearers.
    const int crowd = std::min<int>(kCrowdToRelease, static_cast<int>(enemies_.size()));
    const bool onShields = shieldedInWave >= std::min(kShieldsToRelease, shielded) && shieldedInWave > 0;
    if ((charge >= kCharged && (inWave >= crowd || onShields)) ||
        (nearestDist < kPanicDistance && charge >= kPanicCharge)) {
        d.release = true;
        return d;
    }

    Vector2 move{0.f};
    if ((charge >= kCharged && nearestDist > kPanicDistance * 1.5f) || nearestDist > kApproachDistance) {
        // Charged: into the crowd, to catch as many as possible in the wave; or closing in to shoot.
        move = Normalized(nearest - at) + EdgePush(at) * 2.f;
    } else {
        Vector2 goal{0.f};
        float pull = 0.f;
        // With only bearers close it keeps running the loop round the ground while the wave charges (a
        // bearer turns too fast to be got round), and leaves the loot for later.
        const bool onlyBearersClose = nearestEnemy && nearestEnemy->shielded && !openTargetClose;
        if (!onlyBearersClose && nearestDist > kLootSafety && NearestLoot(at, kLootReach, goal))
            pull = kLootPull;
        move = Escape(at, goal, pull);
    }
    d.move = move;
    lastMove_ = move;
    return d;
}

AutoplayBot::Decision AutoplayBot::PlayNaive(const Tolvane::Player& player) {
    Decision d;
    const Vector2 at = Flat(player.transform()->position());
    const Tolvane::AIManager* ais = Tolvane::AIManager::Instance();
    const bool enemiesLeft = ais && std::any_of(ais->allAis.begin(), ais->allAis.end(), [](const auto& ai) {
                                 return ai && !ai->gameObject()->destroyQueued();
                             });
    if (!enemiesLeft) {
        Vector2 zone{0.f};
        d.move = NearestEndZone(at, zone) ? zone - at : lastMove_;
        lastMove_ = d.move;
        return d;
    }
    const Tolvane::SpecialAttackHandler* attack = player.specialAttackController.get();
    if (attack && attack->ReadyRatio() >= kCharged) {
        d.release = true;
        return d;
    }
    circleSeconds_ += engine::Time::deltaTime();
    const float angle = circleSeconds_ * kRunSpeed / kCircleRadius;
    d.move = {std::cos(angle), std::sin(angle)};
    lastMove_ = d.move;
    return d;
}

engine::Vector2 AutoplayBot::Escape(const Vector2& at, const Vector2& goal, float pull) {
    Vector2 lo{0.f};
    Vector2 hi{0.f};
    const bool bounded = GroundBounds(lo, hi);
    lo += Vector2(kBodyMargin);
    hi -= Vector2(kBodyMargin);
    const Tolvane::CoreController* core = core_.get();
    const Tolvane::Section* section = core ? core->CurrentSection() : nullptr;
    const bool keepOffZones = section && enemies_.size() <= kFewLeft;
    const Vector2 last = Normalized(lastMove_);
    // The loop: an ellipse inside the ground's edges, run counter-clockwise.
    Vector2 loop{0.f};
    if (bounded) {
        const Vector2 centre = (lo + hi) * 0.5f;
        const Vector2 axes = glm::max((hi - lo) * 0.5f - Vector2(kLoopInset), Vector2(1.f));
        const Vector2 q = (at - centre) / axes;
        const float r = glm::length(q);
        const Vector2 tangent = Normalized(Perpendicular(q) * axes);
        const Vector2 outward = Normalized(q / axes);
        loop = Normalized(tangent + outward * std::clamp((1.f - r) * 2.f, -1.f, 1.f));
    }
    // Runs `dir` for `steps` from `from` with every enemy in `crowd` chasing where the bot is at each step;
    // returns the smallest gap met (up to kEnoughClearance) and moves `from` and `crowd` on. The bot
    // slides along the edges; `blocked` adds up what they hold back.
    const auto run = [&](Vector2& from, std::vector<Vector2>& crowd, const Vector2& dir, int steps,
                         float& blocked) {
        float room = kEnoughClearance;
        for (int step = 0; step < steps; ++step) {
            const Vector2 free = from + dir * (kRunSpeed * kStepSeconds);
            from = bounded ? glm::clamp(free, lo, hi) : free;
            blocked += glm::length(free - from);
            for (std::size_t i = 0; i < crowd.size(); ++i) {
                Vector2& e = crowd[i];
                const Vector2 toBot = from - e;
                const float dist = glm::length(toBot);
                const float chase = near_[i].speed * kStepSeconds;
                e = dist > chase ? e + toBot * (chase / dist) : from;
                room = std::min(room, std::max(0.f, dist - chase));
            }
            if (keepOffZones) {
                for (const auto& zone : section->winZoneLocked()) {
                    if (zone)
                        room = std::min(
                            room, std::max(0.f, glm::length(from - Flat(zone->transform()->position())) -
                                                    kZoneReach));
                }
            }
        }
        return room;
    };
    near_.clear();
    for (const Enemy& e : enemies_) {
        if (glm::length(e.at - at) < kPlanRadius) near_.push_back(e);
    }
    for (const Enemy& e : landings_) {
        if (glm::length(e.at - at) < kPlanRadius) near_.push_back(e);
    }
    firstLeg_.resize(near_.size());
    chased_.resize(near_.size());
    Vector2 best = last;
    float bestScore = -std::numeric_limits<float>::max();
    for (int k = 0; k < kDirections; ++k) {
        const Vector2 dir = Direction(k, kDirections);
        // A way is worth the room it keeps for a moment and then along the best way on from there.
        for (std::size_t i = 0; i < near_.size(); ++i) firstLeg_[i] = near_[i].at;
        Vector2 p = at;
        float blocked = 0.f;
        const float first = run(p, firstLeg_, dir, kFirstSteps, blocked);
        float then = 0.f;
        for (int j = 0; j < kThenDirections && then < first; ++j) {
            chased_ = firstLeg_;
            Vector2 q = p;
            float unused = 0.f;
            then = std::max(then, run(q, chased_, Direction(j, kThenDirections), kThenSteps, unused));
        }
        float score = kRoomWeight * std::min(first, then) - kBlockedWeight * blocked +
                      kKeepWay * glm::dot(dir, last) + kLoopPull * glm::dot(dir, loop);
        score += pull * glm::dot(dir, Normalized(goal - at));
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    // The character really slides along an edge, as the plans have it: at an edge the way out of the
    // ground is dropped.
    if (bounded) {
        if ((at.x <= lo.x && best.x < 0.f) || (at.x >= hi.x && best.x > 0.f)) best.x = 0.f;
        if ((at.y <= lo.y && best.y < 0.f) || (at.y >= hi.y && best.y > 0.f)) best.y = 0.f;
    }
    return best;
}

AutoplayBot::Decision AutoplayBot::EndLevel(const Tolvane::Player& player) {
    Decision d;
    ++endFrames_;
    // A lift while a wave is still out does not release the end-zone attack: the finger waits for it.
    const Tolvane::SpecialAttackHandler* attack = player.specialAttackController.get();
    d.release = endReleased_ || (endFrames_ > kEndZoneFrames &&
                                 !(attack && attack->specialWave && attack->specialWave->Attacking()));
    d.move = lastMove_;
    return d;
}

bool AutoplayBot::GroundBounds(Vector2& lo, Vector2& hi) const {
    const Tolvane::CoreController* core = core_.get();
    const Tolvane::Section* section = core ? core->CurrentSection() : nullptr;
    const Tolvane::GroundGenerator* ground = section ? section->Ground() : nullptr;
    if (!ground) return false;
    const Vector2 centre = Flat(ground->transform()->position());
    const Vector2 half{ground->tilesX * ground->tileSize() * 0.5f,
                       ground->tilesZ * ground->tileSize() * 0.5f};
    lo = centre - half;
    hi = centre + half;
    return true;
}

engine::Vector2 AutoplayBot::EdgePush(const Vector2& at) const {
    Vector2 lo{0.f};
    Vector2 hi{0.f};
    if (!GroundBounds(lo, hi)) return Vector2(0.f);
    const auto axis = [](float toMin, float toMax) {
        float f = 0.f;
        if (toMax < kEdgeMargin) f -= (kEdgeMargin - toMax) / kEdgeMargin;
        if (toMin < kEdgeMargin) f += (kEdgeMargin - toMin) / kEdgeMargin;
        return f;
    };
    return {axis(at.x - lo.x, hi.x - at.x), axis(at.y - lo.y, hi.y - at.y)};
}

bool AutoplayBot::NearestEndZone(const Vector2& at, Vector2& out) const {
    const Tolvane::CoreController* core = core_.get();
    if (!core || !core->dynamicCont) return false;
    float best = std::numeric_limits<float>::max();
    const engine::GameObject* level = core->dynamicCont->gameObject();
    for (const Tolvane::WinZone* z : level->GetComponentsInChildren<Tolvane::WinZone>()) {
        const float dist = glm::length(Flat(z->transform()->position()) - at);
        if (dist < best) {
            best = dist;
            out = Flat(z->transform()->position());
        }
    }
    return best < std::numeric_limits<float>::max();
}

bool AutoplayBot::NearestLoot(const Vector2& at, float radius, Vector2& out) const {
    const Tolvane::CoreController* core = core_.get();
    if (!core) return false;
    float best = radius;
    bool found = false;
    const Tolvane::Section* section = core->CurrentSection();
    const auto consider = [&](const Tolvane::Pickup* p) {
        if (!p || !p->canBeCatched || p->Catched() || !p->gameObject()->activeInHierarchy()) return;
        const Vector2 where = Flat(p->transform()->position());
        if (section) {
            for (const auto& zone : section->winZoneLocked()) {
                if (zone &&
                    glm::length(where - Flat(zone->transform()->position())) < kZoneReach + kZoneLootMargin)
                    return;
            }
        }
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
