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
enum PhaseIndex { UPDATE = 0, LATE_UPDATE = 1, FIXED_UPDATE = 2 };
// For behaviours made without a registered type.
void (*const kVirtualCalls[kPhaseCount])(Object&) = {
    [](Object& o) { static_cast<Behaviour&>(o).Update(); },
    [](Object& o) { static_cast<Behaviour&>(o).LateUpdate(); },
    [](Object& o) { static_cast<Behaviour&>(o).FixedUpdate(); },
};

}  // namespace

// Nested activation (an Awake that activates other objects) needs its own list per depth.
class ScratchScope {
public:
    explicit ScratchScope(std::size_t& depth) : depth_(depth) { ++depth_; }
    ~ScratchScope() { --depth_; }

private:
    std::size_t& depth_;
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
    while (!roots_.empty()) DestroyTree(*roots_.back());
    systems_.clear();
    while (!owned_.empty()) owned_.pop_back();
    if (s_current == this) s_current = nullptr;
}

std::vector<GameObject*>& World::Scratch() {
    if (scratch_.size() < scratchDepth_ + 1) scratch_.resize(scratchDepth_ + 1);
    auto& list = scratch_[scratchDepth_];
    list.clear();
    return list;
}

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
    return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* World::Adopt(std::unique_ptr<GameObject> root, Transform* parent) {
    GameObject* go = root.get();
    if (parent) {
        GameObject* p = parent->gameObject();
        if (p->world_ != this) {
            Log::Error("Adopt: the parent of " + go->name + " is not in this world", go);
            return nullptr;
        }
        go->parent_ = p;
        p->children_.push_back(std::move(root));
    } else {
        go->parent_ = nullptr;
        roots_.push_back(std::move(root));
    }
    JoinWorld(*go);
    RefreshActive(*go);
    return go;
}

void World::JoinWorld(GameObject& root) {
    root.world_ = this;
    ++objectCount_;
    for (auto& c : root.components_) Register(*c);
    for (auto& child : root.children_) JoinWorld(*child);
}

void World::Register(Component& c) {
    c.creationSeq_ = nextSeq_++;
    auto* b = Cast<Behaviour>(&c);
    if (!b) return;
    const TypeInfo* type = c.GetTypeInfo();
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
    if (b->startQueued_) {
        std::erase(startQueue_, b);
        b->startQueued_ = false;
    }
    routines_.StopAll(*b);
}

void World::RefreshActive(GameObject& root) {
    const bool parentActive = root.parent_ ? root.parent_->activeInHierarchy_ : true;
    const bool desired = parentActive && root.activeSelf_;
    if (desired == root.activeInHierarchy_) return;

    ScratchScope scope(scratchDepth_);
    std::vector<GameObject*>& changed = Scratch();
    // Pre-order walk of the objects whose state flips: a child that is inactive itself stays inactive.
    auto collect = [&](auto&& self, GameObject& node) -> void {
        if (!node.activeSelf_ && desired) return;
        if (node.activeInHierarchy_ == desired) return;
        node.activeInHierarchy_ = desired;
        changed.push_back(&node);
        for (auto& child : node.children_) self(self, *child);
    };
    collect(collect, root);

    for (std::size_t i = 0; i < changed.size(); ++i) {
        GameObject* node = changed[i];
        for (std::size_t k = 0; k < node->components_.size(); ++k) {
            if (node->activeInHierarchy_ != desired) break;
            Component& c = *node->components_[k];
            if (desired) {
                DeliverActivate(c);
            } else {
                DeliverDeactivate(c);
            }
        }
    }
}

void World::DeliverActivate(Component& c) {
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    if (c.enabledSelf_ && !c.enabledDelivered_ && c.owner_->activeInHierarchy_ && !c.destroyed_) {
        SetDelivered(c, true);
        c.OnEnable();
        if (auto* b = Cast<Behaviour>(&c)) QueueStart(*b);
    }
}

void World::DeliverDeactivate(Component& c) {
    if (c.enabledDelivered_) {
        SetDelivered(c, false);
        c.OnDisable();
    }
    if (auto* b = Cast<Behaviour>(&c)) routines_.StopAll(*b);
}

void World::DeliverEnabled(Component& c, bool enabled) {
    if (enabled) {
        DeliverActivate(c);
    } else if (c.enabledDelivered_) {
        SetDelivered(c, false);
        c.OnDisable();
    }
}

void World::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.push_back(&b);
}

void World::RunStarts() {
    while (!startQueue_.empty()) {
        startBatch_.swap(startQueue_);
        startQueue_.clear();
        std::sort(startBatch_.begin(), startBatch_.end(),
                  [](const Behaviour* a, const Behaviour* b) { return a->creationSeq_ < b->creationSeq_; });
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Behaviour* b = startBatch_[i];
            if (!b) continue;
            b->startQueued_ = false;
            if (b->started_ || !b->enabledDelivered_) continue;
            b->started_ = true;
            UpdateRunnable(*b);
            b->Start();
        }
        startBatch_.clear();
    }
}

