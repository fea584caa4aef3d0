/*
 * Owns a tree of objects and delivers their lifecycle calls. Objects enter through Adopt, which
 * links them, registers their behaviours with the phase lists and wakes them through RefreshActive
 * and Enable; RunStarts then makes each behaviour runnable just before its Start. Tick advances
 * the clock and runs fixed steps, updates, routines and rendering in a fixed order, and leaves
 * queued destruction to its end. Flags such as enabledDelivered_, destroyQueued_ and
 * destroyDelivered_ record what has already happened, so a callback that changes the tree in
 * mid-walk does not get a call delivered twice.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr int kPhaseCount = 3;
constexpr std::uint8_t kPhaseBits[kPhaseCount] = {Behaviour::PHASE_UPDATE, Behaviour::PHASE_LATE_UPDATE,
                                                  Behaviour::PHASE_FIXED_UPDATE};
// The same index selects an entry in kPhaseBits, kVirtualCalls, TypeInfo::phaseCalls and phases_,
// so all of them must keep this order.
enum PhaseIndex { UPDATE = 0, LATE_UPDATE = 1, FIXED_UPDATE = 2 };
// For behaviours made without a registered type.
void (*const kVirtualCalls[kPhaseCount])(Object&) = {
    [](Object& o) { static_cast<Behaviour&>(o).Update(); },
    [](Object& o) { static_cast<Behaviour&>(o).LateUpdate(); },
    [](Object& o) { static_cast<Behaviour&>(o).FixedUpdate(); },
};

}  // namespace

// The node list of one tree walk. Lists are kept per nesting depth and reused, and a list never moves while
// a deeper walk (started from a callback) uses the next one.
class World::Walk {
public:
    explicit Walk(World& world) : world_(world) {
        // Equal sizes mean the first walk this deep. Each vector sits behind a unique_ptr, so
        // growing walkLists_ leaves the nodes_ pointers of outer walks valid.
        if (world.walkLists_.size() == world.walkDepth_)
            world.walkLists_.push_back(std::make_unique<std::vector<GameObject*>>());
        nodes_ = world.walkLists_[world.walkDepth_++].get();
        nodes_->clear();
    }
    ~Walk() {
        nodes_->clear();
        --world_.walkDepth_;
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    std::vector<GameObject*>& nodes() { return *nodes_; }

private:
    World& world_;
    std::vector<GameObject*>* nodes_;
};

// Counts a callback under way, so that DestroyImmediate defers and no object is freed meanwhile.
class World::InCallback {
public:
    explicit InCallback(World& world) : world_(world) { ++world_.callbackDepth_; }
    ~InCallback() { --world_.callbackDepth_; }
    InCallback(const InCallback&) = delete;
    InCallback& operator=(const InCallback&) = delete;

private:
    World& world_;
};

World::World() {
    if (s_current) Log::Warning("A new World replaces the current one");
    s_current = this;
    const float fixedDt = Time::s_.fixedDeltaTime;
    const float maxDt = Time::s_.maximumDeltaTime;
    Time::s_ = detail::TimeState{};
    Time::s_.fixedDeltaTime = fixedDt;
    Time::s_.maximumDeltaTime = maxDt;
}

World::~World() {
    // Set first, so OnDestroy callbacks below can neither queue destructions nor activate objects.
    tearingDown_ = true;
    while (GameObject* root = roots_.back()) DestroyTree(*root);
    destroyQueue_.clear();
    delayed_.clear();
    systems_.clear();
    while (!owned_.empty()) owned_.pop_back();
    if (s_current == this) s_current = nullptr;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

// Takes ownership even when it refuses: with a parent from elsewhere, `root` is freed on return
// and the result is null.
GameObject* World::Adopt(std::unique_ptr<GameObject> root, Transform* parent) {
    if (!root) return nullptr;
    GameObject* go = root.get();
    GameObject* p = parent ? parent->gameObject() : nullptr;
    if (p && p->world_ != this) {
        Log::Error("Adopt: the parent of " + go->name + " is not in this world", go);
        return nullptr;
    }
    go->parent_ = p;
    if (p) {
        p->children_.Add(std::move(root));
    } else {
        roots_.Add(std::move(root));
    }
    // Reads parent_, so it follows the linking; it precedes RefreshActive because Enable updates
    // phase lists that the behaviours must already be in.
    JoinWorld(*go);
    go->transform_->MarkWorldChanged();
    RefreshActive(*go);
    return go;
}

void World::JoinWorld(GameObject& node) {
    node.world_ = this;
    ++objectCount_;
    // An object added under a dying parent shares its marks, and DestroyTree's next collection
    // picks it up. Children join after this, so they inherit the marks too.
    if (node.parent_ && node.parent_->destroying_) {
        node.destroying_ = true;
        node.destroyQueued_ = true;
    }
    for (auto& c : node.components_) Register(*c);
    node.children_.ForEach([this](GameObject& child) { JoinWorld(child); });
}

void World::Register(Component& c) {
    c.creationSeq_ = nextSeq_++;
    auto* b = Cast<Behaviour>(&c);
    if (!b) return;
    const TypeInfo* type = c.GetTypeInfo();
    // Without type information all phases are registered. A type may supply a direct function for
    // a phase; where it has none, the virtual call is used.
    const std::uint8_t phases = type ? type->phases : 0xFF;
    for (int i = 0; i < kPhaseCount; ++i) {
        if (phases & kPhaseBits[i]) {
            const bool direct = type && type->phaseCalls[i];
            phases_[i].Add(*b, direct ? type : nullptr, direct ? type->phaseCalls[i] : kVirtualCalls[i]);
        }
    }
}

void World::Unregister(Component& c) {
    auto* b = Cast<Behaviour>(&c);
    if (!b) return;
    for (PhaseList& list : phases_) list.Remove(*b);
    // RunStarts checks this flag before it calls Start, so clearing it cancels a start that is
    // already in the batch.
    b->startQueued_ = false;
    routines_.StopAll(*b);
}

void World::RefreshActive(GameObject& root) {
    // Objects made while the world is destroyed stay inactive.
    if (tearingDown_) return;
    const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
    const bool desired = parentActive && root.activeSelf_;
    if (desired == root.activeInHierarchy_) return;

    Walk walk(*this);
    std::vector<GameObject*>& changed = walk.nodes();
    // Pre-order list of the objects whose state flips: a child that is inactive itself stays inactive,
    // and one whose destruction callbacks have run stays inactive.
    auto collect = [&](auto&& self, GameObject& node) -> void {
        if (desired && (!node.activeSelf_ || node.destroyDelivered_)) return;
        if (node.activeInHierarchy_ == desired) return;
        // All states flip before the first callback, so callbacks find the subtree in its new
        // state.
        node.activeInHierarchy_ = desired;
        changed.push_back(&node);
        node.children_.ForEach([&](GameObject& child) { self(self, child); });
    };
    collect(collect, root);

    for (std::size_t i = 0; i < changed.size(); ++i) {
        GameObject* node = changed[i];
        // Indexing with a fresh size() tolerates a callback that adds components and reallocates
        // the vector.
        for (std::size_t k = 0; k < node->components_.size(); ++k) {
            // A callback may have flipped this object back meanwhile; its own walk delivered what was due.
            if (node->activeInHierarchy_ != desired) break;
            Component& c = *node->components_[k];
            if (desired) {
                Enable(c);
            } else {
                Disable(c);
                // Deactivating the object stops its routines, whereas SetEnabled(false) on one
                // behaviour leaves them running.
                if (auto* b = Cast<Behaviour>(&c)) routines_.StopAll(*b);
            }
        }
    }
}

void World::Enable(Component& c) {
    if (c.destroyed_) return;
    auto* b = Cast<Behaviour>(&c);
    if (!c.awoken_) {
        // Awake runs once, even for a component with enabledSelf_ false; setting the flag first
        // blocks re-entry.
        c.awoken_ = true;
        InCallback scope(*this);
        c.Awake();
    }
    // Tested after Awake, which may have disabled, deactivated or destroyed the component.
    if (c.enabledSelf_ && !c.enabledDelivered_ && c.owner_->activeInHierarchy_ && !c.destroyed_) {
        c.enabledDelivered_ = true;
        if (b) UpdateRunnable(*b);
        {
            InCallback scope(*this);
            c.OnEnable();
        }
        if (b) QueueStart(*b);
    }
}

void World::Disable(Component& c) {
    // OnDisable is paired with a delivered OnEnable, so a component that was not enabled gets
    // none.
    if (!c.enabledDelivered_) return;
    c.enabledDelivered_ = false;
    if (auto* b = Cast<Behaviour>(&c)) UpdateRunnable(*b);
    InCallback scope(*this);
    c.OnDisable();
}

void World::SetEnabled(Component& c, bool enabled) {
    if (enabled) {
        Enable(c);
    } else {
        Disable(c);
    }
}

void World::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
}

void World::RunStarts() {
    // A Start may enable more behaviours; they land in the emptied startQueue_ and form the next
    // batch of the same call.
    while (!startQueue_.empty()) {
        startTaken_.swap(startQueue_);
        startBatch_.clear();
        for (const Ref<Behaviour>& ref : startTaken_) {
            if (Behaviour* b = ref.get(); b && b->startQueued_) startBatch_.push_back(b);
        }
        startTaken_.clear();
        // Within a batch creation order wins over enabling order: numbers 7 then 3 start as 3, 7.
        std::sort(startBatch_.begin(), startBatch_.end(),
                  [](const Behaviour* a, const Behaviour* b) { return a->creationSeq_ < b->creationSeq_; });
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Behaviour* b = startBatch_[i];
            // Destroyed earlier in this batch (the world keeps its memory until the end of the frame).
            if (!b->startQueued_) continue;
            b->startQueued_ = false;
            // A behaviour disabled while waiting is dropped here; its next Enable queues it again.
            if (b->started_ || !b->enabledDelivered_) continue;
            b->started_ = true;
            UpdateRunnable(*b);
            b->Start();
        }
        startBatch_.clear();
    }
}

void World::UpdateRunnable(Behaviour& b) {
    // Being enabled is not enough: phase calls wait until RunStarts has set started_.
    const bool runnable = b.started_ && b.enabledDelivered_;
    for (PhaseList& list : phases_) list.SetRunnable(b, runnable);
}

void World::Tick(float dt) {
    const bool wasTicking = ticking_;
    ticking_ = true;
    Time::State& t = Time::s_;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    // The cap applies before the scale: dt 0.5 with a maximum of 0.1 and timeScale 2 gives 0.2,
    // while the unscaled clock advances by 0.5.
    t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    ++t.frameCount;

    ForEachSystem([](WorldSystem& s) { s.BeginFrame(); });

    t.fixedAccumulator += t.deltaTime;
    // With a step of 0.02, an accumulated 0.05 runs two steps and carries 0.01 over. The 1e-9 lets
    // a sum that rounding left just short still count, and the test for a positive step prevents
    // an endless loop.
    while (t.fixedDeltaTime > 0.f && t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        // Repeated per step so that behaviours enabled in one step start before the next
        // FixedUpdate.
        RunStarts();
        phases_[FIXED_UPDATE].Run();
        ForEachSystem([](WorldSystem& s) { s.FixedStep(); });
        routines_.RunFixedPass();
        t.inFixedStep = false;
    }

    RunStarts();
    phases_[UPDATE].Run();
    routines_.RunFramePass();
    phases_[LATE_UPDATE].Run();
    ForEachSystem([](WorldSystem& s) { s.Render(); });
    routines_.RunEndOfFramePass();

    // Only queues the due objects, so it must come before ProcessDestroyQueue for them to go this
    // frame.
    RunDueDelayed();
    ProcessDestroyQueue();
    for (PhaseList& list : phases_) list.Compact();
    ticking_ = wasTicking;
}

void World::RunDueDelayed() {
    const double now = Time::s_.time;
    if (delayed_.empty() || delayed_.front().time > now) return;
    due_.clear();
    while (!delayed_.empty() && delayed_.front().time <= now) {
        std::pop_heap(delayed_.begin(), delayed_.end(), LaterDelayed);
        due_.push_back(delayed_.back());
        delayed_.pop_back();
    }
    // The heap yields entries by due time; this restores request order. A requested with 2 s and
    // then B with 1 s, both due in one long frame, go A before B.
    std::sort(due_.begin(), due_.end(), [](const Delayed& a, const Delayed& b) { return a.seq < b.seq; });
    for (const Delayed& d : due_) {
        if (Object* o = d.object.GetObject()) Destroy(o);
    }
    due_.clear();
}

void World::Destroy(Object* object, float delay) {
    if (!object || tearingDown_) return;
    if (delay > 0.f) {
        // No mark is set here, so an object may wait under several delays; the first to come due
        // queues it, and later entries find a null reference or the queued mark.
        delayed_.push_back({Time::timeAsDouble() + delay, nextDelayedSeq_++, RefBase(object)});
        std::push_heap(delayed_.begin(), delayed_.end(), LaterDelayed);
        return;
    }
    if (auto* go = Cast<GameObject>(object)) {
        if (go->destroyQueued_) return;
        go->destroyQueued_ = true;
    } else if (auto* c = Cast<Component>(object)) {
        if (Cast<Transform>(c)) {
            Log::Error("A Transform cannot be destroyed; destroy its GameObject", c);
            return;
        }
        if (c->destroyQueued_) return;
        c->destroyQueued_ = true;
    } else {
        Log::Error("Destroy: assets are not destroyed from game code", object);
        return;
    }
    destroyQueue_.emplace_back(object);
}

void World::ProcessDestroyQueue() {
    // Callbacks may queue more objects; they are destroyed in the same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (Object* o = destroyQueue_[i].GetObject()) DestroyNow(o);
    }
    destroyQueue_.clear();
}

void World::DestroyImmediate(Object* object) {
    if (!object) return;
    if (inCallbacks()) {
        Log::Warning("DestroyImmediate during a callback waits for the end of the frame", object);
        Destroy(object);
        return;
    }
    DestroyNow(object);
}

void World::DestroyNow(Object* object) {
    if (auto* go = Cast<GameObject>(object)) {
        DestroyTree(*go);
    } else if (auto* c = Cast<Component>(object)) {
        if (!Cast<Transform>(c)) DestroyComponent(*c);
    }
}

void World::DestroyComponent(Component& c) {
    GameObject* owner = c.owner_;
    // A component of an object being destroyed goes with its object.
    if (c.destroyed_ || owner->destroying_) return;
    // Set before the callbacks, so Enable and a repeated call return at once.
    c.destroyed_ = true;
    {
        InCallback scope(*this);
        Disable(c);
        if (c.awoken_) c.OnDestroy();
    }
    // The phase lists must let go before the erase below frees the component; `c` is dangling
    // after it.
    Unregister(c);
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyTree(GameObject& root) {
    if (root.destroying_) return;
    auto mark = [](auto&& self, GameObject& node) -> void {
        node.destroying_ = true;
        node.destroyQueued_ = true;
        node.children_.ForEach([&](GameObject& child) { self(self, child); });
    };
    // The whole tree is marked before any callback, which makes SetParent refuse to move objects
    // out and DestroyComponent leave components to this function.
    mark(mark, root);

    Walk walk(*this);
    std::vector<GameObject*>& nodes = walk.nodes();
    // Post-order (children before their parent) over the objects whose callbacks are still due, again
    // until none is left: callbacks may create objects under the tree, which go with it.
    auto due = [&](auto&& self, GameObject& node) -> void {
        node.children_.ForEach([&](GameObject& child) { self(self, child); });
        if (!node.destroyDelivered_) nodes.push_back(&node);
    };
    for (due(due, root); !nodes.empty(); due(due, root)) {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            GameObject* node = nodes[i];
            // Keeps the object out of the next collection and stops RefreshActive from
            // reactivating it.
            node->destroyDelivered_ = true;
            node->activeInHierarchy_ = false;
            for (std::size_t k = 0; k < node->components_.size(); ++k) {
                Component& c = *node->components_[k];
                if (!c.destroyed_) Disable(c);
            }
            // A second loop, so the object's OnDisable calls above all come before its first
            // OnDestroy.
            for (std::size_t k = 0; k < node->components_.size(); ++k) {
                Component& c = *node->components_[k];
                if (c.destroyed_) continue;
                c.destroyed_ = true;
                if (c.awoken_) {
                    InCallback scope(*this);
                    c.OnDestroy();
                }
            }
        }
        nodes.clear();
    }

    // No callbacks are left to run below the root: take the tree out of every list, then free it.
    auto all = [&](auto&& self, GameObject& node) -> void {
        nodes.push_back(&node);
        node.children_.ForEach([&](GameObject& child) { self(self, child); });
    };
    all(all, root);
    for (GameObject* node : nodes) {
        for (auto& c : node->components_) {
            // Covers components that a callback added to an object already handled; they get no
            // callbacks here.
            c->destroyed_ = true;
            Unregister(*c);
        }
        --objectCount_;
    }
    nodes.clear();
    // Taking the root out hands over the whole subtree, freed when `owned` leaves scope, after
    // every node was unregistered.
    std::unique_ptr<GameObject> owned = root.parent_ ? root.parent_->children_.Take(root) : roots_.Take(root);
}

GameObject* World::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    GameObject* found = nullptr;
    // Roots may share a name: if "A/B" is not found under the first A, the search goes on to the
    // next.
    roots_.AllOf([&](GameObject& root) {
        if (root.name == head)
            found = slash == std::string_view::npos ? &root : root.Find(path.substr(slash + 1));
        return found == nullptr;
    });
    return found;
}

// Takes a snapshot of the active objects, then rechecks each before every call, since a callback
// may deactivate it. InCallback defers DestroyImmediate, which keeps the listed pointers valid.
template <class Fn>
void World::ForEachActiveBehaviour(Fn&& fn) {
    Walk walk(*this);
    std::vector<GameObject*>& nodes = walk.nodes();
    auto collect = [&](auto&& self, GameObject& node) -> void {
        if (!node.activeInHierarchy_) return;
        nodes.push_back(&node);
        node.children_.ForEach([&](GameObject& child) { self(self, child); });
    };
    roots_.ForEach([&](GameObject& root) { collect(collect, root); });
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        GameObject* node = nodes[i];
        for (std::size_t k = 0; k < node->components_.size() && node->activeInHierarchy_; ++k) {
            if (auto* b = Cast<Behaviour>(node->components_[k].get()); b && b->awoken_) {
                InCallback scope(*this);
                fn(*b);
            }
        }
    }
}

void World::SendApplicationPause(bool paused) {
    ForEachActiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::SendApplicationFocus(bool focused) {
    ForEachActiveBehaviour([focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void World::SendApplicationQuit() {
    ForEachActiveBehaviour([](Behaviour& b) { b.OnApplicationQuit(); });
}

// The list holds a plain pointer, so a system that ends before the world must be removed first.
void World::AddSystem(WorldSystem* system) { systems_.push_back(system); }

void World::RemoveSystem(WorldSystem* system) {
    // During a hook the entry is only blanked, so the walk under way keeps its place.
    for (WorldSystem*& s : systems_) {
        if (s == system) s = nullptr;
    }
    if (systemWalks_ == 0) std::erase(systems_, nullptr);
}

namespace {

// Null for detached objects and for anything that is neither object nor component, such as an
// asset; both callers then log an error.
World* WorldOf(Object* object) {
    if (auto* go = Cast<GameObject>(object)) return go->world();
    if (auto* c = Cast<Component>(object)) return c->gameObject() ? c->gameObject()->world() : nullptr;
    return nullptr;
}

}  // namespace

void Destroy(Object* object, float delay) {
    if (!object) return;
    if (World* world = WorldOf(object)) {
        world->Destroy(object, delay);
    } else {
        Log::Error("Destroy: " + object->GetName() + " is not in a world", object);
    }
}

void DestroyImmediate(Object* object) {
    if (!object) return;
    if (World* world = WorldOf(object)) {
        world->DestroyImmediate(object);
    } else {
        Log::Error("DestroyImmediate: " + object->GetName() + " is not in a world", object);
    }
}

}  // namespace engine
