/*
 * Mixes a world's voices into SDL's audio callback. On the main thread, Render has Publish copy
 * the current voices into a snapshot and swap it into the triple buffer. On the audio thread,
 * Callback runs Mix, which takes the newest snapshot if there is one, matches it with the voices
 * already playing in Apply, and adds each voice to the output in MixVoice. The two threads share
 * `middle`, the slot each swap hands over and the sample buffers held in `kept`; the remaining
 * playback state belongs to one thread.
 */
#include "platform/SdlAudioOutput.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace platform {
namespace {

constexpr int kChannels = 2;
constexpr int kWantedRate = 48000;
// 512 frames at 48000 per second is a buffer of about 10.7 ms, which is also how long a gain ramp
// or a fade-out lasts at that size.
constexpr int kWantedFrames = 512;
// Sums above this level are bent softly towards 1 instead of clipping.
constexpr float kLimiterKnee = 0.8f;

/// What the audio thread needs of one voice: plain values and a buffer the output keeps alive.
struct VoiceParams {
    std::uint64_t id = 0;
    const float* samples = nullptr;
    std::int64_t count = 0;
    int rate = 0;
    double position = 0.0;
    float pitch = 1.f;
    bool loop = false;
    float gainLeft = 0.f;
    float gainRight = 0.f;
};

// Entries from `count` on are left over from earlier use of the slot and must not be read.
struct Snapshot {
    std::array<VoiceParams, SdlAudioOutput::kMaxVoices> voices;
    int count = 0;
};

struct Voice {
    VoiceParams params;
    /// Position in the clip's samples.
    double cursor = 0.0;
    // The gains reached at the end of the last buffer, from which the next ramp starts.
    float gainLeft = 0.f;
    float gainRight = 0.f;
    /// No longer in the frame's voices: fades out over one buffer, then goes.
    bool ending = false;
    /// Reached the end of a clip it does not loop; silent until the frame's voices drop it.
    bool finished = false;
    // Scratch mark of Apply: whether the snapshot being applied contains this voice.
    bool seen = false;
};

// Levels up to the knee pass unchanged. Above it tanh continues with the same slope and approaches
// 1: an input of 1.0 gives 0.8 + 0.2 * tanh(1), about 0.95. The sign is put back at the end.
float Limit(float x) {
    const float a = std::fabs(x);
    if (a <= kLimiterKnee) return x;
    const float bent =
        kLimiterKnee + (1.f - kLimiterKnee) * std::tanh((a - kLimiterKnee) / (1.f - kLimiterKnee));
    return x < 0.f ? -bent : bent;
}

}  // namespace

struct SdlAudioOutput::Impl {
    // The flag lies just above the two bits that hold a slot index, so index and flag travel in a
    // single atomic exchange.
    static constexpr int kFresh = 4;
    static constexpr int kIndexMask = 3;

    SDL_AudioDeviceID device = 0;
    int rate = 0;

    // Triple buffer: the main thread writes slots[back], the audio thread reads slots[front], and
    // `middle` holds the third slot's index, flagged kFresh when it holds a snapshot not read yet.
    std::array<Snapshot, 3> slots;
    // The three indices start out different and are only ever swapped, so no slot is used by both
    // threads at once.
    std::atomic<int> middle{1};
    int back = 0;
    int front = 2;

    // Main thread.
    std::vector<engine::AudioVoice> gathered;
    // Sorted by buffer address and without duplicates, which Keep's binary search relies on.
    std::vector<engine::AudioClip::SampleBuffer> kept;

    // Audio thread.
    std::array<Voice, 2 * SdlAudioOutput::kMaxVoices> voices;
    int voiceCount = 0;

    // SDL gives the size in bytes; a stereo float frame is 8 bytes, so 4096 bytes are 512 frames.
    static void Callback(void* user, Uint8* stream, int bytes) {
        static_cast<Impl*>(user)->Mix(reinterpret_cast<float*>(stream),
                                      bytes / static_cast<int>(sizeof(float) * kChannels));
    }

    void Publish(engine::AudioSystem* system);
    void Keep(const engine::AudioClip::SampleBuffer& buffer);
    void Apply(const Snapshot& s);
    void Mix(float* out, int frames);
    void MixVoice(Voice& v, float* out, int frames) const;
};

