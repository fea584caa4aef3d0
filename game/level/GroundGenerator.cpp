/*
 * Lays a centred grid of tiles and the boxes around it, and answers position queries about that
 * grid. Setup builds both and must run before a tile can be looked up. The queries on size and
 * position work from tilesX, tilesZ and tileSize() alone, while the tile lookups also read the
 * tiles_ list that Setup fills.
 */
#include "game/level/GroundGenerator.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/CoreDef.h"
#include "game/level/GroundTemplate.h"
#include "toolkit/pooling/PoolsManager.h"
#include "toolkit/random/RandomExtensions.h"

namespace Tolvane {

using Pelk::Toolkit::Pooling::PoolsManager;

float GroundGenerator::tileSize() const {
    auto* self = const_cast<GroundGenerator*>(this);
    const float size = self->CoreDef() ? self->CoreDef()->ground.tilesSize : 0.f;
    // The fallback to 1 keeps the size positive, which WorldToTilePos needs because it divides by
    // it.
    return size > 0.f ? size : 1.f;
}

void GroundGenerator::Setup() {
    if (engine::GameObject* old = tilesRoot_.get()) {
        // Pooled tiles are handed back before their parent is destroyed; otherwise they would be
        // destroyed with it.
        PoolsManager::ReleaseAllPooledChildren(&old->transform());
        engine::Destroy(old);
    }
    tiles_.clear();
    // Comes before the early return below, so the bounds are laid even when there is no tile
    // template.
    LayBounds();
    engine::GameObject* root = engine::GameObject::Create("Tiles", transform());
    tilesRoot_ = root;
    GroundTemplate* tileTemplate = CoreDef() ? CoreDef()->ground.tileTemplate.get() : nullptr;
    if (!tileTemplate || tilesX <= 0 || tilesZ <= 0) return;
    tiles_.reserve(static_cast<std::size_t>(tilesX * tilesZ));
    const engine::Quaternion rotation = tileTemplate->transform()->localRotation();
    for (int z = 0; z < tilesZ; ++z) {
        for (int x = 0; x < tilesX; ++x) {
            GroundTemplate* tile = PoolsManager::InstantiateTemplate(tileTemplate, &root->transform(),
                                                                     TilePosToLocal({x, z}), rotation, true);
            if (!tile) continue;
            tile->SetTilePos(x, z);
            tiles_.emplace_back(tile);
        }
    }
}

void GroundGenerator::LayBounds() {
    if (engine::GameObject* old = boundsRoot_.get()) engine::Destroy(old);
    engine::GameObject* root = engine::GameObject::Create("Bounds", transform());
    boundsRoot_ = root;
    const int named = engine::LayerMask::NameToLayer("GroundBounds");
    const int layer = named >= 0 ? named : 0;
    root->layer = layer;
    const engine::Vector2 half = HalfExtents();
    // Each box is shifted out by half its thickness so that its inner face lies on the ground's
    // edge: with half.x = 10 and t = 2 the left box is centred at -11 and spans -12 to -10.
    const float t = kBoundsThickness;
    // Each box covers the corners too, so that a body pressed into a corner meets no gap.
    const struct {
        engine::Vector3 centre;
        engine::Vector3 size;
    } sides[] = {
        {{-half.x - t * 0.5f, 0.f, 0.f}, {t, 1.f, half.y * 2.f + t * 2.f}},
        {{half.x + t * 0.5f, 0.f, 0.f}, {t, 1.f, half.y * 2.f + t * 2.f}},
        {{0.f, 0.f, -half.y - t * 0.5f}, {half.x * 2.f + t * 2.f, 1.f, t}},
        {{0.f, 0.f, half.y + t * 0.5f}, {half.x * 2.f + t * 2.f, 1.f, t}},
    };
    for (const auto& side : sides) {
        auto* box = root->AddComponent<engine::BoxCollider>();
        box->center = side.centre;
        box->size = side.size;
    }
}

engine::Vector2 GroundGenerator::HalfExtents() const {
    // The result's y holds the extent along z. Negative tile counts are taken as zero, so an
    // extent is never negative.
    const float s = tileSize();
    return {static_cast<float>(std::max(tilesX, 0)) * s * 0.5f,
            static_cast<float>(std::max(tilesZ, 0)) * s * 0.5f};
}

bool GroundGenerator::Contains(const engine::Vector3& world) const {
    const engine::Vector3 local = transform()->InverseTransformPoint(world);
    const engine::Vector2 half = HalfExtents();
    return std::abs(local.x) <= half.x && std::abs(local.z) <= half.y;
}

engine::Vector3 GroundGenerator::ClampToGround(const engine::Vector3& world, float margin) const {
    engine::Vector3 local = transform()->InverseTransformPoint(world);
    // std::clamp needs its lower bound not above its upper one, hence the floor at zero: a half
    // extent of 1.5 with a margin of 2 gives 0 instead of -0.5.
    const engine::Vector2 inner = glm::max(HalfExtents() - engine::Vector2(margin), engine::Vector2(0.f));
    local.x = std::clamp(local.x, -inner.x, inner.x);
    local.z = std::clamp(local.z, -inner.y, inner.y);
    engine::Vector3 out = transform()->TransformPoint(local);
    // Clamping in local space can change the world height when this object is tilted, so the
    // original height is put back.
    out.y = world.y;
    return out;
}

engine::Vector3 GroundGenerator::StartPos() const { return transform()->TransformPoint(startPos); }

void GroundGenerator::SetVisible(bool visible) {
    if (tilesRoot_) tilesRoot_->SetActive(visible);
}

engine::Vector3 GroundGenerator::TilePosToLocal(glm::ivec2 pos) const {
    const float s = tileSize();
    // The offset centres the grid: with 4 tiles of size 2, columns 0 to 3 lie at -3, -1, 1 and 3.
    return {(static_cast<float>(pos.x) - (tilesX - 1) * 0.5f) * s, 0.f,
            (static_cast<float>(pos.y) - (tilesZ - 1) * 0.5f) * s};
}

glm::ivec2 GroundGenerator::WorldToTilePos(const engine::Vector3& world) const {
    const engine::Vector3 local = transform()->InverseTransformPoint(world);
    const float s = tileSize();
    // Far points stay far: the float is kept within int range before it is rounded.
    const auto round = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))); };
    // Inverse of TilePosToLocal, rounded to the nearest tile centre. With 4 tiles of size 2, a
    // local x of -3.9 gives -0.45 and column 0, while -4.1 gives -0.55 and column -1, which is off
    // the grid.
    return {round(local.x / s + (tilesX - 1) * 0.5f), round(local.z / s + (tilesZ - 1) * 0.5f)};
}

