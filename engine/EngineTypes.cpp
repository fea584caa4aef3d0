#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/ui/UITypes.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<Material>("Material");
    RegisterPhysicsTypes();
    RegisterUITypes();
    RegisterAnimationTypes();
    RegisterAudioTypes();
}

}  // namespace engine
