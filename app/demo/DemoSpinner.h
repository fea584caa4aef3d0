#pragma once
// Demo scene piece: turns its object about the vertical axis.
#include "engine/scene/Behaviour.h"

namespace app {

class DemoSpinner final : public engine::Behaviour {
public:
    float degreesPerSecond = 90.f;

    template <class V>
    void Fields(V& v) {
        v("degreesPerSecond", degreesPerSecond);
    }

    void Update() override;
};

}  // namespace app
