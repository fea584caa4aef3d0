#pragma once
// Demo scene piece: every `interval` seconds copies `orbTemplate` under this object at a random spot within
// `radius`, up to `maxAlive` live copies.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace app {

class DemoSpawner final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> orbTemplate;
    float interval = 0.5f;
    float radius = 5.f;
    int maxAlive = 20;

    template <class V>
    void Fields(V& v) {
        v("orbTemplate", orbTemplate);
        v("interval", interval, engine::Range::AtLeast(0));
        v("radius", radius, engine::Range::AtLeast(0));
        v("maxAlive", maxAlive, engine::Range{0, 10000});
    }

    void Start() override;

private:
    engine::Routine SpawnLoop();
};

}  // namespace app
