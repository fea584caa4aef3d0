/*
 * Moves playing sources through their clips and works out how loud each is on either side. Start
 * and Stop keep `playing_` in step with each source's playing flag, BeginFrame advances the
 * positions and drops what has ended, and GatherVoices turns the rest into voices for an output.
 * The listener heard is the last one in `listeners_`.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kMaxPitch = 3.f;

float PitchOf(const AudioSource& s) { return Mathf::Clamp(s.pitch, 0.f, kMaxPitch); }

float Rolloff(const AudioSource& s, float distance) {
    const float lo = std::max(s.minDistance, 0.f);
    const float hi = std::max(s.maxDistance, lo);
    if (distance <= lo) return 1.f;
    if (s.rolloffMode == AudioRolloffMode::Linear)
        return hi > lo ? 1.f - Mathf::InverseLerp(lo, hi, distance) : 0.f;
    // With lo 1 and hi 500 this gives 0.25 at distance 4 and 0.002 from 500 on. The distance is
    // above lo here, so the divisor is never 0.
    return lo / std::min(distance, hi > 0.f ? hi : distance);
}

}  // namespace

void AudioSystem::Start(AudioSource& source) {
    source.playback_.playing = true;
    source.playback_.system = this;
    playing_.push_back(&source);
}

void AudioSystem::Stop(AudioSource& source) {
    source.playback_.playing = false;
    source.playback_.time = 0.0;
    std::erase(playing_, &source);
}

void AudioSystem::AddListener(AudioListener& listener) {
    // Adding a listener again moves it to the back, where it is the one heard, instead of listing
    // it twice.
    std::erase(listeners_, &listener);
    listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioSystem::BeginFrame() {
    const double dt = Time::unscaledDeltaTime();
    std::size_t kept = 0;
    for (AudioSource* s : playing_) {
        const double length = s->clip ? s->clip->length() : 0.0;
        auto& p = s->playback_;
        p.time += dt * PitchOf(*s);
        // Keeps the overshoot so that a loop stays in time: 2.5 s in a 2 s clip becomes 0.5 s.
        if (length > 0.0 && p.time >= length && s->loop) p.time = std::fmod(p.time, length);
        if (length > 0.0 && p.time < length) {
            // Survivors slide down in place, which keeps them in the order they started.
            playing_[kept++] = s;
        } else {
            p.playing = false;
            p.time = 0.0;
        }
    }
    playing_.resize(kept);
}

void AudioSystem::Gains(const AudioSource& source, const AudioListener& listener, float& left, float& right) {
    float gain = source.mute ? 0.f : Mathf::Clamp01(source.volume);
    if (source.outputAudioMixerGroup) gain *= source.outputAudioMixerGroup->effectiveGain();
    const float blend = Mathf::Clamp01(source.spatialBlend);
    float pan = 0.f;
    if (blend > 0.f) {
        const Vector3 offset = source.transform()->position() - listener.transform()->position();
        const float distance = glm::length(offset);
        gain *= Mathf::Lerp(1.f, Rolloff(source, distance), blend);
        if (distance > 1e-4f) pan = blend * glm::dot(offset / distance, listener.transform()->right());
    }
    // The near side stays at full level and the far side drops: pan 0.5 gives left 0.5 and right
    // 1, times the gain.
    left = gain * std::min(1.f, 1.f - pan);
    right = gain * std::min(1.f, 1.f + pan);
}

void AudioSystem::GatherVoices(std::vector<AudioVoice>& out) const {
    out.clear();
    const AudioListener* heard = listener();
    if (!heard) return;
    for (const AudioSource* s : playing_) {
        AudioVoice v;
        v.id = s->playback_.id;
        v.samples = s->clip->buffer();
        v.sampleRate = s->clip->frequency();
        v.position = s->playback_.time;
        v.pitch = PitchOf(*s);
        v.loop = s->loop;
        Gains(*s, *heard, v.gainLeft, v.gainRight);
        out.push_back(std::move(v));
    }
}

}  // namespace engine
