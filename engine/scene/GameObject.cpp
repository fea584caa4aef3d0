/*
 * Builds object trees and attaches components to them. A tree may be detached, with no world:
 * components are then only stored and wired to their owner, while inside a world they are also
 * registered and, on an active object, enabled. Ownership runs downwards through unique_ptr, and
 * the parent, owner and transform links are plain pointers.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(std::string objectName) {
    name = std::move(objectName);
    SetTypeInfo(&TypeOf<GameObject>());
    // The Transform is wired by hand and becomes the first component, so components added later
    // can copy a valid transform_ and, with removal from the back, outlive none of it.
    auto t = std::make_unique<Transform>();
    t->SetTypeInfo(&TypeOf<Transform>());
    t->owner_ = this;
    t->transform_ = t.get();
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order; the Transform goes last.
    children_.Clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
    // A parent decides the world, even over the current one; a parent in a detached tree therefore
    // ends in the error below.
    World* world = parent ? parent->gameObject()->world() : World::Current();
    if (!world) {
        Log::Error("GameObject::Create needs a world: " + objectName);
        return nullptr;
    }
    return world->CreateGameObject(std::move(objectName), parent);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // RefreshActive runs after the flag is stored, so the world sees the new value.
    if (world_) world_->RefreshActive(*this);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create || !type.isComponent) {
        Log::Error("AddComponent: " + type.name + " is not a component type that can be made", this);
        return nullptr;
    }
    std::unique_ptr<Component> c(static_cast<Component*>(type.create()));
    return AddComponent(std::move(c));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component->GetTypeInfo()) {
        Log::Error(
            "AddComponent: a component made without its type (TypeOf<T>) cannot be looked up; not added",
            this);
        // The rejected component is destroyed on return, as this function owns it.
        return nullptr;
    }
    Component* c = component.get();
    // Owner and transform are set before the world calls below, so the component is already
    // attached when the world handles it.
    c->owner_ = this;
    c->transform_ = transform_;
    components_.push_back(std::move(component));
    if (world_) {
        world_->Register(*c);
        if (activeInHierarchy_) world_->Enable(*c);
    }
    return c;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // Returning false ends the walk at the first match, so among children with equal names the
        // earliest wins.
        node->children_.AllOf([&](const GameObject& child) {
            if (child.name == part) next = &child;
            return next == nullptr;
        });
        if (!next) return nullptr;
        node = next;
        // "Arm/Hand" looks for "Arm", then "Hand" beneath it. An empty path gives this object, and
        // "Arm/" gives the same as "Arm".
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(node);
}

GameObject* GameObject::AddChild(std::unique_ptr<GameObject> child) {
    // Both trees must be detached; on refusal `child` is destroyed on return.
    if (world_ || child->world_) {
        Log::Error("AddChild is for detached trees; use Transform::SetParent or World::Adopt", this);
        return nullptr;
    }
    GameObject* added = child.get();
    child->parent_ = this;
    children_.Add(std::move(child));
    // Marked once the parent is linked, because the child's world placement now depends on it.
    added->transform_->MarkWorldChanged();
    return added;
}

}  // namespace engine
