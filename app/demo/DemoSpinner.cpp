/*
 * Scales each frame's turn by frame time, so speed doesn't depend on frame rate.
 */
#include "app/demo/DemoSpinner.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace app {

void DemoSpinner::Update() { transform()->Rotate({0.f, degreesPerSecond * engine::Time::deltaTime(), 0.f}); }

}  // namespace app