void SdlAudioOutput::Impl::Keep(const engine::AudioClip::SampleBuffer& buffer) {
    const auto less = [](const engine::AudioClip::SampleBuffer& a, const engine::AudioClip::SampleBuffer& b) {
        return a.get() < b.get();
    };
    // Finds the buffer's place by address and inserts it only if it is new, so a clip played every
    // frame is held once.
    const auto it = std::lower_bound(kept.begin(), kept.end(), buffer, less);
    if (it == kept.end() || it->get() != buffer.get()) kept.insert(it, buffer);
}

// Without an audio system an empty snapshot is published, which makes the playing voices fade out.
void SdlAudioOutput::Impl::Publish(engine::AudioSystem* system) {
    gathered.clear();
    if (system) system->GatherVoices(gathered);
    if (gathered.size() > static_cast<std::size_t>(kMaxVoices)) {
        // Moves the loudest kMaxVoices to the front without sorting them fully. Loudness is the
        // greater of the two channel gains, so a voice panned hard to one side is not undervalued.
        std::nth_element(gathered.begin(), gathered.begin() + kMaxVoices, gathered.end(),
                         [](const engine::AudioVoice& a, const engine::AudioVoice& b) {
                             return std::max(a.gainLeft, a.gainRight) > std::max(b.gainLeft, b.gainRight);
                         });
        gathered.resize(kMaxVoices);
    }
    Snapshot& s = slots[static_cast<std::size_t>(back)];
    s.count = 0;
    for (const engine::AudioVoice& v : gathered) {
        // MixVoice divides by the sample count when it loops and reads samples by index, so a
        // voice without samples must not get through.
        if (!v.samples || v.samples->empty() || v.sampleRate <= 0) continue;
        // The buffer has to be held before the exchange below lets the audio thread see its raw
        // pointer.
        Keep(v.samples);
        VoiceParams& p = s.voices[static_cast<std::size_t>(s.count++)];
        p.id = v.id;
        p.samples = v.samples->data();
        p.count = static_cast<std::int64_t>(v.samples->size());
        p.rate = v.sampleRate;
        p.position = v.position;
        p.pitch = v.pitch;
        p.loop = v.loop;
        p.gainLeft = v.gainLeft;
        p.gainRight = v.gainRight;
    }
    // Hands over the filled slot and takes back the one that was in the middle. With back 0 and
    // middle 1, middle becomes 4 and back becomes 1. If the audio thread has not read the previous
    // snapshot, that slot simply comes back to be overwritten, so only the newest counts.
    back = middle.exchange(back | kFresh) & kIndexMask;
}

void SdlAudioOutput::Impl::Apply(const Snapshot& s) {
    for (int i = 0; i < voiceCount; ++i) voices[static_cast<std::size_t>(i)].seen = false;
    for (int k = 0; k < s.count; ++k) {
        const VoiceParams& p = s.voices[static_cast<std::size_t>(k)];
        Voice* match = nullptr;
        for (int i = 0; i < voiceCount && !match; ++i) {
            Voice& v = voices[static_cast<std::size_t>(i)];
            // The sample pointer must match too, so that a source that changes its clip starts a
            // new voice while the old one fades. An ending voice is not revived.
            if (v.params.id == p.id && v.params.samples == p.samples && !v.ending) match = &v;
        }
        if (match) {
            // Takes over gains, pitch and loop but leaves the cursor alone; the snapshot's
            // position matters only when a voice starts.
            match->params = p;
            match->seen = true;
            continue;
        }
        // The array has room for a full set of voices plus as many fading ones. When it is full
        // the voice is left out, and the next snapshot that holds it tries again.
        if (voiceCount == static_cast<int>(voices.size())) continue;
        Voice& v = voices[static_cast<std::size_t>(voiceCount++)];
        v = {};
        v.params = p;
        // Seconds to samples: 0.5 s at 44100 samples per second starts at sample 22050.
        v.cursor = p.position * p.rate;
        // Starts at the target gain, so the first buffer has no fade-in that would soften the
        // clip's attack.
        v.gainLeft = p.gainLeft;
        v.gainRight = p.gainRight;
        v.seen = true;
    }
    int live = 0;
    for (int i = 0; i < voiceCount; ++i) {
        Voice& v = voices[static_cast<std::size_t>(i)];
        // A finished voice makes no sound any more, so it can go without a fade.
        if (!v.seen && (v.finished || v.ending)) continue;
        if (!v.seen) v.ending = true;
        voices[static_cast<std::size_t>(live++)] = v;
    }
    voiceCount = live;
}

