#pragma once
// The running scene: owns its root objects, runs the frame and the lifecycle, defers destruction.
//
// Tick(dt), one frame:
//   1. clocks advance; systems' BeginFrame (input)
//   2. fixed steps while the accumulator holds Time::fixedDeltaTime of scaled time: pending Starts,
//      FixedUpdate, systems' FixedStep (physics), routines waiting for the fixed update
//   3. pending Starts, Update, routines waiting for time or the next frame, LateUpdate, systems' Render,
//      routines waiting for the end of the frame, due delayed destructions, deferred destruction
// Within a phase behaviours run grouped by type (see PhaseList).
// Only one World is current at a time: the last one made.
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/PhaseList.h"
#include "engine/scene/RoutineScheduler.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class Transform;

/// Engine services driven by the frame loop (input sources, physics, renderers, audio output).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep() {}
    virtual void Render() {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current() { return s_current; }

    void Tick(float dt);

    /// New active object, a root when `parent` is null.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    /// Takes a detached tree into the world under `parent`; activation callbacks run before it returns.
    GameObject* Adopt(std::unique_ptr<GameObject> root, Transform* parent = nullptr);

    std::size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(std::size_t i) const { return roots_[i].get(); }
    /// Object by path from a root ("Level/Enemies/Boss"), active or not; null if none.
    GameObject* Find(std::string_view path) const;
    /// Game objects currently in the world.
    std::size_t objectCount() const { return objectCount_; }

    /// Queues `object` (a game object or a component) for destruction at the end of the frame, or once
    /// `delay` seconds of game time have passed. Queuing twice does nothing.
    void Destroy(Object* object, float delay = 0.f);
    /// Destroys at once, callbacks included. Not for use from inside lifecycle callbacks.
    void DestroyImmediate(Object* object);

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    /// Adds a system owned elsewhere (the platform's window, an input source); frame hooks run in the
    /// order systems were added.
    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);
    /// This world's system of type T (default-made on first use, owned by the world and destroyed after
    /// its objects, so components can still unregister from it).
    template <class T>
    T& GetSystem() {
        const void* key = SystemKey<T>();
        for (const auto& [k, s] : owned_) {
            if (k == key) return static_cast<T&>(*s);
        }
        auto made = std::make_unique<T>();
        T& ref = *made;
        owned_.emplace_back(key, std::move(made));
        AddSystem(&ref);
        return ref;
    }
    /// Null when the world has none yet.
    template <class T>
    T* FindSystem() const {
        for (const auto& [k, s] : owned_) {
            if (k == SystemKey<T>()) return static_cast<T*>(s.get());
        }
        return nullptr;
    }

    RoutineScheduler& routines() { return routines_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void JoinWorld(GameObject& root);
    void Register(Component& c);
    void Unregister(Component& c);
    /// Brings activeInHierarchy of `root`'s subtree up to date and runs the callbacks that follow.
    void RefreshActive(GameObject& root);
    void DeliverActivate(Component& c);
    void DeliverDeactivate(Component& c);
    void DeliverEnabled(Component& c, bool enabled);
    void SetDelivered(Component& c, bool delivered);
    void UpdateRunnable(Behaviour& b);
    void QueueStart(Behaviour& b);
    void RunStarts();
    void ProcessDestroyQueue();
    void DestroyNow(Object* object);
    void DestroyTree(GameObject& root);
    void DestroyComponent(Component& c);
    void CompactPhases();
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    template <class Fn>
    void ForEachActiveBehaviour(Fn&& fn);
    template <class T>
    static const void* SystemKey() {
        static const char key = 0;
        return &key;
    }
    std::vector<GameObject*>& Scratch();

    struct Delayed {
        double time;
        RefBase object;
    };

    std::vector<std::unique_ptr<GameObject>> roots_;
    PhaseList phases_[3] = {PhaseList(0), PhaseList(1), PhaseList(2)};
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> startBatch_;
    std::vector<RefBase> destroyQueue_;
    std::vector<Delayed> delayed_;
    std::vector<WorldSystem*> systems_;
    std::vector<std::pair<const void*, std::unique_ptr<WorldSystem>>> owned_;
    std::vector<std::vector<GameObject*>> scratch_;
    std::size_t scratchDepth_ = 0;
    RoutineScheduler routines_;
    std::uint64_t nextSeq_ = 1;
    std::size_t objectCount_ = 0;
    static inline World* s_current = nullptr;
};

/// Destroy through the object's world (see World::Destroy).
void Destroy(Object* object, float delay = 0.f);
void DestroyImmediate(Object* object);

}  // namespace engine
