/*
 * Registers the rendering content types directly, each under a name equal to its class name, then
 * hands over to the physics, UI, animation and audio modules for theirs.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RingRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/UITypes.h"

namespace engine {

void RegisterEngineTypes() {
    TypeRegistry::Register<Material>("Material");
    TypeRegistry::Register<Mesh>("Mesh");
    TypeRegistry::Register<MeshRenderer>("MeshRenderer");
    TypeRegistry::Register<Camera>("Camera");
    TypeRegistry::Register<Light>("Light");
    TypeRegistry::Register<ParticleSystem>("ParticleSystem");
    TypeRegistry::Register<TrailRenderer>("TrailRenderer");
    TypeRegistry::Register<RingRenderer>("RingRenderer");
    TypeRegistry::Register<SpriteRenderer>("SpriteRenderer");
    // These modules list their own types, so a new physics, UI, animation or audio type is added
    // in that module's function, with no change or extra include here.
    RegisterPhysicsTypes();
    RegisterUITypes();
    RegisterAnimationTypes();
    RegisterAudioTypes();
}

}  // namespace engine
