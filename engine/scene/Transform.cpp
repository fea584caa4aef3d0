#include "engine/scene/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

Vector3 SafeDivide(const Vector3& v, const Vector3& s) {
    return {s.x != 0.f ? v.x / s.x : 0.f, s.y != 0.f ? v.y / s.y : 0.f, s.z != 0.f ? v.z / s.z : 0.f};
}

}  // namespace

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent_;
    return p ? &p->transform() : nullptr;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    const Vector3 inParent = localRotation_ * (localScale_ * local);
    const Transform* p = parent();
    return p ? p->TransformVector(inParent) : inParent;
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& pos) {
    const Transform* p = parent();
    localPosition_ = p ? p->InverseTransformPoint(pos) : pos;
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* p = parent();
    localRotation_ = p ? glm::normalize(glm::inverse(p->rotation()) * q) : q;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                  glm::scale(glm::mat4(1.f), localScale_);
    const Transform* p = parent();
    return p ? p->localToWorldMatrix() * m : m;
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion r = Quat::Euler(eulerDegrees);
    if (space == Space::Self) {
        localRotation_ = glm::normalize(localRotation_ * r);
    } else {
        SetRotation(glm::normalize(r * rotation()));
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    GameObject* np = newParent ? newParent->gameObject() : nullptr;
    if (np == go->parent_) return;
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
    const Vector3 pos = position();
    const Quaternion rot = rotation();
    const Vector3 scale = lossyScale();

    std::unique_ptr<GameObject> self = go->parent_ ? go->parent_->TakeChild(go) : world->TakeRoot(go);
    if (np) {
        self->parent_ = np;
        np->children_.push_back(std::move(self));
    } else {
        world->roots_.push_back(std::move(self));
    }
    if (!world && target) target->JoinWorld(*go);

    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        const Transform* p = parent();
        localScale_ = p ? SafeDivide(scale, p->lossyScale()) : scale;
    }
    if (go->world_) go->world_->RefreshActive(*go);
}

std::size_t Transform::childCount() const { return gameObject()->childCount(); }

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* c = gameObject()->GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject()->Find(path);
    return found && found != gameObject() ? &found->transform() : nullptr;
}

Transform* Transform::root() const {
    GameObject* go = gameObject();
    while (go->parent_) go = go->parent_;
    return &go->transform();
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const GameObject* a = gameObject(); a; a = a->parent_) {
        if (a == ancestor.gameObject()) return true;
    }
    return false;
}

std::size_t Transform::GetSiblingIndex() const {
    GameObject* go = gameObject();
    if (GameObject* p = go->parent_) {
        for (std::size_t i = 0; i < p->children_.size(); ++i) {
            if (p->children_[i].get() == go) return i;
        }
    } else if (World* w = go->world_) {
        for (std::size_t i = 0; i < w->roots_.size(); ++i) {
            if (w->roots_[i].get() == go) return i;
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    GameObject* go = gameObject();
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (go->parent_) {
        list = &go->parent_->children_;
    } else if (go->world_) {
        list = &go->world_->roots_;
    }
    if (!list) return;
    const std::size_t from = GetSiblingIndex();
    const std::size_t to = std::min(index, list->size() - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<std::size_t>(-1)); }

}  // namespace engine
