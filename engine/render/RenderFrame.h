#pragma once
// One frame as the backend draws it, built by FrameBuilder from a world's render state: camera and
// lighting values, then draw lists already culled, batched and sorted. Opaque mesh batches come front to
// back; blob shadows after them; then the transparent draws (meshes, particles, trails, rings, sprites) by
// sorting layer, order and queue, back to front within them.
// Instances of one batch share a mesh and a material's drawing state (blend mode, lighting, queue, ground
// role) and differ by matrix and colour, so one instanced call draws each batch.
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;
class Sprite;

/// A draw's part in keeping ground decals on the playable ground: opaque ground marks the pixels where it
/// is the visible surface, and a blended decal draws only on marked pixels, so never on walls, water or
/// anything standing on the ground (materials with the keywords "_GROUND" and "_DECAL").
enum class GroundRole : std::uint8_t { None, Ground, Decal };

struct MeshInstance {
    glm::mat4 model{1.f};
    Color color = Color::White();
};

struct MeshBatch {
    const Mesh* mesh = nullptr;
    BlendMode blend = BlendMode::Opaque;
    /// Drawn in its colour alone, without light or fog.
    bool unlit = false;
    int queue = Material::kGeometryQueue;
    GroundRole ground = GroundRole::None;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

/// A square centred on `position`, `size` across, facing the camera or lying flat (its batch says which).
struct Billboard {
    Vector3 position{0.f};
    float size = 1.f;
    Color color = Color::White();
};

struct BillboardBatch {
    BlendMode blend = BlendMode::Additive;
    /// Flat on the horizontal plane instead of facing the camera.
    bool horizontal = false;
    GroundRole ground = GroundRole::None;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

/// Trails and rings as plain triangles, three vertices each.
struct RibbonVertex {
    Vector3 position{0.f};
    Color color = Color::White();
};

struct RibbonBatch {
    BlendMode blend = BlendMode::Alpha;
    GroundRole ground = GroundRole::None;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

/// A picture facing the camera, centred on `position`, `width` x `height` world units. An icon glyph is
/// fitted inside with its own aspect.
struct SpriteInstance {
    Vector3 position{0.f};
    float width = 1.f;
    float height = 1.f;
    Color color = Color::White();
};

/// Neighbouring sprites (in draw order) of one picture and blend mode.
struct SpriteBatch {
    const Sprite* sprite = nullptr;
    BlendMode blend = BlendMode::Alpha;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

/// A soft dark disc on the ground.
struct BlobShadow {
    Vector3 position{0.f};
    float radius = 0.5f;
};

enum class DrawKind : std::uint8_t { Mesh, Billboards, Ribbon, Sprites };

struct TransparentDraw {
    DrawKind kind = DrawKind::Mesh;
    /// Index into transparentMeshes, billboardBatches, ribbonBatches or spriteBatches.
    std::uint32_t batch = 0;
};

struct RenderFrame {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    Vector3 cameraPosition{0.f};
    Color background = Color::Black();
    Color ambient = Color::Black();
    bool fog = false;
    Color fogColor = Color::White();
    float fogStart = 0.f;
    float fogEnd = 1.f;
    bool hasLight = false;
    /// Direction the light travels, and its colour times its intensity.
    Vector3 lightDirection{0.f, -1.f, 0.f};
    Color lightColor = Color::White();

    std::vector<MeshInstance> instances;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparentMeshes;
    std::vector<Billboard> billboards;
    std::vector<BillboardBatch> billboardBatches;
    std::vector<RibbonVertex> ribbons;
    std::vector<RibbonBatch> ribbonBatches;
    std::vector<SpriteInstance> sprites;
    std::vector<SpriteBatch> spriteBatches;
    std::vector<TransparentDraw> transparent;
    std::vector<BlobShadow> shadows;

    /// Mesh renderers looked at, and those left out because they were outside the view.
    int renderersSeen = 0;
    int renderersCulled = 0;

    /// Empties the lists, keeping their storage.
    void Clear();
};

}  // namespace engine
