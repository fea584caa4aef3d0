#pragma once
// A world's drawable state: the enabled mesh renderers, particle systems, trails, rings, sprites, cameras
// and lights, each listed while it is enabled on an active object (components join in OnEnable and leave
// in OnDisable, so the renderer never walks the object tree). It also advances particles and trails once
// per frame, after LateUpdate, whether or not a backend draws them (headless runs keep them going).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/scene/World.h"

namespace engine {

class Camera;
class Component;
class Light;
class MeshRenderer;
class ParticleSystem;
class RingRenderer;
class SpriteRenderer;
class TrailRenderer;

class RenderWorld final : public WorldSystem {
public:
    /// The render world of the component's world.
    static RenderWorld& Of(const Component& c);

    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    void Add(ParticleSystem* p);
    void Remove(ParticleSystem* p);
    void Add(TrailRenderer* t);
    void Remove(TrailRenderer* t);
    void Add(RingRenderer* r);
    void Remove(RingRenderer* r);
    void Add(SpriteRenderer* s);
    void Remove(SpriteRenderer* s);
    void Add(Camera* c);
    void Remove(Camera* c);
    void Add(Light* l);
    void Remove(Light* l);

    std::span<MeshRenderer* const> meshRenderers() const { return meshRenderers_; }
    std::span<ParticleSystem* const> particleSystems() const { return particleSystems_; }
    std::span<TrailRenderer* const> trails() const { return trails_; }
    std::span<RingRenderer* const> rings() const { return rings_; }
    std::span<SpriteRenderer* const> sprites() const { return sprites_; }
    /// In the order they were enabled, except that removal moves the last one into the gap.
    std::span<Camera* const> cameras() const { return cameras_; }
    std::span<Light* const> lights() const { return lights_; }

    /// Steps particles and trails; only the first call of a frame does anything.
    void Simulate();
    void Render() override { Simulate(); }

private:
    template <class T>
    static void Insert(std::vector<T*>& list, T* item);
    template <class T>
    static void Erase(std::vector<T*>& list, T* item);

    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TrailRenderer*> trails_;
    std::vector<RingRenderer*> rings_;
    std::vector<SpriteRenderer*> sprites_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::int64_t simulatedFrame_ = -1;
};

}  // namespace engine
