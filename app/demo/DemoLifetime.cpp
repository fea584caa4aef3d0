/*
 * Start launches a coroutine that waits once, then destroys the object this component sits on.
 */
#include "app/demo/DemoLifetime.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace app {

void DemoLifetime::Start() { StartCoroutine(Expire()); }

engine::Routine DemoLifetime::Expire() {
    co_await engine::WaitForSeconds{seconds};
    engine::Destroy(gameObject());
}

}  // namespace app
