#pragma once
// A visual effect template. Playing it takes a copy from the object pool, puts it at a spawner object and
// starts it. The effect never releases the copy itself (its own components end it).
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

namespace Pelk::Toolkit {

class FX final : public engine::Behaviour {
public:
    /// Where the effect is placed when the caller names no spawner.
    engine::Ref<engine::Transform> defaultSpawningCont;

    template <class V>
    void Fields(V& v) {
        v("defaultSpawningCont", defaultSpawningCont);
    }

    /// Called on the template: copies it under `otherParent` (default: the spawner), puts the copy at the
    /// spawner's world position and rotation, and plays it. Returns the copy.
    FX* PlayInstance(engine::Transform* spawnerObj, engine::Transform* otherParent);
    /// PlayInstance on `fx` when it is set; nothing otherwise.
    static FX* TryPlayInstance(FX* fx, engine::Transform* spawnerObj, engine::Transform* otherParent);
    FX* PlayNow() { return PlayInstance(nullptr, nullptr); }
    /// Starts the effect on this copy.
    void PlayInternal();
    /// Stops the effect's particles (a buff that ends).
    void StopParticles();
};

}  // namespace Pelk::Toolkit
