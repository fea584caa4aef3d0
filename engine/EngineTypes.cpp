#include "engine/EngineTypes.h"

#include "engine/animation/PositionConstraint.h"
#include "engine/animation/RotationConstraint.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<Material>("Material");
    TypeRegistry::Register<PositionConstraint>("PositionConstraint");
    TypeRegistry::Register<RotationConstraint>("RotationConstraint");
    RegisterPhysicsTypes();
}

}  // namespace engine
