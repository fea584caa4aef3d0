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
//
// Changes to the tree from inside callbacks. Activation, deactivation and destruction each walk a
// subtree: the walk first lists the objects it will visit, then delivers their callbacks. Whatever a
// callback does to the tree is applied at once and is safe at any depth, because no object's memory is
// freed while any walk or frame is under way:
//   - An object created during a callback (CreateGameObject, Adopt, Instantiate) gets its own Awake and
//     OnEnable before the call returns, when it is active; an outer walk does not visit it again.
//   - A component added during a callback is woken at once on an active object; the walk of its object
//     goes on with the components after it.
//   - An object that a callback deactivates (or moves under an inactive parent) before an outer
//     activation walk reaches it is skipped by that walk; one that it activates before an outer
//     deactivation walk reaches it likewise keeps its new state.
//   - Destroy is deferred to the end of the frame, and DestroyImmediate called during a callback (or
//     anywhere inside Tick) is too, with a warning.
//   - Destroying a tree delivers OnDisable then OnDestroy, children first. Objects created (or added as
//     components) under an object of the tree while it is being destroyed are destroyed with it: those
//     created before their parent's own callbacks ran are woken and then get their OnDisable/OnDestroy;
//     those created after are inactive and get none. An object being destroyed is never activated again.
//   - Reparenting an object that is being destroyed, or moving one under it, is refused with a warning.
//   - While the world itself is being destroyed, objects created by callbacks are made inactive (they get
//     no callbacks), so chains of objects spawning objects on destruction end.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/ChildList.h"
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

/// Told when a watched transform's world values go stale (see Transform). It must not change the tree.
/// It answers whether it took note: a transform whose report was not taken (a change the watcher made
/// itself) reports its next change again, even before its world values are read.
class TransformWatcher {
public:
    virtual ~TransformWatcher() = default;
    virtual bool TransformChanged(Transform& transform) = 0;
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
    GameObject* GetRoot(std::size_t i) const { return roots_.at(i); }
    /// Object by path from a root ("Level/Enemies/Boss"), active or not; null if none.
    GameObject* Find(std::string_view path) const;
    /// Game objects currently in the world.
    std::size_t objectCount() const { return objectCount_; }

    /// Queues `object` (a game object or a component) for destruction at the end of the frame, or once
    /// `delay` seconds of game time have passed. Queuing twice does nothing. Due delayed destructions go in
    /// the order they were asked for.
    void Destroy(Object* object, float delay = 0.f);
    /// Destroys at once, callbacks included; during a callback or a frame it is deferred like Destroy, with
    /// a warning.
    void DestroyImmediate(Object* object);

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    /// Adds a system owned elsewhere (the platform's window, an input source); frame hooks run in the
    /// order systems were added. A system added during a hook joins the walk under way; one removed
    /// during a hook is skipped from then on.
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

    /// The one watcher of the transforms that have watchers (physics); null for none.
    void SetTransformWatcher(TransformWatcher* watcher) { transformWatcher_ = watcher; }

    RoutineScheduler& routines() { return routines_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    class Walk;
    class InCallback;

    void JoinWorld(GameObject& root);
    void Register(Component& c);
    void Unregister(Component& c);
    /// Brings activeInHierarchy of `root`'s subtree up to date and runs the callbacks that follow.
    void RefreshActive(GameObject& root);
    /// Awake when due, then OnEnable when the component is enabled on an active object.
    void Enable(Component& c);
    /// OnDisable when OnEnable was the last delivered; the one place that delivers it.
    void Disable(Component& c);
    void SetEnabled(Component& c, bool enabled);
    void UpdateRunnable(Behaviour& b);
    void QueueStart(Behaviour& b);
    void RunStarts();
    void RunDueDelayed();
    void ProcessDestroyQueue();
    void DestroyNow(Object* object);
    void DestroyTree(GameObject& root);
    void DestroyComponent(Component& c);
    bool ReportTransformChanged(Transform& t) {
        return transformWatcher_ && transformWatcher_->TransformChanged(t);
    }
    bool inCallbacks() const { return ticking_ || callbackDepth_ > 0; }
    template <class Fn>
    void ForEachActiveBehaviour(Fn&& fn);
    template <class Fn>
    void ForEachSystem(Fn&& fn) {
        ++systemWalks_;
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            if (WorldSystem* s = systems_[i]) fn(*s);
        }
        if (--systemWalks_ == 0) std::erase(systems_, nullptr);
    }
    template <class T>
    static const void* SystemKey() {
        static const char key = 0;
        return &key;
    }

    struct Delayed {
        double time;
        std::uint64_t seq;
        RefBase object;
    };
    static bool LaterDelayed(const Delayed& a, const Delayed& b) {
        return a.time != b.time ? a.time > b.time : a.seq > b.seq;
    }

    ChildList roots_;
    PhaseList phases_[3] = {PhaseList(0), PhaseList(1), PhaseList(2)};
    // Start requests: a destroyed behaviour's entry stops resolving and is skipped.
    std::vector<Ref<Behaviour>> startQueue_;
    std::vector<Ref<Behaviour>> startTaken_;
    std::vector<Behaviour*> startBatch_;
    std::vector<RefBase> destroyQueue_;
    // Min-heap on (time, seq).
    std::vector<Delayed> delayed_;
    std::vector<Delayed> due_;
    std::uint64_t nextDelayedSeq_ = 0;
    std::vector<WorldSystem*> systems_;
    int systemWalks_ = 0;
    std::vector<std::pair<const void*, std::unique_ptr<WorldSystem>>> owned_;
    // One node list per nesting depth of walks; each list stays in place while deeper walks run.
    std::vector<std::unique_ptr<std::vector<GameObject*>>> walkLists_;
    std::size_t walkDepth_ = 0;
    int callbackDepth_ = 0;
    TransformWatcher* transformWatcher_ = nullptr;
    RoutineScheduler routines_;
    std::uint64_t nextSeq_ = 1;
    std::size_t objectCount_ = 0;
    bool ticking_ = false;
    bool tearingDown_ = false;
    static inline World* s_current = nullptr;
};

/// Destroy through the object's world (see World::Destroy).
void Destroy(Object* object, float delay = 0.f);
void DestroyImmediate(Object* object);

}  // namespace engine
