/*
 * Checks a sound recipe, works out how long it lasts and renders it to one channel of float
 * samples. Track patterns are parsed into note events first, because both the length and the notes
 * to play come from them. Render then mixes layers and notes into one buffer through RenderVoice,
 * which runs oscillator, filter and envelope sample by sample, and finally scales the buffer to
 * the recipe's volume. Render stops at any fault Check finds, so the later stages rely on the
 * checked ranges without testing them again.
 */
#include "engine/audio/SoundSynthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

namespace engine {

std::span<const EnumName> EnumNames(Waveform) {
    static constexpr EnumName names[] = {
        {"Sine", 0}, {"Square", 1}, {"Triangle", 2}, {"Saw", 3}, {"Noise", 4}};
    return names;
}

std::span<const EnumName> EnumNames(SoundFilter) {
    static constexpr EnumName names[] = {{"None", 0}, {"LowPass", 1}, {"HighPass", 2}, {"BandPass", 3}};
    return names;
}

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Filter coefficients are recomputed this often (samples) while the cutoff sweeps.
constexpr int kFilterBlock = 16;

// Position and held length are counted in pattern steps: "C4 - - ." gives one event with step 0
// and steps 3.
struct NoteEvent {
    int step = 0;
    int steps = 1;
    /// 0 plays the instrument at its authored frequency.
    float frequency = 0.f;
};

struct Pattern {
    std::vector<NoteEvent> notes;
    int steps = 0;
};

// Builds a MIDI number from letter, accidental and a single octave digit, then converts it
// relative to A4 = 69. "A4" is (4 + 1) * 12 + 9 = 69, so 440 Hz; "Bb2" is 3 * 12 + 10 = 46, about
// 116.5 Hz. `frequency` is left alone on failure.
bool ParseNote(std::string_view token, float& frequency) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return false;
    int semitone = kSemitones[token[0] - 'A'];
    std::size_t i = 1;
    if (token[i] == '#' || token[i] == 'b') {
        semitone += token[i] == '#' ? 1 : -1;
        ++i;
    }
    // The length test has to come first: for "C#" the index is already at the end of the token. It
    // also rejects trailing characters and octaves of two digits.
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '8') return false;
    const int midi = (token[i] - '0' + 1) * 12 + semitone;
    frequency = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
    return true;
}

// Counts steps while collecting notes. On failure `out` keeps what was parsed before the bad
// token, and `error` names the step, counted from 0.
bool ParsePattern(std::string_view text, Pattern& out, std::string& error) {
    out = {};
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n') {
            ++pos;
            continue;
        }
        std::size_t end = pos;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
        const std::string_view token = text.substr(pos, end - pos);
        pos = end;
        if (token == "|") continue;
        if (token == ".") {
            ++out.steps;
        } else if (token == "-") {
            // A hold is valid only where the last note ends exactly at the current step. In "C4 .
            // -" the note ends at step 1 but the hold is at step 2, so it is refused.
            if (out.notes.empty() || out.notes.back().step + out.notes.back().steps != out.steps) {
                error = fmt::format("\"-\" at step {} holds no note", out.steps);
                return false;
            }
            ++out.notes.back().steps;
            ++out.steps;
        } else if (token == "x") {
            out.notes.push_back({out.steps, 1, 0.f});
            ++out.steps;
        } else {
            float f = 0.f;
            if (!ParseNote(token, f)) {
                error = fmt::format(
                    "unknown step \"{}\" at step {} (expected a note such as C4, F#3 or Bb2, "
                    "x, - or .)",
                    token, out.steps);
                return false;
            }
            out.notes.push_back({out.steps, 1, f});
            ++out.steps;
        }
    }
    // Render uses the step count as its loop stride, so a pattern of 0 steps would never advance.
    if (out.steps == 0) {
        error = "the pattern has no steps";
        return false;
    }
    return true;
}

class FaultList {
public:
    explicit FaultList(std::vector<SoundSynthesizer::Fault>& faults) : faults_(faults) {}

