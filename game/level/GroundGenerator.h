#pragma once
// A section's ground: a grid of `tilesX` by `tilesZ` square tiles of CoreDef.ground.tilesSize, centred
// on this object, laid by Setup under a "Tiles" child. Tiles come from the template's pool when it is
// poolable (a plain copy otherwise) and go back to it when the level is cleaned or Setup runs again. The
// locked end zones of the section are children of the ground. StartPos is where the character starts:
// `startPos` in this object's space.
//
// Setup also lays the ground's bounds under a "Bounds" child: four static boxes on the layer
// "GroundBounds", kBoundsThickness deep, against its four edges, so that nothing that plays leaves the
// ground at an end that no wall closes. Projectiles fly over them (the layer ignores theirs); hiding the
// ground leaves them in place.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

class GroundTemplate;

class GroundGenerator final : public CoreBehaviour {
public:
    /// Most tiles along one side.
    static constexpr int kMaxTiles = 256;
    /// Depth of the bounds beyond the edges: a body thrown at them is stopped well before it is through.
    static constexpr float kBoundsThickness = 2.f;
    int tilesX = 1;
    int tilesZ = 1;
    engine::Vector3 startPos{0.f};

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("tilesX", tilesX, engine::Range{0, kMaxTiles});
        v("tilesZ", tilesZ, engine::Range{0, kMaxTiles});
        v("startPos", startPos);
    }

    /// Lays the tiles (again: earlier ones are removed first).
    void Setup();
    engine::Vector3 StartPos() const;
    /// Shows or hides the tiles.
    void SetVisible(bool visible);
    /// Tile coordinates of a world point; outside the grid for a point off the ground.
    glm::ivec2 WorldToTilePos(const engine::Vector3& world) const;
    /// The tile at `pos`, or null outside the grid: a point is on the ground when
    /// GetCachedTile(WorldToTilePos(point)) is a tile.
    GroundTemplate* GetCachedTile(glm::ivec2 pos) const;
    /// A tile drawn with `random` (one draw), or null without tiles.
    GroundTemplate* GetRandomTile(engine::RandomGenerator& random) const;
    /// The tile under a world point, or the nearest one at the ground's edge; null without tiles.
    GroundTemplate* GetClosestTile(const engine::Vector3& world) const;
    /// Centre of tile `pos` in this object's space.
    engine::Vector3 TilePosToLocal(glm::ivec2 pos) const;
    /// Whether a world point lies over the ground (edges included), whatever its height.
    bool Contains(const engine::Vector3& world) const;
    /// The world point moved onto the ground, at least `margin` inside its edges (to its centre line when
    /// the ground is narrower than that); its height is kept.
    engine::Vector3 ClampToGround(const engine::Vector3& world, float margin) const;

    float tileSize() const;

private:
    /// Half the ground's size on x and z, in this object's space.
    engine::Vector2 HalfExtents() const;
    void LayBounds();

    engine::Ref<engine::GameObject> tilesRoot_;
    engine::Ref<engine::GameObject> boundsRoot_;
    std::vector<engine::Ref<GroundTemplate>> tiles_;
};

}  // namespace Tolvane
