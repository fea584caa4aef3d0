/*
 * Pairs each demo component class with a string name in the engine's registry.
 */
#include "app/demo/DemoTypes.h"

#include "app/demo/DemoLifetime.h"
#include "app/demo/DemoSpawner.h"
#include "app/demo/DemoSpinner.h"
#include "engine/core/TypeRegistry.h"

namespace app {

void RegisterDemoTypes() {
    // The names are literals, so renaming a class leaves its registered name unchanged.
    engine::TypeRegistry::Register<DemoLifetime>("DemoLifetime");
    engine::TypeRegistry::Register<DemoSpawner>("DemoSpawner");
    engine::TypeRegistry::Register<DemoSpinner>("DemoSpinner");
}

}  // namespace app