    void Range(const std::string& pointer, float value, float lo, float hi, std::string_view what) {
        // Written as a negated "in range" test so that NaN, which fails both comparisons, is
        // reported too.
        if (!(value >= lo && value <= hi)) {
            faults_.push_back(
                {pointer, fmt::format("expected {} from {} to {}, got {}", what, lo, hi, value)});
        }
    }
    /// 0 (meaning "not set") or a value in [lo, hi].
    void OptionalRange(const std::string& pointer, float value, float lo, float hi, std::string_view what) {
        if (value != 0.f) Range(pointer, value, lo, hi, what);
    }
    void Add(std::string pointer, std::string message) {
        faults_.push_back({std::move(pointer), std::move(message)});
    }

private:
    std::vector<SoundSynthesizer::Fault>& faults_;
};

// `at` is the path of the voice within the recipe and prefixes each fault's pointer. `timed` is
// false for instruments, whose start and length come from the pattern instead.
void CheckVoice(const SoundLayer& l, const std::string& at, float nyquist, bool timed, FaultList& f) {
    if (static_cast<int>(l.wave) > static_cast<int>(Waveform::Noise)) f.Add(at + "/wave", "unknown waveform");
    if (static_cast<int>(l.filter) > static_cast<int>(SoundFilter::BandPass))
        f.Add(at + "/filter", "unknown filter");
    if (timed) {
        f.Range(at + "/start", l.start, 0.f, SoundSynthesizer::kMaxDuration, "seconds");
        f.Range(at + "/length", l.length, 0.001f, SoundSynthesizer::kMaxDuration, "seconds");
    }
    // For noise the frequency is how often a new random value is drawn, not a pitch, so it may go
    // beyond half the sample rate.
    const float maxFrequency = l.wave == Waveform::Noise ? 100000.f : nyquist;
    f.Range(at + "/frequency", l.frequency, 1.f, maxFrequency, "a frequency in Hz");
    f.OptionalRange(at + "/frequencyEnd", l.frequencyEnd, 1.f, maxFrequency, "a frequency in Hz (or 0)");
    f.Range(at + "/dutyCycle", l.dutyCycle, 0.01f, 0.99f, "a fraction");
    f.Range(at + "/vibratoRate", l.vibratoRate, 0.f, 100.f, "Hz");
    f.Range(at + "/vibratoDepth", l.vibratoDepth, 0.f, 24.f, "semitones");
    f.Range(at + "/tremoloRate", l.tremoloRate, 0.f, 100.f, "Hz");
    f.Range(at + "/tremoloDepth", l.tremoloDepth, 0.f, 1.f, "a fraction");
    f.Range(at + "/volume", l.volume, 0.f, 4.f, "a volume");
    f.Range(at + "/attack", l.attack, 0.f, 10.f, "seconds");
    f.Range(at + "/decay", l.decay, 0.f, 10.f, "seconds");
    f.Range(at + "/sustain", l.sustain, 0.f, 1.f, "a level");
    f.Range(at + "/release", l.release, 0.f, 10.f, "seconds");
    f.Range(at + "/cutoff", l.cutoff, 10.f, 20000.f, "a frequency in Hz");
    f.OptionalRange(at + "/cutoffEnd", l.cutoffEnd, 10.f, 20000.f, "a frequency in Hz (or 0)");
    f.Range(at + "/resonance", l.resonance, 0.1f, 20.f, "a filter Q");
}

// At tempo 120 with 4 steps per beat a step lasts 60 / 120 / 4 = 0.125 s.
double StepSeconds(const SoundSequence& s) { return 60.0 / s.tempo / s.stepsPerBeat; }

// Parse errors are dropped here because Check reports them. The result has one pattern per track,
// in the same order, which lets callers index both with the same number.
std::vector<Pattern> ParseTracks(const SoundSequence& s) {
    std::vector<Pattern> patterns(s.tracks.size());
    std::string error;
    for (std::size_t i = 0; i < s.tracks.size(); ++i) ParsePattern(s.tracks[i].pattern, patterns[i], error);
    return patterns;
}

