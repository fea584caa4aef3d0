/*
 * Implements the copying, naming and enabling shared by components. The enabled flag is stored at
 * once, but the world is told only when the object is active in its hierarchy.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Component::Component(const Component& other) : Object(other), enabledSelf_(other.enabledSelf_) {}

const std::string& Component::GetName() const { return owner_ ? owner_->name : Object::GetName(); }

void Component::SetEnabled(bool enabled) {
    if (enabledSelf_ == enabled) return;
    enabledSelf_ = enabled;
    if (owner_ && owner_->world() && owner_->activeInHierarchy()) owner_->world()->SetEnabled(*this, enabled);
}

}  // namespace engine
