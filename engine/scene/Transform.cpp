/*
 * Turns local position, rotation and scale into cached world values, and rewires the object tree.
 * The local setters store a value and mark what depends on it stale through Invalidate or Moved; a
 * later read climbs to the nearest fresh ancestor in ComputeWorld or ComputeInverse and fills the
 * caches on the way back down. World-space setters convert into the parent's space and then use
 * the local setters. Parent links and child lists live in the GameObject, so SetParent edits them
 * there and afterwards marks the moved subtree.
 */
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

float SafeInverse(float s) { return s != 0.f ? 1.f / s : 0.f; }

Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    return {v.x * SafeInverse(s.x), v.y * SafeInverse(s.y), v.z * SafeInverse(s.z)};
}

/// translation * rotation * scale.
glm::mat4 Trs(const Vector3& p, const Quaternion& q, const Vector3& s) {
    glm::mat4 m = glm::mat4_cast(q);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = glm::vec4(p, 1.f);
    return m;
}

/// Inverse of Trs(p, q, s), mapping a zero scale to 0.
glm::mat4 InverseTrs(const Vector3& p, const Quaternion& q, const Vector3& s) {
    const glm::mat3 r = glm::mat3_cast(glm::inverse(q));
    glm::mat4 m(1.f);
    for (int col = 0; col < 3; ++col) {
        // Undoing the scale comes after undoing the rotation, so it multiplies rows: the factor is
        // picked by `row`, not `col`.
        for (int row = 0; row < 3; ++row) m[col][row] = r[col][row] * SafeInverse(s[row]);
    }
    // With p.x = 4, scale 2 and no rotation this is -2, so world x = 6 maps to 6 * 0.5 - 2 = 1.
    m[3] = glm::vec4(-(glm::mat3(m) * p), 1.f);
    return m;
}

}  // namespace

// Caches, flags and the watcher list keep their default values: the copy starts stale and
// unwatched, and does not share the source's list links.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    return p ? p->transform_ : nullptr;
}

void Transform::Invalidate() {
    worldDirty_ = true;
    inverseDirty_ = true;
    Report();
    MarkChildren();
}

void Transform::Moved() {
    // The world matrix keeps its rotation and scale columns; its translation is the parent's matrix
    // times the new local position, summed in the order of the full product.
    const Vector3& p = localPosition_;
    if (const Transform* parent = this->parent()) {
        // No EnsureWorld is needed: SetLocalPosition calls this only when the transform is fresh,
        // and a fresh transform has a fresh parent.
        const glm::mat4& m = parent->localToWorld_;
        localToWorld_[3] = m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3];
    } else {
        localToWorld_[3] = glm::vec4(p, 1.f);
    }
    inverseDirty_ = true;
    Report();
    MarkChildren();
}

void Transform::MarkChildren() {
    if (childrenStale_) return;
    // Each child's Changed recurses through Invalidate. Setting the flag afterwards lets repeated
    // moves skip the children until one of them is read.
    gameObject()->children_.ForEach([](GameObject& child) { child.transform_->Changed(); });
    childrenStale_ = true;
}

void Transform::Report() {
    World* world = gameObject()->world_;
    reported_ = watchers_ && world && world->ReportTransformChanged(*this);
}

void Transform::AddWatcher(Component& c) {
    for (const Component* w = watchers_; w; w = w->nextWatcher_) {
        if (w == &c) return;
    }
    c.nextWatcher_ = watchers_;
    watchers_ = &c;
}

void Transform::RemoveWatcher(Component& c) {
    for (Component** link = &watchers_; *link; link = &(*link)->nextWatcher_) {
        if (*link == &c) {
            *link = c.nextWatcher_;
            c.nextWatcher_ = nullptr;
            return;
        }
    }
}

