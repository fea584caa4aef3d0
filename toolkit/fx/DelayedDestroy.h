#pragma once
// Ends its object `delay` seconds of game time after it became active: a pooled copy goes back to its
// pool, anything else is destroyed (PoolsManager::ReleaseObject). The countdown starts again each time
// the object is activated, so a pooled effect lasts `delay` at every use.
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {

class DelayedDestroy final : public engine::Behaviour {
public:
    float delay = 1.f;

    template <class V>
    void Fields(V& v) {
        v("delay", delay);
    }

    void OnEnable() override;
    void Update() override;

private:
    double endTime_ = 0.0;
};

}  // namespace Pelk::Toolkit
