/*
 * Copies object trees in two passes: CopyTree builds a detached copy and records each original
 * with its counterpart in a CloneMap, then Remap points the copied components' references at those
 * counterparts. The map must be sealed between the two, because lookups search it by address. The
 * Instantiate functions settle the target world first, place the copy while it is still detached,
 * and hand it to the world with Adopt last.
 */
#include "engine/scene/Instantiate.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// Original object -> its copy, sorted by address once the tree is copied.
class CloneMap {
public:
    void Add(const Object* from, Object* to) { pairs_.emplace_back(from, to); }
    void Seal() { std::sort(pairs_.begin(), pairs_.end()); }
    Object* Find(const Object* from) const {
        // The null second half sorts no later than a real copy, so the search lands on the pair
        // for `from` if there is one. This needs the order made by Seal.
        auto it =
            std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<const Object*, Object*>(from, nullptr));
        return it != pairs_.end() && it->first == from ? it->second : nullptr;
    }
    const std::vector<std::pair<const Object*, Object*>>& pairs() const { return pairs_; }

private:
    std::vector<std::pair<const Object*, Object*>> pairs_;
};

class RemapVisitor final : public FieldVisitor {
public:
    explicit RemapVisitor(const CloneMap& map) : map_(map) {}
    void Reference(RefBase& ref, const RefType&) override {
        if (Object* target = ref.GetObject()) {
            // A target without a counterpart lies outside the copied tree or was left out of the
            // copy, so the reference stays on the original target.
            if (Object* copy = map_.Find(target)) ref.Reset(copy);
        }
    }

private:
    const CloneMap& map_;
};

std::unique_ptr<GameObject> CopyTree(const GameObject& src, CloneMap& map) {
    auto copy = std::make_unique<GameObject>(src.name);
    copy->layer = src.layer;
    copy->tag = src.tag;
    // A new object starts with activeSelf true, so only the inactive state has to be carried over.
    if (!src.activeSelf()) copy->SetActive(false);
    Transform& t = copy->transform();
    const Transform& st = src.transform();
    t.SetLocalPosition(st.localPosition());
    t.SetLocalRotation(st.localRotation());
    t.SetLocalScale(st.localScale());
    map.Add(&src, copy.get());
    map.Add(&st, &t);
    // Starts at 1 because the transform, which the new object already has, was copied value by
    // value above.
    for (std::size_t i = 1; i < src.componentCount(); ++i) {
        const Component* c = src.GetComponentAt(i);
        const TypeInfo* type = c->GetTypeInfo();
        if (!type || !type->clone) {
            Log::Error("Instantiate: a component of " + src.name + " has no copyable type and is left out",
                       &src);
            continue;
        }
        std::unique_ptr<Component> cc(static_cast<Component*>(type->clone(*c)));
        Component* added = copy->AddComponent(std::move(cc));
        map.Add(c, added);
    }
    for (std::size_t i = 0; i < src.childCount(); ++i) copy->AddChild(CopyTree(*src.GetChild(i), map));
    return copy;
}

// Runs only after the whole tree is copied, since a component may refer to an object that comes
// later in the tree.
void Remap(const CloneMap& map) {
    RemapVisitor remap(map);
    for (const auto& [from, to] : map.pairs()) {
        if (auto* c = Cast<Component>(to)) {
            if (const TypeInfo* type = c->GetTypeInfo(); type && type->visitFields)
                type->visitFields(*c, remap);
        }
    }
}

std::unique_ptr<GameObject> CloneWithMap(const GameObject& original, CloneMap& map) {
    auto copy = CopyTree(original, map);
    map.Seal();
    Remap(map);
    return copy;
}

// A parent scale of 0 cannot be divided out, so that axis becomes 0 instead of infinity or NaN: 6
// under 2 gives 3, 6 under 0 gives 0.
float SafeRatio(float a, float b) { return b != 0.f ? a / b : 0.f; }

World* TargetWorld(Transform* parent) {
    // A detached parent has no world, so the callers return null before anything is copied.
    World* world = parent ? parent->gameObject()->world() : World::Current();
    if (!world) Log::Error("Instantiate needs a world");
    return world;
}

}  // namespace

std::unique_ptr<GameObject> CloneTree(const GameObject& original) {
    CloneMap map;
    return CloneWithMap(original, map);
}

GameObject* Instantiate(const GameObject& original, Transform* parent, bool instantiateInWorldSpace) {
    World* world = TargetWorld(parent);
    if (!world) return nullptr;
    auto copy = CloneTree(original);
    if (instantiateInWorldSpace) {
        const Transform& ot = original.transform();
        Transform& t = copy->transform();
        const Vector3 pos = ot.position();
        const Quaternion rot = ot.rotation();
        const Vector3 scale = ot.lossyScale();
        t.SetLocalPosition(parent ? parent->InverseTransformPoint(pos) : pos);
        // Solves parent rotation * local = world rotation for the local part.
        t.SetLocalRotation(parent ? glm::inverse(parent->rotation()) * rot : rot);
        if (parent) {
            const Vector3 ps = parent->lossyScale();
            t.SetLocalScale({SafeRatio(scale.x, ps.x), SafeRatio(scale.y, ps.y), SafeRatio(scale.z, ps.z)});
        } else {
            t.SetLocalScale(scale);
        }
    }
    // Adopted last, so Awake and OnEnable already see the final placement.
    return world->Adopt(std::move(copy), parent);
}

// Only position and rotation are replaced; the copy keeps the original's local scale, so a scaled
// parent changes its size in the world.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    World* world = TargetWorld(parent);
    if (!world) return nullptr;
    auto copy = CloneTree(original);
    Transform& t = copy->transform();
    t.SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    t.SetLocalRotation(parent ? glm::inverse(parent->rotation()) * rotation : rotation);
    return world->Adopt(std::move(copy), parent);
}

Component* InstantiateComponent(const Component& original, Transform* parent) {
    World* world = TargetWorld(parent);
    if (!world || !original.gameObject()) return nullptr;
    CloneMap map;
    auto copy = CloneWithMap(*original.gameObject(), map);
    // Null when the component had no copyable type; the rest of the tree is still adopted.
    auto* counterpart = static_cast<Component*>(map.Find(&original));
    world->Adopt(std::move(copy), parent);
    return counterpart;
}

}  // namespace engine
