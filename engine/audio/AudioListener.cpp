/*
 * Registers the listener with its world's AudioSystem on enable and removes it on disable, doing
 * nothing for an object outside a world.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"

namespace engine {

void AudioListener::OnEnable() {
    if (World* w = gameObject()->world()) w->GetSystem<AudioSystem>().AddListener(*this);
}

void AudioListener::OnDisable() {
    // FindSystem may give null, in which case there is nothing to leave.
    if (World* w = gameObject()->world(); w && w->FindSystem<AudioSystem>()) {
        w->FindSystem<AudioSystem>()->RemoveListener(*this);
    }
}

}  // namespace engine
