#pragma once
// Demo scene piece: destroys its object `seconds` after it starts.
#include "engine/core/FieldVisitor.h"
#include "engine/scene/Behaviour.h"

namespace app {

class DemoLifetime final : public engine::Behaviour {
public:
    float seconds = 1.f;

    template <class V>
    void Fields(V& v) {
        v("seconds", seconds, engine::Range::AtLeast(0));
    }

    void Start() override;

private:
    engine::Routine Expire();
};

}  // namespace app