void SdlAudioOutput::Impl::MixVoice(Voice& v, float* out, int frames) const {
    const VoiceParams& p = v.params;
    // Clip samples per output frame: a 24000 Hz clip on a 48000 Hz device at pitch 1 advances by
    // 0.5.
    const double step = static_cast<double>(p.rate) / rate * p.pitch;
    const float targetLeft = v.ending ? 0.f : p.gainLeft;
    const float targetRight = v.ending ? 0.f : p.gainRight;
    const float stepLeft = (targetLeft - v.gainLeft) / static_cast<float>(frames);
    const float stepRight = (targetRight - v.gainRight) / static_cast<float>(frames);
    float left = v.gainLeft, right = v.gainRight;
    // A voice that is and stays inaudible skips the sample work, but its cursor still advances, so
    // it is in the right place when it becomes audible again.
    const bool silent = left == 0.f && right == 0.f && targetLeft == 0.f && targetRight == 0.f;
    for (int i = 0; i < frames; ++i) {
        if (v.cursor >= static_cast<double>(p.count)) {
            if (!p.loop) {
                v.finished = true;
                break;
            }
            // The remainder keeps the fraction past the end, so a loop does not drift, and it
            // copes with a step longer than the clip.
            v.cursor = std::fmod(v.cursor, static_cast<double>(p.count));
        }
        if (!silent) {
            const auto index = static_cast<std::int64_t>(v.cursor);
            const auto frac = static_cast<float>(v.cursor - static_cast<double>(index));
            const float a = p.samples[index];
            // The neighbour of the last sample is the first one in a loop, which joins the seam,
            // and silence otherwise.
            const float b = index + 1 < p.count ? p.samples[index + 1] : (p.loop ? p.samples[0] : 0.f);
            const float s = a + (b - a) * frac;
            out[i * kChannels] += s * left;
            out[i * kChannels + 1] += s * right;
        }
        left += stepLeft;
        right += stepRight;
        v.cursor += step;
    }
    // Set to the exact target, so rounding in the added steps does not build up from buffer to
    // buffer.
    v.gainLeft = targetLeft;
    v.gainRight = targetRight;
}

void SdlAudioOutput::Impl::Mix(float* out, int frames) {
    if (middle.load() & kFresh) {
        // Gives the old front slot back without the flag. The main thread may publish between the
        // load and this exchange, but that only makes the slot fresher, since the flag is cleared
        // nowhere else.
        front = middle.exchange(front) & kIndexMask;
        Apply(slots[static_cast<std::size_t>(front)]);
    }
    // The voices add to the buffer, so it has to start at zero.
    std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames * kChannels));
    if (frames <= 0) return;
    int live = 0;
    for (int i = 0; i < voiceCount; ++i) {
        Voice& v = voices[static_cast<std::size_t>(i)];
        if (!v.finished) MixVoice(v, out, frames);
        // A voice that has faded out goes; a finished one stays until the frames drop it, so that it is
        // not started again meanwhile.
        if (v.ending) continue;
        voices[static_cast<std::size_t>(live++)] = v;
    }
    voiceCount = live;
    for (int i = 0; i < frames * kChannels; ++i) out[i] = Limit(out[i]);
}

SdlAudioOutput::SdlAudioOutput(engine::World& world) : world_(world), impl_(std::make_unique<Impl>()) {
    world_.AddSystem(this);
}

SdlAudioOutput::~SdlAudioOutput() {
    // Leaves the world first, so no Render can come during the teardown. Closing the device waits
    // for a running callback, and only after that may impl_ with its slots and buffers be freed.
    world_.RemoveSystem(this);
    if (impl_->device != 0) {
        SDL_CloseAudioDevice(impl_->device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioOutput::Open() {
    if (impl_->device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Warning(
            fmt::format("No audio device ({}): the game runs without sound", SDL_GetError()));
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kWantedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kWantedFrames;
    wanted.callback = &Impl::Callback;
    wanted.userdata = impl_.get();
    SDL_AudioSpec obtained{};
    // Only the rate and the buffer size may differ from the request; for format and channels SDL
    // converts, so Callback can count on stereo floats.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device == 0) {
        engine::Log::Warning(
            fmt::format("No audio device ({}): the game runs without sound", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    impl_->device = device;
    // The device opens paused, so the rate is in place before the first callback divides by it.
    impl_->rate = obtained.freq;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool SdlAudioOutput::isOpen() const { return impl_->device != 0; }

int SdlAudioOutput::sampleRate() const { return impl_->rate; }

void SdlAudioOutput::Render() {
    if (impl_->device == 0) return;
    impl_->Publish(world_.FindSystem<engine::AudioSystem>());
}

}  // namespace platform