/// Seconds of the sequence's steps and the end of its last release.
void SequenceSpan(const SoundSequence& s, const std::vector<Pattern>& patterns, double& length,
                  double& tailEnd) {
    length = 0.0;
    tailEnd = 0.0;
    if (patterns.empty()) return;
    int steps = 0;
    for (const Pattern& p : patterns) steps = std::max(steps, p.steps);
    const double step = StepSeconds(s);
    length = steps * step;
    for (std::size_t t = 0; t < patterns.size(); ++t) {
        const Pattern& p = patterns[t];
        // A pattern with a note has at least one step, so this also keeps the division below away
        // from 0.
        if (p.notes.empty()) continue;
        // The last repeat of the pattern ends latest.
        const int repeats = (steps + p.steps - 1) / p.steps;
        const NoteEvent& last = p.notes.back();
        const double end =
            ((repeats - 1) * p.steps + last.step + last.steps) * step + s.tracks[t].instrument.release;
        tailEnd = std::max(tailEnd, end);
    }
}

// An explicit duration wins. Otherwise the clip lasts until the latest release ends, whether from
// a layer or the sequence.
double DurationOf(const SoundRecipe& r, const std::vector<Pattern>& patterns) {
    if (r.duration > 0.f) return r.duration;
    double length = 0.0, end = 0.0;
    SequenceSpan(r.sequence, patterns, length, end);
    // A loop must repeat on the beat, so release tails do not lengthen it; RenderVoice wraps them
    // to the start. Sixteen steps of 0.125 s loop at 2 s even if the last note rings on for
    // another 0.5 s.
    if (r.seamlessLoop && !r.sequence.tracks.empty()) return length;
    for (const SoundLayer& l : r.layers)
        end = std::max(end, static_cast<double>(l.start + l.length + l.release));
    return end;
}

/// Topology-preserving state-variable filter.
class Filter {
public:
    // Must run before the first Process, since the initial coefficients are zero. It leaves the
    // filter's state alone, so the cutoff can move in the middle of a note.
    void SetCutoff(float hz, float q, int rate) {
        // The tangent below grows without bound as the cutoff nears half the sample rate, so it is
        // held at 0.45 of the rate: 9922.5 Hz at 22050.
        const double fc = std::min<double>(hz, 0.45 * rate);
        const double g = std::tan(kTwoPi * 0.5 * fc / rate);
        k_ = 1.0 / q;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    // One update yields the band-pass (v1) and low-pass (v2) outputs together, and the high-pass
    // is what remains of the input. Both are computed from the old state before either state
    // variable is changed.
    float Process(float x, SoundFilter type) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        switch (type) {
            case SoundFilter::LowPass: return static_cast<float>(v2);
            case SoundFilter::HighPass: return static_cast<float>(x - k_ * v1 - v2);
            case SoundFilter::BandPass: return static_cast<float>(v1);
            case SoundFilter::None: break;
        }
        return x;
    }

private:
    double k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0, ic1_ = 0.0, ic2_ = 0.0;
};

/// Correction that removes most aliasing from a waveform's jump at phase 0 (`dt`: phase step).
float PolyBlep(double t, double dt) {
    // Nonzero only within one phase step of the jump. At phase 0 it returns -1, which brings a
    // square's first sample from 1 to 0, halfway up the edge.
    if (t < dt) {
        t /= dt;
        return static_cast<float>(t + t - t * t - 1.0);
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return static_cast<float>(t * t + t + t + 1.0);
    }
    return 0.f;
}

// `t` is seconds since note-on and release is handled by the caller. A zero attack or decay skips
// its branch, and with it the division. With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 is
// halfway through the decay and gives 0.75.
float EnvelopeAt(const SoundLayer& v, double t) {
    if (t < v.attack) return static_cast<float>(t / v.attack);
    t -= v.attack;
    if (t < v.decay) return static_cast<float>(1.0 - (1.0 - v.sustain) * t / v.decay);
    return v.sustain;
}

