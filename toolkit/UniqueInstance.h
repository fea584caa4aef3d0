#pragma once
// Base of single-instance components. At Awake a component registers itself as the instance of its type
// when no live instance is registered; otherwise it logs "There is more than one instance of type "
// followed by the type's full name and stays unregistered. Either way it then runs AwakeInstance(), so a
// duplicate still runs its own creation step. The registration is never cleared; Instance() returns null
// once the registered component is destroyed, and the next one to awake takes its place.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {

template <class T>
class UniqueInstance : public engine::Behaviour {
public:
    UniqueInstance() = default;
    UniqueInstance(const UniqueInstance& other) : engine::Behaviour(other) {}

    static T* Instance() { return s_instance.get(); }

    void Awake() final {
        if (!s_instance) {
            s_instance = static_cast<T*>(this);
        } else {
            engine::Log::Warning(
                "There is more than one instance of type " + std::string(engine::TypeName<T>()), this);
        }
        AwakeInstance();
    }

    /// The type's own creation step, run by the registered instance and by duplicates.
    virtual void AwakeInstance() {}

private:
    static inline engine::Ref<T> s_instance;
};

}  // namespace Pelk::Toolkit
