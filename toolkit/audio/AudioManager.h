#pragma once
// Switches the whole mix, the music group and the effects group on and off, and plays or cross-fades
// music. A group is switched through its exposed mixer volume (0 dB on, -100 dB off); the whole mix
// through the listener. The player's sound switch reaches it through the application settings:
// Setup(on, on, on) at start-up, SetSFXEnabled and SetMusicEnabled when it is flipped.
//
// Choices beyond the bare algorithm, so that music never gets stuck:
//   - interrupting a cross-fade (PlayMusic, CrossFadeMusic or StopCrossFade during one) stops the music
//     that was fading out, instead of leaving it playing at part volume;
//   - cross-fading to the music already current keeps it playing at full volume;
//   - a cross-fade of no duration is a cut: the new music plays at full volume at once.
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {

class AudioManager : public engine::Behaviour {
public:
    /// Exposed value of a switched-on and a switched-off group, in decibels.
    static constexpr float kEnabledVolume = 0.f;
    static constexpr float kDisabledVolume = -100.f;

    engine::Ref<engine::AudioMixer> mixer;
    engine::Ref<engine::AudioListener> listener;
    std::string sfxVolumeParamName;
    std::string musicVolumeParamName;

    engine::Ref<engine::AudioSource> currentMusicSource;
    engine::Coroutine crossFadeRoutine;

    template <class V>
    void Fields(V& v) {
        v("mixer", mixer);
        v("listener", listener);
        v("sfxVolumeParamName", sfxVolumeParamName);
        v("musicVolumeParamName", musicVolumeParamName);
    }

    void Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled);
    /// Enables or disables the listener, which silences everything.
    void SetMasterEnabled(bool enabled);
    void SetMusicEnabled(bool enabled);
    void SetSFXEnabled(bool enabled);
    void SetGroupEnabled(const std::string& paramName, bool enabled);

    /// Stops any music and plays `source` at full volume.
    void PlayMusic(engine::AudioSource* source);
    void StopCurrentMusic();
    /// Fades the current music out and `newSource` in over `duration` seconds; `newSource` is current at
    /// once.
    void CrossFadeMusic(engine::AudioSource* newSource, float duration);
    void StopCrossFade();
    engine::Routine CrossFadeRoutine(engine::Ref<engine::AudioSource> prevSource,
                                     engine::Ref<engine::AudioSource> newSource, float duration);

private:
    engine::Ref<engine::AudioSource> fadingOutSource_;
    bool fading_ = false;
};

}  // namespace Pelk::Toolkit