class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {
        // The shifts and xors in Next turn a zero state into zero again, so the generator would be
        // stuck on one value.
        if (state_ == 0) state_ = 1;
    }
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The upper 24 bits fit a float exactly; dividing by 2^23 and subtracting 1 maps them to
        // [-1, 1).
        return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
    }

private:
    std::uint32_t state_;
};

/// Adds one note of voice `v` to `out`: note-on at `startSec`, note-off `noteLength` seconds later,
/// pitches scaled by `pitchScale`.
void RenderVoice(const SoundLayer& v, double startSec, double noteLength, double pitchScale, float gain,
                 std::uint32_t seed, std::vector<float>& out, int rate, bool wrap) {
    // The release is rendered on top of the note's own length, so a voice runs past its note-off.
    const auto total = static_cast<std::int64_t>((noteLength + v.release) * rate);
    const auto first = static_cast<std::int64_t>(startSec * rate);
    const auto noteOff = static_cast<std::int64_t>(noteLength * rate);
    const auto outCount = static_cast<std::int64_t>(out.size());
    if (outCount == 0 || total <= 0) return;

    const double f0 = v.frequency * pitchScale;
    const double f1 = (v.frequencyEnd > 0.f ? v.frequencyEnd : v.frequency) * pitchScale;
    // Ratio applied once per sample so that the pitch arrives at f1 at note-off. A sweep from 440
    // to 880 Hz over 22050 samples multiplies by 2^(1/22050) each time.
    const double sweepStep = noteOff > 0 ? std::pow(f1 / f0, 1.0 / static_cast<double>(noteOff)) : 1.0;
    const double c0 = v.cutoff;
    const double c1 = v.cutoffEnd > 0.f ? v.cutoffEnd : v.cutoff;
    // The release starts from the level actually reached, which avoids a jump when a note ends
    // early: attack 0.1 s with a 0.05 s note releases from 0.5.
    const float releaseFrom = EnvelopeAt(v, noteLength);
    const float level = gain * v.volume;

    NoiseSource noise(seed);
    Filter filter;
    double frequency = f0;
    double phase = 0.0;
    float held = noise.Next();
    for (std::int64_t i = 0; i < total; ++i) {
        std::int64_t index = first + i;
        // With wrapping, sample 1005 of a 1000-sample clip lands on sample 5. Without it the index
        // only grows, so the rest of the voice can be dropped.
        if (index >= outCount) {
            if (!wrap) break;
            index %= outCount;
        }
        const double t = static_cast<double>(i) / rate;
        // Vibrato bends this copy, so that the wobble does not build up in the swept `frequency`.
        // A depth of 12 semitones doubles the pitch at the peak of the sine.
        double f = frequency;
        if (v.vibratoDepth > 0.f)
            f *= std::exp2(v.vibratoDepth / 12.0 * std::sin(kTwoPi * v.vibratoRate * t));
        // Capped at one cycle per sample. Noise at 100000 Hz and a rate of 22050 therefore draws a
        // new value every sample.
        const double dt = std::min(f / rate, 1.0);

        float s = 0.f;
        switch (v.wave) {
            case Waveform::Sine: s = static_cast<float>(std::sin(kTwoPi * phase)); break;
            case Waveform::Square: {
                s = phase < v.dutyCycle ? 1.f : -1.f;
                s += PolyBlep(phase, dt);
                // The square also falls at `dutyCycle`; shifting the phase by 1 - dutyCycle puts
                // that edge at 0, where PolyBlep expects it. The sign is reversed because this
                // edge goes down.
                s -= PolyBlep(std::fmod(phase + 1.0 - v.dutyCycle, 1.0), dt);
                break;
            }
            // A triangle has no jump in level, so it goes without the correction the square and
            // saw need.
            case Waveform::Triangle: s = static_cast<float>(4.0 * std::fabs(phase - 0.5) - 1.0); break;
            case Waveform::Saw: s = static_cast<float>(2.0 * phase - 1.0) - PolyBlep(phase, dt); break;
            case Waveform::Noise: s = held; break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= std::floor(phase);
            // Noise changes its value only when a cycle completes, which is what makes low
            // frequencies coarse.
            held = noise.Next();
        }
        // The sweep stops at note-off, so the release rings at the final pitch.
        if (i < noteOff) frequency *= sweepStep;

        if (v.filter != SoundFilter::None) {
            if (i % kFilterBlock == 0) {
                const double u = noteOff > 0 ? std::min(1.0, static_cast<double>(i) / noteOff) : 1.0;
                // Interpolates by ratio, like the pitch sweep: from 4000 to 1000 Hz the halfway
                // point is 2000. After note-off `u` stays at 1 and holds the end cutoff.
                filter.SetCutoff(static_cast<float>(c0 * std::pow(c1 / c0, u)), v.resonance, rate);
            }
            s = filter.Process(s, v.filter);
        }

        // The release is a straight line from `releaseFrom` to 0; the test for a zero release
        // avoids dividing by it.
        float env = i < noteOff ? EnvelopeAt(v, t)
                                : (v.release > 0.f
                                       ? releaseFrom * static_cast<float>(1.0 - (t - noteLength) / v.release)
                                       : 0.f);
        if (v.tremoloDepth > 0.f) {
            // The cosine starts at 1, so a note begins at full level and dips to 1 - tremoloDepth
            // half a tremolo period later.
            env *=
                1.f - v.tremoloDepth * static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * v.tremoloRate * t));
        }
        // Adds rather than assigns, since voices overlap and a wrapped tail can land on its own
        // beginning.
        out[static_cast<std::size_t>(index)] += s * env * level;
    }
}

}  // namespace

