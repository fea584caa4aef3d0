#pragma once
// The engine side of drawing a frame: gathers a world's renderers, culls mesh renderers, rings and
// sprites against the camera's frustum by their bounding spheres, groups them into instanced batches and
// sorts the batches. Mesh instances carry their renderer's highlight and flash (game time) in their colour.
// Keeps its scratch storage between frames, so a steady scene builds frames without allocating.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace engine {

class Camera;
class RenderWorld;
struct Plane;
class Transform;

class FrameBuilder {
public:
    void Build(const RenderWorld& world, const Camera& camera, RenderFrame& out);

private:
    struct Key {
        const Mesh* mesh;
        BlendMode blend;
        bool unlit;
        int queue;
        GroundRole ground;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct Bucket {
        Key key;
        float nearest;
        std::vector<MeshInstance> instances;
    };
    struct Blended {
        Key key;
        int layer;
        int order;
        float distance;
        MeshInstance instance;
    };
    struct BlendedSprite {
        const Sprite* sprite;
        BlendMode blend;
        SpriteInstance instance;
    };
    struct Sorted {
        int layer;
        int order;
        int queue;
        float distance;
        TransparentDraw draw;
    };

    Bucket& BucketFor(const Key& key);
    /// Renderers of one object come one after another in the lists, so their parent's world matrix is
    /// kept from one to the next.
    glm::mat4 WorldMatrix(const Transform& t);
    void AddParticles(const RenderWorld& world, RenderFrame& out);
    void AddTrails(const RenderWorld& world, RenderFrame& out);
    void AddRings(const RenderWorld& world, const std::array<Plane, 6>& planes, RenderFrame& out);
    void AddSprites(const RenderWorld& world, const std::array<Plane, 6>& planes);

    const Transform* cachedParent_ = nullptr;
    glm::mat4 cachedParentMatrix_{1.f};
    std::vector<Bucket> buckets_;
    std::size_t bucketsUsed_ = 0;
    std::size_t lastBucket_ = 0;
    std::vector<std::size_t> order_;
    std::vector<Blended> blended_;
    std::vector<BlendedSprite> blendedSprites_;
    std::vector<Sorted> sorted_;
    Vector3 eye_{0.f};
    Vector3 viewForward_{0.f, 0.f, 1.f};
};

}  // namespace engine
