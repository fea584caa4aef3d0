/*
 * Switches sound groups through mixer parameters and runs music as one current source plus at most
 * one tracked cross-fade. A cross-fade makes the new source current straight away, while the old
 * one is held in fadingOutSource_ until the coroutine ends or StopCrossFade cuts it short. Both
 * ways of starting music first call StopCrossFade, so two fades never drive volumes together.
 */
#include "toolkit/audio/AudioManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Pelk::Toolkit {

void AudioManager::Setup(bool masterEnabled, bool sfxEnabled, bool musicEnabled) {
    SetMasterEnabled(masterEnabled);
    SetMusicEnabled(musicEnabled);
    SetSFXEnabled(sfxEnabled);
}

void AudioManager::SetMasterEnabled(bool enabled) {
    if (listener) listener->SetEnabled(enabled);
}

void AudioManager::SetMusicEnabled(bool enabled) { SetGroupEnabled(musicVolumeParamName, enabled); }

void AudioManager::SetSFXEnabled(bool enabled) { SetGroupEnabled(sfxVolumeParamName, enabled); }

void AudioManager::SetGroupEnabled(const std::string& paramName, bool enabled) {
    if (!mixer) {
        engine::Log::Warning(fmt::format("AudioManager has no mixer to switch \"{}\"", paramName), this);
        return;
    }
    mixer->SetFloat(paramName, enabled ? kEnabledVolume : kDisabledVolume);
}

void AudioManager::PlayMusic(engine::AudioSource* source) {
    StopCrossFade();
    // After an interrupted fade the current source is the one that was fading in, so this call
    // stops that one; StopCrossFade has dealt with the other.
    StopCurrentMusic();
    if (!source) return;
    source->volume = 1.f;
    source->Play();
    currentMusicSource = source;
}

void AudioManager::StopCurrentMusic() {
    if (currentMusicSource) currentMusicSource->Stop();
    currentMusicSource = nullptr;
}

void AudioManager::CrossFadeMusic(engine::AudioSource* newSource, float duration) {
    StopCrossFade();
    if (newSource && newSource == currentMusicSource.get()) {
        // An interrupted fade may have left this source part way up, for instance at 0.25 after
        // 0.5 of 2 seconds, so its volume is restored.
        newSource->volume = 1.f;
        if (!newSource->isPlaying()) newSource->Play();
        return;
    }
    fadingOutSource_ = currentMusicSource;
    // Set before the coroutine starts because the routine runs up to its first wait inside
    // StartCoroutine and may clear the flag there. Keeping the returned handle of a finished fade
    // would make StopCrossFade act on a fade that is over.
    fading_ = true;
    const engine::Coroutine started =
        StartCoroutine(CrossFadeRoutine(currentMusicSource, newSource, duration));
    // A fade of no duration has already finished here.
    crossFadeRoutine = fading_ ? started : engine::Coroutine{};
    // A null newSource is allowed: the old music fades to silence and nothing is current.
    currentMusicSource = newSource;
}

void AudioManager::StopCrossFade() {
    if (!crossFadeRoutine) return;
    StopCoroutine(crossFadeRoutine);
    crossFadeRoutine = {};
    fading_ = false;
    if (fadingOutSource_ && fadingOutSource_ != currentMusicSource) fadingOutSource_->Stop();
    fadingOutSource_ = nullptr;
}

engine::Routine AudioManager::CrossFadeRoutine(engine::Ref<engine::AudioSource> prevSource,
                                               engine::Ref<engine::AudioSource> newSource, float duration) {
    if (newSource) newSource->Play();
    if (duration <= 0.f && newSource) newSource->volume = 1.f;
    float t = 0.f;
    while (t < duration) {
        // The two volumes add up to 1: at 0.5 of 2 seconds the old source is at 0.75 and the new
        // one at 0.25.
        if (prevSource) prevSource->volume = 1.f - t / duration;
        if (newSource) newSource->volume = t / duration;
        co_await engine::WaitForEndOfFrame{};
        t += engine::Time::deltaTime();
    }
    if (prevSource) prevSource->Stop();
    // Clearing the handle makes a later StopCrossFade return at once.
    crossFadeRoutine = {};
    fadingOutSource_ = nullptr;
    fading_ = false;
}

}  // namespace Pelk::Toolkit
