#pragma once
// Plays a clip. The world's AudioSystem keeps the playback position: it advances by the unscaled frame
// time times `pitch` (sound is not slowed down by the time scale, as in the engine the game was made
// for), so a sound that is not looping ends after its clip's length whether or not an output plays it.
//   - Play() starts the clip from the beginning (a playing source restarts); it is refused with a
//     warning on a source that is disabled or on an inactive object; without a clip (or with an empty
//     one) the source stops.
//   - Becoming enabled on an active object plays the clip when `playOnAwake`; being disabled,
//     deactivated or destroyed stops it.
//   - Clearing `loop` on a looping source lets the current pass play out and end.
//   - `spatialBlend` 0 is plain stereo at full level; 1 is fully 3D: attenuated with the distance to the
//     listener (see `rolloffMode`, `minDistance`, `maxDistance`) and panned by its side.
//   - `pitch` is clamped to [0, 3] (no reverse playback).
// Routed to `outputAudioMixerGroup` (none: straight to the output).
#include <cstdint>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

/// How a 3D sound fades with distance. Logarithmic: full level up to minDistance, then
/// minDistance / distance, held from maxDistance on. Linear: from full at minDistance to silence at
/// maxDistance.
enum class AudioRolloffMode : std::uint8_t { Logarithmic, Linear };
std::span<const EnumName> EnumNames(AudioRolloffMode);

class AudioSource final : public Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = default;

    Ref<AudioClip> clip;
    Ref<AudioMixerGroup> outputAudioMixerGroup;
    bool mute = false;
    bool playOnAwake = true;
    bool loop = false;
    float volume = 1.f;
    float pitch = 1.f;
    float spatialBlend = 0.f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1.f;
    float maxDistance = 500.f;

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("outputAudioMixerGroup", outputAudioMixerGroup);
        v("mute", mute);
        v("playOnAwake", playOnAwake);
        v("loop", loop);
        v("volume", volume);
        v("pitch", pitch);
        v("spatialBlend", spatialBlend);
        v("rolloffMode", rolloffMode);
        v("minDistance", minDistance);
        v("maxDistance", maxDistance);
    }

    void Play();
    void Stop();
    bool isPlaying() const { return playback_.playing; }
    /// Seconds into the clip.
    float time() const { return static_cast<float>(playback_.time); }
    std::uint64_t playId() const { return playback_.id; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;

    /// Not copied: a copy of a playing source starts silent.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }

        AudioSystem* system = nullptr;
        double time = 0.0;
        std::uint64_t id = 0;
        bool playing = false;
    };
    Playback playback_;
};

}  // namespace engine
