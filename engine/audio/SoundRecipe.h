#pragma once
// The recipe a sound clip is synthesised from when content loads, so that the repository holds no
// recorded audio. A clip sums its layers (one-off voices placed in time) and its sequence (tracks of
// notes played by an instrument voice), then scales the sum so that its loudest sample is at `volume`:
// voices' and tracks' volumes set the balance within a clip, the clip's `volume` its level.
//
// A voice is an oscillator or noise source with an exponential pitch sweep from `frequency` at note-on to
// `frequencyEnd` at note-off, optional vibrato and tremolo, an attack-decay-sustain envelope held until
// note-off and a release after it, and an optional resonant filter whose cutoff sweeps the same way.
// Noise is sample-and-hold: a new random value `frequency` times a second (white noise at the sample rate
// and above), so low frequencies give a coarse rumble.
//
// A sequence track's `pattern` has one space-separated token per step: a note ("C4", "F#3", "Bb2"; A4 is
// 440 Hz) plays the instrument transposed to that pitch, "x" plays it as authored, "-" holds the previous
// note one more step, "." is a rest; "|" may separate bars and counts as no step. The sequence lasts as
// long as its longest pattern; shorter patterns repeat to fill it.
//
// Example, a coin blip:
//     {"$type": "AudioClip", "volume": 0.8, "layers": [
//        {"wave": "Square", "frequency": 988, "length": 0.06, "release": 0.02},
//        {"wave": "Square", "frequency": 1319, "start": 0.06, "length": 0.12, "release": 0.1}]}
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace engine {

enum class Waveform : std::uint8_t { Sine, Square, Triangle, Saw, Noise };
std::span<const EnumName> EnumNames(Waveform);

enum class SoundFilter : std::uint8_t { None, LowPass, HighPass, BandPass };
std::span<const EnumName> EnumNames(SoundFilter);

struct SoundLayer {
    Waveform wave = Waveform::Sine;
    /// Seconds from the start of the clip to note-on (layers only; an instrument's notes set their own).
    float start = 0.f;
    /// Seconds from note-on to note-off (layers only; a note lasts its steps).
    float length = 0.2f;
    /// Hz at note-on.
    float frequency = 440.f;
    /// Hz at note-off, reached exponentially; 0 keeps `frequency`.
    float frequencyEnd = 0.f;
    /// Fraction of the period a square wave is high.
    float dutyCycle = 0.5f;
    /// Pitch wobble: Hz and depth in semitones.
    float vibratoRate = 0.f;
    float vibratoDepth = 0.f;
    /// Volume wobble: Hz and depth from 0 (none) to 1 (down to silence).
    float tremoloRate = 0.f;
    float tremoloDepth = 0.f;
    float volume = 1.f;
    /// Envelope: seconds to full level, seconds down to `sustain` (a level from 0 to 1), held until
    /// note-off, then seconds of release down to silence.
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 1.f;
    float release = 0.05f;
    SoundFilter filter = SoundFilter::None;
    /// Hz at note-on and at note-off (0 keeps `cutoff`); `resonance` is the filter's Q.
    float cutoff = 2000.f;
    float cutoffEnd = 0.f;
    float resonance = 0.707f;

    template <class V>
    void Fields(V& v) {
        v("wave", wave);
        v("start", start);
        v("length", length);
        v("frequency", frequency);
        v("frequencyEnd", frequencyEnd);
        v("dutyCycle", dutyCycle);
        v("vibratoRate", vibratoRate);
        v("vibratoDepth", vibratoDepth);
        v("tremoloRate", tremoloRate);
        v("tremoloDepth", tremoloDepth);
        v("volume", volume);
        v("attack", attack);
        v("decay", decay);
        v("sustain", sustain);
        v("release", release);
        v("filter", filter);
        v("cutoff", cutoff);
        v("cutoffEnd", cutoffEnd);
        v("resonance", resonance);
    }
};

struct SoundTrack {
    SoundLayer instrument;
    std::string pattern;
    float volume = 1.f;

    template <class V>
    void Fields(V& v) {
        v("instrument", instrument);
        v("pattern", pattern);
        v("volume", volume);
    }
};

struct SoundSequence {
    /// Beats per minute and pattern steps per beat.
    float tempo = 120.f;
    std::int32_t stepsPerBeat = 4;
    std::vector<SoundTrack> tracks;

    template <class V>
    void Fields(V& v) {
        v("tempo", tempo);
        v("stepsPerBeat", stepsPerBeat);
        v("tracks", tracks);
    }
};

struct SoundRecipe {
    /// Samples per second of the synthesised clip.
    std::int32_t sampleRate = 22050;
    /// Peak level, from 0 to 1.
    float volume = 1.f;
    /// Seconds; 0 lasts until the sequence ends, or without one until the last layer has faded out.
    float duration = 0.f;
    /// Tails that run past the end wrap to the start, so that the clip loops without a gap.
    bool seamlessLoop = false;
    std::vector<SoundLayer> layers;
    SoundSequence sequence;

    template <class V>
    void Fields(V& v) {
        v("sampleRate", sampleRate);
        v("volume", volume);
        v("duration", duration);
        v("seamlessLoop", seamlessLoop);
        v("layers", layers);
        v("sequence", sequence);
    }
};

}  // namespace engine
