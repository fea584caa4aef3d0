/*
 * Keeps one list per kind of drawable component and steps particles and trails once per frame.
 * Each component stores its own position in its list, so Insert and Erase need no search. The
 * lists hold plain pointers and own nothing, so a component has to be removed before it is
 * destroyed.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RingRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {
// An index of 0 or more means the item is already listed, so adding it twice has no effect.
template <class T>
void RenderWorld::Insert(std::vector<T*>& list, T* item) {
    if (item->slot_.index >= 0) return;
    item->slot_.index = static_cast<int>(list.size());
    list.push_back(item);
}

// Moves the last item into the gap: removing A from A, B, C leaves C, B, with C's index now 0.
// When the item is itself the last, `moved` is the same object, so its index must be set to -1
// after the move, not before. An unlisted item is ignored.
template <class T>
void RenderWorld::Erase(std::vector<T*>& list, T* item) {
    const int i = item->slot_.index;
    if (i < 0) return;
    T* moved = list.back();
    list[static_cast<std::size_t>(i)] = moved;
    moved->slot_.index = i;
    list.pop_back();
    item->slot_.index = -1;
}

void RenderWorld::Add(MeshRenderer* r) { Insert(meshRenderers_, r); }
void RenderWorld::Remove(MeshRenderer* r) { Erase(meshRenderers_, r); }
void RenderWorld::Add(ParticleSystem* p) { Insert(particleSystems_, p); }
void RenderWorld::Remove(ParticleSystem* p) { Erase(particleSystems_, p); }
void RenderWorld::Add(TrailRenderer* t) { Insert(trails_, t); }
void RenderWorld::Remove(TrailRenderer* t) { Erase(trails_, t); }
void RenderWorld::Add(RingRenderer* r) { Insert(rings_, r); }
void RenderWorld::Remove(RingRenderer* r) { Erase(rings_, r); }
void RenderWorld::Add(SpriteRenderer* s) { Insert(sprites_, s); }
void RenderWorld::Remove(SpriteRenderer* s) { Erase(sprites_, s); }
void RenderWorld::Add(Camera* c) { Insert(cameras_, c); }
void RenderWorld::Remove(Camera* c) { Erase(cameras_, c); }
void RenderWorld::Add(Light* l) { Insert(lights_, l); }
void RenderWorld::Remove(Light* l) { Erase(lights_, l); }

// A component without an object, or whose object has no world, uses the current world instead.
RenderWorld& RenderWorld::Of(const Component& c) {
    World* world = c.gameObject() ? c.gameObject()->world() : nullptr;
    if (!world) world = World::Current();
    return world->GetSystem<RenderWorld>();
}

void RenderWorld::Simulate() {
    // The stored frame starts at -1, so a first call in frame 0 still steps. Without this check a
    // second call in a frame would advance everything twice.
    if (simulatedFrame_ == Time::frameCount()) return;
    simulatedFrame_ = Time::frameCount();
    // Steps never change the lists: an autodestructing trail's object goes at the end of the frame.
    for (ParticleSystem* p : particleSystems_) p->Step();
    for (TrailRenderer* t : trails_) t->Step();
}

}  // namespace engine