void Transform::ComputeWorld() const {
    const glm::mat4 local = Trs(localPosition_, localRotation_, localScale_);
    if (const Transform* p = parent()) {
        p->EnsureWorld();
        // This child is about to be fresh. With the flag left set, the parent's next MarkChildren
        // would return early and this child would keep old values.
        p->childrenStale_ = false;
        localToWorld_ = p->localToWorld_ * local;
        rotation_ = p->rotation_ * localRotation_;
        lossyScale_ = p->lossyScale_ * localScale_;
    } else {
        localToWorld_ = local;
        rotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldDirty_ = false;
}

void Transform::ComputeInverse() const {
    // The world values must be fresh before the inverse is. Otherwise a later Changed would see
    // worldDirty_ already set, skip Invalidate and leave an outdated inverse marked fresh.
    EnsureWorld();
    const glm::mat4 local = InverseTrs(localPosition_, localRotation_, localScale_);
    if (const Transform* p = parent()) {
        p->EnsureInverse();
        worldToLocal_ = local * p->worldToLocal_;
    } else {
        worldToLocal_ = local;
    }
    inverseDirty_ = false;
}

void Transform::SetPosition(const Vector3& pos) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(pos) : pos);
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* p = parent();
    // Takes the parent's rotation off the left: with the parent at 90 degrees about y and a wanted
    // 120, the local value is 30. Normalizing keeps rounding from changing the quaternion's
    // length.
    SetLocalRotation(p ? glm::normalize(glm::inverse(p->rotation()) * q) : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // Closer than 1e-6 units there is no usable direction, and the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion r = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Self appends the turn on the right, in local axes; World puts it on the left of the
        // world rotation.
        SetLocalRotation(glm::normalize(localRotation_ * r));
    } else {
        SetRotation(glm::normalize(r * rotation()));
    }
}

// All refusals come before the first change, so a refused call leaves the tree as it was.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* np = newParent ? newParent->gameObject() : nullptr;
    if (np == go->parent_) return;
    if (go->destroying_ || (np && np->destroying_)) {
        Log::Warning("SetParent: " + go->name +
                         (go->destroying_ ? " is being destroyed" : "'s new parent is being destroyed") +
                         "; it stays where it is",
                     go);
        return;
    }
    for (GameObject* a = np; a; a = a->parent_) {
        if (a == go) {
            Log::Error("SetParent would make " + go->name + " its own ancestor", go);
            return;
        }
    }
    World* world = go->world_;
    World* target = np ? np->world_ : world;
    if (!go->parent_ && !world) {
        Log::Error("SetParent on a detached root: use World::Adopt or Instantiate", go);
        return;
    }
    if ((world && target != world) || (!np && !world)) {
        Log::Error("SetParent cannot move " + go->name + " between a world and a detached tree", go);
        return;
    }
    // Read before relinking, while the old parent chain still defines them.
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();

    std::unique_ptr<GameObject> self =
        go->parent_ ? go->parent_->children_.Take(*go) : world->roots_.Take(*go);
    go->parent_ = np;
    if (np) {
        np->children_.Add(std::move(self));
    } else {
        world->roots_.Add(std::move(self));
    }
    if (!world && target) target->JoinWorld(*go);
    // Must follow the relinking. The new parent may have childrenStale_ set, and a fresh child
    // under it would be missed by the next marking.
    Changed();

    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const Transform* p = parent();
        // A world scale of 6 under a parent of 2 becomes 3; an axis where the parent has 0 becomes
        // 0.
        SetLocalScale(p ? SafeDivide(scale, p->lossyScale()) : scale);
    }
    if (go->world_) go->world_->RefreshActive(*go);
}

std::size_t Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* c = gameObject()->GetChild(index);
    return c ? c->transform_ : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject()->Find(path);
    return found && found != gameObject() ? found->transform_ : nullptr;
}

Transform* Transform::root() const {
    GameObject* go = gameObject();
    while (go->parent_) go = go->parent_;
    return go->transform_;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const GameObject* a = gameObject(); a; a = a->parent_) {
        if (a == ancestor.gameObject()) return true;
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (GameObject* p = go->parent_) return p->children_.IndexOf(*go);
    if (World* w = go->world_) return w->roots_.IndexOf(*go);
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    GameObject* go = gameObject();
    ChildList* list = nullptr;
    if (go->parent_) {
        list = &go->parent_->children_;
    } else if (go->world_) {
        list = &go->world_->roots_;
    }
    if (!list || list->empty()) return;
    const std::size_t from = list->IndexOf(*go);
    // The empty check above keeps size() - 1 from wrapping.
    list->Move(from, std::min(index, list->size() - 1));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

}  // namespace engine