void World::SetDelivered(Component& c, bool delivered) {
    c.enabledDelivered_ = delivered;
    if (auto* b = Cast<Behaviour>(&c)) UpdateRunnable(*b);
}

void World::UpdateRunnable(Behaviour& b) {
    const bool runnable = b.started_ && b.enabledDelivered_;
    for (PhaseList& list : phases_) list.SetRunnable(b, runnable);
}

void World::Tick(float dt) {
    Time::State& t = Time::s_;
    t.unscaledDeltaTime = dt;
    t.unscaledTime += dt;
    t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;
    ++t.frameCount;

    for (WorldSystem* s : systems_) s->BeginFrame();

    t.fixedAccumulator += t.deltaTime;
    while (t.fixedDeltaTime > 0.f && t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunStarts();
        phases_[FIXED_UPDATE].Run();
        for (WorldSystem* s : systems_) s->FixedStep();
        routines_.RunFixedPass();
        t.inFixedStep = false;
    }

    RunStarts();
    phases_[UPDATE].Run();
    routines_.RunFramePass();
    phases_[LATE_UPDATE].Run();
    for (WorldSystem* s : systems_) s->Render();
    routines_.RunEndOfFramePass();

    if (!delayed_.empty()) {
        const double now = t.time;
        for (std::size_t i = 0; i < delayed_.size();) {
            if (delayed_[i].time <= now) {
                Object* o = delayed_[i].object.GetObject();
                delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
                if (o) Destroy(o);
            } else {
                ++i;
            }
        }
    }
    ProcessDestroyQueue();
    CompactPhases();
}

void World::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0.f) {
        delayed_.push_back({Time::timeAsDouble() + delay, RefBase(object)});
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
        Object* o = destroyQueue_[i].GetObject();
        if (o) DestroyNow(o);
    }
    destroyQueue_.clear();
}

void World::DestroyImmediate(Object* object) {
    if (object) DestroyNow(object);
}

void World::DestroyNow(Object* object) {
    if (auto* go = Cast<GameObject>(object)) {
        DestroyTree(*go);
    } else if (auto* c = Cast<Component>(object)) {
        if (!Cast<Transform>(c)) DestroyComponent(*c);
    }
}

void World::DestroyComponent(Component& c) {
    if (c.destroyed_) return;
    c.destroyed_ = true;
    if (c.enabledDelivered_) {
        SetDelivered(c, false);
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    Unregister(c);
    GameObject* owner = c.owner_;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::DestroyTree(GameObject& root) {
    ScratchScope scope(scratchDepth_);
    std::vector<GameObject*>& nodes = Scratch();
    // Post-order: children before their parent.
    auto collect = [&](auto&& self, GameObject& node) -> void {
        for (auto& child : node.children_) self(self, *child);
        nodes.push_back(&node);
    };
    collect(collect, root);

    for (GameObject* node : nodes) {
        node->destroyQueued_ = true;
        node->activeInHierarchy_ = false;
        for (std::size_t k = 0; k < node->components_.size(); ++k) {
            Component& c = *node->components_[k];
            if (c.destroyed_) continue;
            if (c.enabledDelivered_) {
                SetDelivered(c, false);
                c.OnDisable();
            }
        }
        for (std::size_t k = 0; k < node->components_.size(); ++k) {
            Component& c = *node->components_[k];
            if (c.destroyed_) continue;
            c.destroyed_ = true;
            if (c.awoken_) c.OnDestroy();
        }
    }
    for (GameObject* node : nodes) {
        for (auto& c : node->components_) Unregister(*c);
        --objectCount_;
    }
    std::unique_ptr<GameObject> owned = root.parent_ ? root.parent_->TakeChild(&root) : TakeRoot(&root);
}

std::unique_ptr<GameObject> World::TakeRoot(GameObject* root) {
    // Searched from the back: recent objects are the ones most often removed.
    auto it = std::find_if(roots_.rbegin(), roots_.rend(), [root](const auto& r) { return r.get() == root; });
    if (it == roots_.rend()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(std::next(it).base());
    return owned;
}

void World::CompactPhases() {
    for (PhaseList& list : phases_) list.Compact();
}

GameObject* World::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

template <class Fn>
void World::ForEachActiveBehaviour(Fn&& fn) {
    auto visit = [&](auto&& self, GameObject& node) -> void {
        if (!node.activeInHierarchy_) return;
        for (std::size_t k = 0; k < node.components_.size(); ++k) {
            if (auto* b = Cast<Behaviour>(node.components_[k].get()); b && b->awoken_) fn(*b);
        }
        for (std::size_t k = 0; k < node.children_.size(); ++k) self(self, *node.children_[k]);
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) visit(visit, *roots_[i]);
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

void World::AddSystem(WorldSystem* system) { systems_.push_back(system); }

void World::RemoveSystem(WorldSystem* system) { std::erase(systems_, system); }

namespace {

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
