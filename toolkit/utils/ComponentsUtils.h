#pragma once
// Look-ups of components a component needs, as free functions on that component. The forms that take a
// reference leave one that is already set alone (and answer true); otherwise they look the component up
// (on the same object, below it or above it), store what they found and answer whether they found one.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Pelk::Toolkit::ComponentsUtils {

/// The T on the same object, or null.
template <class T>
T* GetRequiredComponent(const engine::Component& self) {
    return self.gameObject()->GetComponent<T>();
}

template <class T>
bool GetRequiredComponent(const engine::Component& self, engine::Ref<T>& found) {
    if (!found) found = self.gameObject()->GetComponent<T>();
    return static_cast<bool>(found);
}

/// Self first, then the descendants depth first (active objects only).
template <class T>
bool GetRequiredComponentInChildren(const engine::Component& self, engine::Ref<T>& found) {
    if (!found) found = self.gameObject()->GetComponentInChildren<T>();
    return static_cast<bool>(found);
}

/// Self first, then the ancestors (active objects only).
template <class T>
bool GetRequiredComponentInParent(const engine::Component& self, engine::Ref<T>& found) {
    if (!found) found = self.gameObject()->GetComponentInParent<T>();
    return static_cast<bool>(found);
}

}  // namespace Pelk::Toolkit::ComponentsUtils
