#pragma once
// A sound effect as game components carry it in their authored data: a clip, the mixer group it goes
// to, and optionally an SFXInstance template to copy instead of the default instance (a plain object
// with a 2D source that destroys itself when the sound ends). Instances are plain copies, not pooled.
//     "hitSFX": {"clip": "sounds/sfx/Hit_Enemy", "group": "sounds/mixer/SFX"}
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Ref.h"
#include "toolkit/audio/SFXInstance.h"

namespace engine {
class Transform;
}

namespace Pelk::Toolkit {

struct SFX {
    engine::Ref<SFXInstance> customTemplate;
    engine::Ref<engine::AudioClip> clip;
    engine::Ref<engine::AudioMixerGroup> group;

    template <class V>
    void Fields(V& v) {
        v("customTemplate", customTemplate);
        v("clip", clip);
        v("group", group);
    }

    /// Plays the sound under `parent` (it follows the parent), naming its object "SFX_" and the clip's
    /// name ("SFX_noclip" without one). Null, and nothing plays, with neither a template nor a clip.
    SFXInstance* Play(engine::Transform* parent) const;
    /// A copy of the template, or a default instance, at local position zero under `parent`.
    SFXInstance* Instanciate(engine::Transform* parent) const;
    /// A new object in the current world with a 2D source that plays on start and an instance bound to it
    /// that destroys it at the end; null (logged) without a world.
    static SFXInstance* createDefaultInstance();
};

}  // namespace Pelk::Toolkit