GroundTemplate* GroundGenerator::GetCachedTile(glm::ivec2 pos) const {
    if (pos.x < 0 || pos.y < 0 || pos.x >= tilesX || pos.y >= tilesZ) return nullptr;
    // Row by row, matching the loops in Setup: with tilesX = 4, tile (1, 2) is entry 9. The size
    // test below covers a grid that has dimensions but no tiles laid.
    const auto i = static_cast<std::size_t>(pos.y * tilesX + pos.x);
    return i < tiles_.size() ? tiles_[i].get() : nullptr;
}

GroundTemplate* GroundGenerator::GetRandomTile(engine::RandomGenerator& random) const {
    if (tiles_.empty()) return nullptr;
    return Pelk::Toolkit::RandomExtensions::ListElem(random, tiles_).get();
}

GroundTemplate* GroundGenerator::GetClosestTile(const engine::Vector3& world) const {
    const glm::ivec2 pos = WorldToTilePos(world);
    // The inner max keeps the clamp bounds in order when a count is zero; GetCachedTile then
    // rejects the position and returns null.
    return GetCachedTile(
        {std::clamp(pos.x, 0, std::max(tilesX - 1, 0)), std::clamp(pos.y, 0, std::max(tilesZ - 1, 0))});
}

}  // namespace Tolvane
