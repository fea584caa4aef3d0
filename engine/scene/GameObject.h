#pragma once
// A node of the scene: a name, a layer, an active flag, a Transform, components and children, all owned.
// An object either lives in a World (a root there or below one) or is detached: a template tree held by
// the asset database, or a tree being built. Detached objects are never active in the hierarchy and their
// components get no lifecycle calls.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/ChildList.h"
#include "engine/scene/Transform.h"

namespace engine {

class World;

class GameObject final : public Object {
public:
    /// A detached object (no world).
    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    /// New object in the current world, under `parent` (a root when null).
    static GameObject* Create(std::string objectName, Transform* parent = nullptr);

    std::string name;
    const std::string& GetName() const override { return name; }

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    World* world() const { return world_; }

    int layer = 0;
    std::string tag = "Untagged";
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs Awake/OnEnable (pre-order, component by component) at once; deactivation runs
    /// OnDisable (pre-order) and stops the routines of the affected behaviours. An object whose destruction
    /// callbacks have run is not activated again.
    void SetActive(bool active);

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(TypeOf<T>()));
    }
    /// Adds a default-made component of `type`; its Awake/OnEnable run at once on an active object.
    Component* AddComponent(const TypeInfo& type);
    /// Adds a component made elsewhere (the content loader, Instantiate). It must carry its type (made by
    /// its TypeInfo's create or clone), which type queries read; one without is refused with an error.
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    /// Self first, then ancestors; inactive objects are skipped unless `includeInactive`.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    /// Depth first, pre-order, self included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    /// Appends to `out`, depth first, pre-order, self included.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }

    std::size_t componentCount() const { return components_.size(); }
    Component* GetComponentAt(std::size_t i) const { return components_[i].get(); }

    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t i) const { return children_.at(i); }
    GameObject* parent() const { return parent_; }
    /// Child by path of names separated by '/', or null.
    GameObject* Find(std::string_view path) const;
    /// Appends a detached child to a detached object (tree building).
    GameObject* AddChild(std::unique_ptr<GameObject> child);

    /// Destroy was called on it (it goes at the end of the frame), or its destruction has begun.
    bool destroyQueued() const { return destroyQueued_; }

private:
    friend class ChildList;
    friend class Transform;
    friend class World;

    template <class T, class Fn>
    bool VisitSubtree(Fn&& fn, bool includeInactive) const;

    std::vector<std::unique_ptr<Component>> components_;
    ChildList children_;
    Transform* transform_;
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    /// Position in the parent's children or the world's roots (see ChildList).
    std::uint32_t slot_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    // Its tree's destruction has begun (it cannot be moved), and its own OnDisable/OnDestroy were sent.
    bool destroying_ = false;
    bool destroyDelivered_ = false;
};

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_) {
        if (T* t = Cast<T>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
        if (T* t = Cast<T>(c.get())) out.push_back(t);
    }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (!includeInactive && !o->activeInHierarchy_ && o->world_) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <class T, class Fn>
bool GameObject::VisitSubtree(Fn&& fn, bool includeInactive) const {
    if (!includeInactive && world_ && !activeInHierarchy_) return true;
    for (const auto& c : components_) {
        if (T* t = Cast<T>(c.get())) {
            if (!fn(t)) return false;
        }
    }
    return children_.AllOf(
        [&](const GameObject& child) { return child.VisitSubtree<T>(fn, includeInactive); });
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree<T>(
        [&found](T* t) {
            found = t;
            return false;
        },
        includeInactive);
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    VisitSubtree<T>(
        [&out](T* t) {
            out.push_back(t);
            return true;
        },
        includeInactive);
}

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace engine
