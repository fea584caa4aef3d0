/*
 * Polls the audio source every frame to end the sound's object, and sets the source's pitch from a
 * semitone count, which the scale method first adds up from a list of steps.
 */
#include "toolkit/audio/SFXInstance.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Pelk::Toolkit {

void SFXInstance::Awake() {
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

void SFXInstance::Update() {
    // A source that has not started yet also counts as ended, so playback must be under way by the
    // first update.
    if (autoDestroyOnEnd && (!audioSource || !audioSource->isPlaying())) engine::Destroy(gameObject());
}

void SFXInstance::OnDisable() {
    if (autoDestroyOnEnd) engine::Destroy(gameObject());
}

void SFXInstance::RisingPitchShiftingSemiTone(std::int32_t semitoneCount) {
    if (audioSource) audioSource->pitch = static_cast<float>(std::pow(1.06, semitoneCount));
}

void SFXInstance::RisingPitchShiftingScale(std::span<const std::int32_t> scale, std::int32_t count) {
    std::int32_t semitones = 0;
    for (std::int32_t i = 0; i < count && !scale.empty(); ++i) {
        // With majorScale and a count of 8, the first seven steps add up to 12 and index 7 wraps
        // to the first step, giving 14 semitones.
        semitones += scale[static_cast<std::size_t>(i) % scale.size()];
    }
    RisingPitchShiftingSemiTone(semitones);
}

}  // namespace Pelk::Toolkit
