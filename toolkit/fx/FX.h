#pragma once
// A visual effect template: particles, an animation trigger, a sound and a camera shake in one pooled
// object. Playing it (on the template) takes a copy from the object pool, puts it at a spawner object and
// starts it: the animator's "Play" trigger, the single particle system then the array in order, the sound
// (which follows the copy) and the camera trigger on the main camera's FXCamAnimator. The effect never
// releases the copy itself: the template's own components end it (DelayedDestroy), or the level's
// clean-up does.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "toolkit/audio/SFX.h"

namespace Pelk::Toolkit {

class SFXInstance;

class FX final : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::ParticleSystem>> particlesArray;
    /// A single system, kept for older templates; played before the array.
    engine::Ref<engine::ParticleSystem> particles;
    SFX soundFx;
    /// A trigger of the main camera's FXCamAnimator; empty for none.
    std::string cameraTrigger;
    /// Where the effect is placed when the caller names no spawner.
    engine::Ref<engine::Transform> defaultSpawningCont;

    template <class V>
    void Fields(V& v) {
        v("animator", animator);
        v("particlesArray", particlesArray);
        v("particles", particles);
        v("soundFx", soundFx);
        v("cameraTrigger", cameraTrigger);
        v("defaultSpawningCont", defaultSpawningCont);
    }

    /// The sound started by this copy's last play, while it plays.
    SFXInstance* SfxInstance() const { return sfxInstance_.get(); }

    /// Called on the template: copies it under `otherParent` (default: the spawner), puts the copy at the
    /// spawner's world position and rotation, and plays it. `spawnerObj` defaults to
    /// `defaultSpawningCont`. Returns the copy.
    FX* PlayInstance(engine::Transform* spawnerObj, engine::Transform* otherParent);
    /// PlayInstance on `fx` when it is set; nothing otherwise.
    static FX* TryPlayInstance(FX* fx, engine::Transform* spawnerObj, engine::Transform* otherParent);
    FX* PlayNow() { return PlayInstance(nullptr, nullptr); }
    /// Starts the effect on this copy (see the class comment).
    void PlayInternal();
    /// Plays the single system, then the array in order.
    void PlayParticles();
    /// Stops the same systems (a buff that ends); their live particles fade out.
    void StopParticles();

private:
    engine::Ref<SFXInstance> sfxInstance_;
};

}  // namespace Pelk::Toolkit
