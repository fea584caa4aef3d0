#pragma once
// Ends its object `delay` seconds of game time after its countdown started: a pooled copy goes back to its
// pool, anything else is destroyed (PoolsManager::ReleaseObject). The countdown starts when the object
// becomes active and again when its pool hands it out, so a pooled effect lasts `delay` at every use;
// Restart starts it over (a component added at run time and given its delay afterwards). `delay` is read
// every frame, so changing it moves the end of the running countdown.
//
// An object of its own (no PooledObject on it) left under a pooled copy, such as something a special
// wave attached to a pooled enemy, belongs to that copy's use: when the copy is handed out again it goes
// at once instead of following the copy into its next use.
#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"
#include "toolkit/pooling/PooledObjectListener.h"

namespace Pelk::Toolkit {

class DelayedDestroy final : public engine::Behaviour, public PooledObjectListener {
public:
    using Bases = engine::BasesOf<DelayedDestroy, engine::Behaviour, PooledObjectListener>;

    float delay = 1.f;

    template <class V>
    void Fields(V& v) {
        v("delay", delay, engine::Range::AtLeast(0));
    }

    void Restart();

    void OnEnable() override { Restart(); }
    void Update() override;
    void OnRelease() override { counting_ = false; }
    void OnReset() override;

private:
    double startTime_ = 0.0;
    bool counting_ = false;
};

}  // namespace Pelk::Toolkit
