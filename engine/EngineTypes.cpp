#include "engine/EngineTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<Material>("Material");
    RegisterPhysicsTypes();
    RegisterAudioTypes();
}

}  // namespace engine