// Collects all the faults it can find instead of stopping at the first. Pointers are paths into
// the recipe, such as "/layers/0/attack"; an empty one refers to the recipe as a whole.
std::vector<SoundSynthesizer::Fault> SoundSynthesizer::Check(const SoundRecipe& r) {
    std::vector<Fault> faults;
    FaultList f(faults);
    if (r.sampleRate < 8000 || r.sampleRate > 48000) {
        f.Add("/sampleRate", fmt::format("expected a sample rate from 8000 to 48000, got {}", r.sampleRate));
    }
    // Uses a clamped rate so that a bad sampleRate is reported once, without also giving every
    // voice a meaningless frequency limit.
    const float nyquist = 0.5f * static_cast<float>(std::clamp(r.sampleRate, 8000, 48000));
    f.Range("/volume", r.volume, 0.f, 1.f, "a peak level");
    f.Range("/duration", r.duration, 0.f, kMaxDuration, "seconds (or 0)");
    for (std::size_t i = 0; i < r.layers.size(); ++i) {
        CheckVoice(r.layers[i], "/layers/" + std::to_string(i), nyquist, true, f);
    }
    const SoundSequence& s = r.sequence;
    if (!s.tracks.empty()) {
        f.Range("/sequence/tempo", s.tempo, 20.f, 400.f, "beats per minute");
        if (s.stepsPerBeat < 1 || s.stepsPerBeat > 16) {
            f.Add("/sequence/stepsPerBeat",
                  fmt::format("expected 1 to 16 steps per beat, got {}", s.stepsPerBeat));
        }
    }
    for (std::size_t i = 0; i < s.tracks.size(); ++i) {
        const std::string at = "/sequence/tracks/" + std::to_string(i);
        CheckVoice(s.tracks[i].instrument, at + "/instrument", nyquist, false, f);
        f.Range(at + "/volume", s.tracks[i].volume, 0.f, 4.f, "a volume");
        Pattern p;
        std::string error;
        if (!ParsePattern(s.tracks[i].pattern, p, error)) f.Add(at + "/pattern", error);
    }
    if (r.layers.empty() && s.tracks.empty())
        f.Add("", "the recipe makes no sound: give it layers or sequence tracks");
    if (r.seamlessLoop && r.duration <= 0.f && s.tracks.empty()) {
        f.Add("/seamlessLoop", "a seamless loop needs a duration or a sequence to set its length");
    }
    // The length can be computed only from valid fields: it divides by the tempo and the steps per
    // beat, and needs patterns that parsed.
    if (faults.empty()) {
        const double d = DurationOf(r, ParseTracks(s));
        if (d > kMaxDuration)
            f.Add("", fmt::format("the clip would last {:.1f} s; at most {} s", d, kMaxDuration));
        if (d * r.sampleRate < 1.0) f.Add("", "the clip would be shorter than one sample");
    }
    return faults;
}

