/*
 * Registers the sound types under the names that content gives in `$type`, such as "AudioClip", so
 * changing a string here cuts off assets already authored with it.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry::Register<AudioClip>("AudioClip");
    TypeRegistry::Register<AudioMixer>("AudioMixer");
    TypeRegistry::Register<AudioMixerGroup>("AudioMixerGroup");
    TypeRegistry::Register<AudioSource>("AudioSource");
    TypeRegistry::Register<AudioListener>("AudioListener");
}

}  // namespace engine
