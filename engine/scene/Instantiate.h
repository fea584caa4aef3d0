#pragma once
// Deep copy of an object tree into the current world (or the world of `parent`): objects, transforms,
// components with their field values. References inside the copied tree are remapped to the copy's
// counterparts; references to anything outside it (assets, templates, other objects) are kept. An active
// copy runs Awake then OnEnable per component, pre-order, before Instantiate returns.
// Components are copied whole (C++ copy); copying a live object also copies its runtime state.
#include <memory>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
class Transform;
class Component;

/// The copy keeps the original's local position, rotation and scale under `parent`, or its world position,
/// rotation and scale (lossyScale) when `instantiateInWorldSpace`.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
/// The copy is placed at the given world position and rotation.
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Copies the component's whole object and returns the copy's counterpart component.
Component* InstantiateComponent(const Component& original, Transform* parent = nullptr);

/// Detached deep copy with the same remapping (used to build templates out of other templates).
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    return static_cast<T*>(InstantiateComponent(component, parent));
}

}  // namespace engine
