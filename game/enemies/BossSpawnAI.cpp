/*
 * Counts a cooldown down each frame and, once it has run out with a player set, picks a centre and
 * one landing point per enemy, then starts a coroutine for each point. That coroutine shows the
 * warning, waits, and brings the enemy in at the point it was given, reading the template, player
 * and controller only after the wait. Setup supplies the player and controller that a group needs,
 * and OnDisable drops them, so Setup has to be called again before more groups can come.
 */
#include "game/enemies/BossSpawnAI.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreGame.h"
#include "game/enemies/AI.h"
#include "game/level/GroundGenerator.h"
#include "game/level/GroundTemplate.h"
#include "game/level/Section.h"
#include "game/player/Player.h"
#include "toolkit/fx/FX.h"
#include "toolkit/pooling/PoolsManager.h"

namespace Tolvane {
namespace {

constexpr int kCentreTries = 3;
constexpr float kWarningHeight = 0.25f;

// Draws x and z separately, each from -scale to scale, so the results fill a square: with scale 2
// a corner lies about 2.83 from the middle.
engine::Vector3 RandomFlat(float scale) {
    const float x = engine::Random::Range(-1.f, 1.f);
    const float z = engine::Random::Range(-1.f, 1.f);
    return {x * scale, 0.f, z * scale};
}

/// World position of a tile: its place in the ground plus the ground's world position.
engine::Vector3 TileWorld(const GroundGenerator& ground, const GroundTemplate& tile) {
    return tile.transform()->localPosition() + ground.transform()->position();
}

}  // namespace

void BossSpawnAI::Setup(Player* player, CoreGame* controller) {
    currentPlayer = player;
    coreController = controller;
    runtimeSpawnCooldown = spawnCooldown;
}

AI* BossSpawnAI::GetTemplate() {
    if (forceTemplate) return forceTemplate.get();
    return CoreDef() ? CoreDef()->aiTemplate.get() : nullptr;
}

void BossSpawnAI::Update() {
    if (Player* player = currentPlayer.get(); player && runtimeSpawnCooldown <= 0.f) {
        runtimeSpawnCooldown = spawnCooldown;
        SpawnGroup(*player);
    }
    // Also runs in the frame that calls in a group: with a cooldown of 5 and a frame of 0.02
    // seconds, the next count starts from 4.98.
    runtimeSpawnCooldown -= engine::Time::deltaTime();
}

void BossSpawnAI::OnDisable() {
    currentPlayer = nullptr;
    coreController = nullptr;
    landingSpots.clear();
}

void BossSpawnAI::SpawnGroup(Player& player) {
    const CoreGame* core = coreController.get();
    const Section* section = core ? core->CurrentSection() : nullptr;
    const GroundGenerator* ground = section ? section->Ground() : nullptr;
    // The cooldown has been restarted by now, so a call that finds no ground is tried again only
    // after a full cooldown.
    if (!ground) return;
    const engine::Vector3 centre = GroupCentre(*ground, player.transform()->position());
    const float tileSize = ground->tileSize();
    landingSpots.clear();
    for (std::int32_t i = 0; i < numberOfAIsToSpawn; ++i) {
        engine::Vector3 point = centre + RandomFlat(radiusSpawn);
        if (!ground->GetCachedTile(ground->WorldToTilePos(point))) {
            if (const GroundTemplate* tile = ground->GetClosestTile(point)) {
                // The shift is at most half a tile on each axis, 1 unit for a tile size of 2. When
                // no closest tile is found, the point stays where it was drawn.
                point = TileWorld(*ground, *tile) + RandomFlat(1.f) * tileSize * 0.5f;
            }
        }
        landingSpots.push_back(point);
        // The routine takes its point by value, because this loop variable is gone when the wait
        // ends.
        StartCoroutine(SpawnAI(point));
    }
    StartCoroutine(ClearLandingSpots());
}

// Started after the group's own routines, so it resumes after them in the frame they land.
engine::Routine BossSpawnAI::ClearLandingSpots() {
    co_await engine::WaitForSeconds{warningDelay};
    landingSpots.clear();
}

engine::Vector3 BossSpawnAI::GroupCentre(const GroundGenerator& ground,
                                         const engine::Vector3& playerPosition) {
    const GroundTemplate* tile = nullptr;
    for (int i = 0; i < kCentreTries && !tile; ++i) {
        engine::Vector3 direction = RandomFlat(1.f);
        const float length = glm::length(direction);
        // Scaling to unit length puts each try at exactly radiusNearToPlayer. A draw too short to
        // divide by becomes zero, which tries the player's own position.
        direction = length > 0.00001f ? direction / length : engine::Vec3::zero;
        lastTriedCenter = playerPosition + direction * radiusNearToPlayer;
        tile = ground.GetCachedTile(ground.WorldToTilePos(lastTriedCenter));
    }
    // The controller needs no null check: SpawnGroup reached this ground through it in the same
    // call.
    if (!tile) tile = ground.GetRandomTile(coreController->LevelRandom());
    engine::Vector3 centre = tile ? TileWorld(ground, *tile) : lastTriedCenter;
    centre.y = transform()->position().y;
    lastChosenCenter = centre;
    return centre;
}

engine::Routine BossSpawnAI::SpawnAI(engine::Vector3 position) {
    engine::Transform* parent = transform()->parent();
    const engine::Ref<engine::Transform> parentRef = parent;
    if (Pelk::Toolkit::FX* warn = CoreDef() ? CoreDef()->fxWarnSpawnAI.get() : nullptr) {
        if (Pelk::Toolkit::FX* copy = warn->PlayInstance(parent, parent)) {
            copy->transform()->SetPosition(position + engine::Vector3(0.f, kWarningHeight, 0.f));
        }
    }
    co_await engine::WaitForSeconds{warningDelay};
    AI* enemyTemplate = GetTemplate();
    // After the wait `parent` may point to a destroyed transform, so it is only compared with
    // null. A parent that was there before and is null in parentRef now has gone, and the enemy is
    // dropped; a spawner that had no parent still gets its enemy.
    if (!enemyTemplate || (parent && !parentRef)) co_return;
    AI* ai = Pelk::Toolkit::Pooling::PoolsManager::InstantiateTemplate(
        enemyTemplate, parentRef.get(), engine::Vec3::zero, engine::Quaternion(0.f, 0.f, 0.f, 0.f), false);
    if (!ai) co_return;
    ai->transform()->SetPosition(position);
    ai->gameObject()->SetActive(true);
    ai->Setup();
    ai->CanMove = true;
    ai->SetTarget(currentPlayer.get());
    if (CoreGame* core = coreController.get()) core->RegisterAiToKill(ai);
}

}  // namespace Tolvane