// Does not run Check, so the result is meaningful only for a recipe that passes it.
float SoundSynthesizer::Duration(const SoundRecipe& recipe) {
    return static_cast<float>(DurationOf(recipe, ParseTracks(recipe.sequence)));
}

// Returns no samples for a recipe with faults. Layers and notes are mixed at their relative levels
// first, and the peak is scaled afterwards.
std::vector<float> SoundSynthesizer::Render(const SoundRecipe& r) {
    if (!Check(r).empty()) return {};
    const std::vector<Pattern> patterns = ParseTracks(r.sequence);
    const int rate = r.sampleRate;
    std::vector<float> out(static_cast<std::size_t>(DurationOf(r, patterns) * rate), 0.f);
    // Starts from a fixed value and goes up with each voice, so noise voices differ from one
    // another while the same recipe renders the same samples again.
    std::uint32_t seed = 1;
    for (const SoundLayer& l : r.layers) {
        RenderVoice(l, l.start, l.length, 1.0, 1.f, seed++, out, rate, r.seamlessLoop);
    }
    const SoundSequence& s = r.sequence;
    double sequenceLength = 0.0, tailEnd = 0.0;
    SequenceSpan(s, patterns, sequenceLength, tailEnd);
    // Tempo is not checked when there are no tracks, so it must not be used as a divisor then; any
    // nonzero step gives 0 total steps.
    const double step = s.tracks.empty() ? 1.0 : StepSeconds(s);
    // Rounded because dividing the length by the step again can land just under a whole number,
    // and truncation would lose the last step.
    const int totalSteps = static_cast<int>(std::lround(sequenceLength / step));
    for (std::size_t t = 0; t < s.tracks.size(); ++t) {
        const SoundTrack& track = s.tracks[t];
        const Pattern& p = patterns[t];
        for (int offset = 0; offset < totalSteps; offset += p.steps) {
            for (const NoteEvent& n : p.notes) {
                // Notes are in step order, so the first one past the end finishes this repeat. A
                // 6-step pattern in a 16-step sequence plays only its steps 0 to 3 the third time.
                if (offset + n.step >= totalSteps) break;
                // The transposition scales both ends of the instrument's sweep: A4 on an
                // instrument authored at 220 Hz gives 2. An "x" step carries frequency 0 and keeps
                // 1.
                const double scale = n.frequency > 0.f ? n.frequency / track.instrument.frequency : 1.0;
                RenderVoice(track.instrument, (offset + n.step) * step, n.steps * step, scale, track.volume,
                            seed++, out, rate, r.seamlessLoop);
            }
        }
    }
    float peak = 0.f;
    for (float x : out) peak = std::max(peak, std::fabs(x));
    // A peak of 2.5 with volume 0.8 scales by 0.32. A silent buffer has no peak to divide by and
    // stays silent.
    const float scale = peak > 0.f ? r.volume / peak : 0.f;
    // The clamp catches rounding that would push the loudest sample slightly past full scale.
    for (float& x : out) x = std::clamp(x * scale, -1.f, 1.f);
    return out;
}

}  // namespace engine
