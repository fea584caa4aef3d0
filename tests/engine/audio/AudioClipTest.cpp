/*
 * Checks sound clips made from content, the synthesizer behind them and clips filled at run time.
 * Content tests write a JSON recipe into an in-memory file system, load it, and look at the
 * report, the log and the stored clip. Synthesizer tests render a recipe straight to samples and
 * measure these through peak level and zero crossings over chosen sample ranges. At the default
 * 22050 samples a second, the ranges are times multiplied by that rate.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/storage/MemoryFileSystem.h"
#include "support/LogCapture.h"

namespace {

using engine::SoundLayer;
using engine::SoundRecipe;
using engine::SoundSynthesizer;

// The largest absolute sample in [from, to). The end is limited to the data, so the default covers
// everything, and an empty range gives 0.
float Peak(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float peak = 0.f;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::fabs(s[i]));
    return peak;
}

/// Rising zero crossings per second over [from, to).
double Crossings(const std::vector<float>& s, std::size_t from, std::size_t to, int rate) {
    // Here the end is not limited to the data, so to must not exceed the size and must be greater
    // than from. One crossing counts for rate / (to - from) Hz: 1 Hz over a full second, 10 Hz
    // over 2205 samples.
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.f && s[i] >= 0.f) ? 1 : 0;
    return n * static_cast<double>(rate) / static_cast<double>(to - from);
}

// With no attack, decay or release the note is at its level from the first sample to the last, and
// a test adds just the envelope parts it examines.
SoundLayer Tone(engine::Waveform wave, float frequency, float length) {
    SoundLayer l;
    l.wave = wave;
    l.frequency = frequency;
    l.length = length;
    l.attack = 0.f;
    l.decay = 0.f;
    l.release = 0.f;
    return l;
}

class AudioClipContentTest : public ::testing::Test {
protected:
    // The asset store is global, so it is emptied before and after each test to keep clips from
    // leaking between them.
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::Assets::Clear();
    }
    void TearDown() override { engine::Assets::Clear(); }
    // Uses one fixed path, so a later call replaces the earlier recipe. The clip's key is the path
    // below "content" without its extension, "sounds/Clip".
    engine::ContentReport Load(const std::string& json) {
        fs.files["content/sounds/Clip.json"] = json;
        return engine::ContentLoader::LoadAll(fs, "content");
    }
    engine::MemoryFileSystem fs;
};

TEST_F(AudioClipContentTest, RecipeIsSynthesisedWhenContentLoads) {
    const auto report = Load(R"({"$type": "AudioClip", "volume": 0.5, "layers": [
        {"wave": "Square", "frequency": 1000, "length": 0.1, "attack": 0, "decay": 0, "release": 0.05}]})");
    ASSERT_TRUE(report.ok()) << report.Summary();
    const auto* clip = engine::Assets::Get<engine::AudioClip>("sounds/Clip");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Clip");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 0.15f, 1e-3f);  // note length and release
    ASSERT_EQ(clip->data().size(), static_cast<std::size_t>(clip->samples()));
    const std::vector<float> samples(clip->data().begin(), clip->data().end());
    // 2205 samples are the 0.1 seconds before note-off; the release after them would pull the
    // level below the recipe's volume of 0.5.
    EXPECT_NEAR(Peak(samples, 0, 2205), 0.5f, 0.06f);  // the square holds its level until note-off
}

// A bad recipe is one error naming the file and the field; the clip stays empty and the content invalid.
TEST_F(AudioClipContentTest, BadRecipesAreContentErrorsNamingTheField) {
    struct Case {
        const char* json;
        const char* line;
        /// Faults found by the recipe's checks leave the clip empty; a field of the wrong type keeps its
        /// default (as every field does), so the clip is still made, but the content is refused.
        bool empty = true;
    };
    const Case cases[] = {
        {R"({"$type": "AudioClip", "layers": [{"length": -1}]})",
         "content/sounds/Clip.json: /layers/0/length: expected seconds"},
        {R"({"$type": "AudioClip", "layers": [{}, {"frequency": 15000}]})",
         "content/sounds/Clip.json: /layers/1/frequency: expected a frequency in Hz from 1 to 11025, got "
         "15000"},
        {R"({"$type": "AudioClip", "layers": [{"wave": "Organ"}]})",
         "content/sounds/Clip.json: /layers/0/wave: unknown value \"Organ\"", false},
        {R"({"$type": "AudioClip", "layers": [{"wave": 9}]})",
         "content/sounds/Clip.json: /layers/0/wave: unknown waveform"},
        {R"({"$type": "AudioClip", "sampleRate": 1000, "layers": [{}]})",
         "content/sounds/Clip.json: /sampleRate: expected a sample rate from 8000 to 48000, got 1000"},
        {R"({"$type": "AudioClip"})", "content/sounds/Clip.json: /: the recipe makes no sound"},
        {R"({"$type": "AudioClip", "layers": [{"start": 59, "length": 5}]})",
         "content/sounds/Clip.json: /: the clip would last 64.1 s; at most 60 s"},
        {R"({"$type": "AudioClip", "sequence": {"tracks": [{"pattern": "C4 . H4"}]}})",
         "content/sounds/Clip.json: /sequence/tracks/0/pattern: unknown step \"H4\" at step 2"},
        {R"({"$type": "AudioClip", "sequence": {"tracks": [{"pattern": ". - C4"}]}})",
         "content/sounds/Clip.json: /sequence/tracks/0/pattern: \"-\" at step 1 holds no note"},
        {R"({"$type": "AudioClip", "sequence": {"tempo": 0, "tracks": [{"pattern": "x"}]}})",
         "content/sounds/Clip.json: /sequence/tempo: expected beats per minute"},
        {R"({"$type": "AudioClip", "sequence": {"tracks": [{"pattern": "x", "instrument": {"sustain": 2}}]}})",
         "content/sounds/Clip.json: /sequence/tracks/0/instrument/sustain: expected a level"},
        {R"({"$type": "AudioClip", "seamlessLoop": true, "layers": [{}]})",
         "content/sounds/Clip.json: /seamlessLoop: a seamless loop needs a duration or a sequence"},
        {R"({"$type": "AudioClip", "layers": [{"frequency": "high"}]})",
         "content/sounds/Clip.json: /layers/0/frequency: expected a number", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Without this, a clip from the case before could satisfy the lookup below.
        engine::Assets::Clear();
        testing_support::LogCapture log;
        const auto report = Load(c.json);
        // Each recipe holds a single fault, so a second error would mean that one fault was
        // reported twice or caused another.
        EXPECT_EQ(report.errors, 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line))
            << (log.lines.empty() ? "" : log.lines[0].message);
        const auto* clip = engine::Assets::Get<engine::AudioClip>("sounds/Clip");
        // A faulty recipe still leaves a clip object in the store, so a lookup by key does not
        // come back null.
        ASSERT_NE(clip, nullptr);
        if (c.empty) {
            EXPECT_EQ(clip->length(), 0.f);
        }
    }
}

TEST(SoundSynthesizerTest, OscillatorsPlayTheirFrequencyAndSweepExponentially) {
    SoundRecipe r;
    r.layers.push_back(Tone(engine::Waveform::Sine, 441.f, 1.f));
    const std::vector<float> steady = SoundSynthesizer::Render(r);
    ASSERT_EQ(steady.size(), 22050u);
    // Over one second the crossings equal the frequency, and the tolerance covers crossings lost
    // at the ends.
    EXPECT_NEAR(Crossings(steady, 0, steady.size(), 22050), 441.0, 3.0);
    EXPECT_NEAR(Peak(steady), 1.f, 3e-3f);

    r.layers[0].wave = engine::Waveform::Saw;
    r.layers[0].frequency = 200.f;
    r.layers[0].frequencyEnd = 800.f;
    // The pitch follows 200 * 4^t, where t runs from 0 to 1 over the note. Averaged over the
    // first, middle and last tenth, that is about 215, 400 and 747 Hz.
    const std::vector<float> sweep = SoundSynthesizer::Render(r);
    // Exponential: the middle of the note is at the geometric mean, 400 Hz.
    EXPECT_NEAR(Crossings(sweep, 0, 2205, 22050), 215.0, 25.0);
    // The middle window separates the two kinds of sweep: a linear one would be at 500 Hz here.
    EXPECT_NEAR(Crossings(sweep, 9923, 12128, 22050), 400.0, 25.0);
    EXPECT_NEAR(Crossings(sweep, 19845, 22050, 22050), 760.0, 45.0);
}

TEST(SoundSynthesizerTest, EnvelopeShapesTheLevel) {
    SoundRecipe r;
    SoundLayer l = Tone(engine::Waveform::Square, 500.f, 0.5f);
    l.attack = 0.1f;
    l.decay = 0.1f;
    l.sustain = 0.25f;
    l.release = 0.2f;
    r.layers.push_back(l);
    const std::vector<float> s = SoundSynthesizer::Render(r);
    // Note length plus release. The attack ends at sample 2205, the decay at 4410, the note at
    // 11025 and the release at 15435.
    ASSERT_EQ(s.size(), static_cast<std::size_t>(0.7 * 22050));
    EXPECT_LT(Peak(s, 0, 100), 0.05f);                  // rising from silence
    EXPECT_NEAR(Peak(s, 2100, 2400), 1.f, 0.1f);        // full after the attack
    EXPECT_NEAR(Peak(s, 6000, 10000), 0.25f, 0.05f);    // sustained
    // The release starts from the sustain level of 0.25 and is half over at sample 13230, which
    // leaves about 0.125.
    EXPECT_NEAR(Peak(s, 12900, 13400), 0.125f, 0.04f);  // half way through the release
    EXPECT_LT(Peak(s, s.size() - 100), 0.01f);
}

TEST(SoundSynthesizerTest, LowPassTakesTheHighsOutOfNoise) {
    SoundRecipe r;
    r.layers.push_back(Tone(engine::Waveform::Noise, 22050.f, 0.5f));
    const std::vector<float> raw = SoundSynthesizer::Render(r);
    r.layers[0].filter = engine::SoundFilter::LowPass;
    r.layers[0].cutoff = 300.f;
    const std::vector<float> filtered = SoundSynthesizer::Render(r);
    // Mean change between neighbouring samples, which is large for high frequencies and small for
    // low ones.
    auto roughness = [](const std::vector<float>& s) {
        double sum = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i) sum += std::fabs(s[i] - s[i - 1]);
        return sum / static_cast<double>(s.size());
    };
    EXPECT_GT(roughness(raw), 20.0 * roughness(filtered));
    // Silence would pass the roughness comparison too, so the filtered noise must still be
    // audible.
    EXPECT_GT(Peak(filtered), 0.05f);
}

TEST(SoundSynthesizerTest, SequencesLastTheirStepsRepeatShortPatternsAndLoopSeamlessly) {
    SoundRecipe r;
    r.sequence.tempo = 120.f;  // 8 steps a second
    // 120 beats a minute are 2 a second; with 4 steps each, a step lasts 0.125 seconds or 2756.25
    // samples.
    r.sequence.stepsPerBeat = 4;
    engine::SoundTrack lead;
    lead.instrument = Tone(engine::Waveform::Sine, 440.f, 0.f);
    lead.instrument.release = 0.25f;
    // Eight steps: the bar line takes no time, and "-" holds the A4 for a second step. E5 falls on
    // step 7.
    lead.pattern = ". . A4 - | . . . E5";
    engine::SoundTrack drum;
    drum.instrument = Tone(engine::Waveform::Square, 100.f, 0.f);
    drum.pattern = "x .";
    r.sequence.tracks = {lead, drum};
    // Ends when the last note's release does: step 7 and one step, plus 0.25 s.
    EXPECT_NEAR(SoundSynthesizer::Duration(r), 1.25f, 1e-4f);

    r.seamlessLoop = true;
    // A seamless loop lasts exactly its eight steps, and the release does not lengthen it.
    EXPECT_NEAR(SoundSynthesizer::Duration(r), 1.f, 1e-4f);
    // The drum repeats through the lead's rests, so it is dropped before those rests are measured.
    r.sequence.tracks = {lead};
    const std::vector<float> loop = SoundSynthesizer::Render(r);
    ASSERT_EQ(loop.size(), 22050u);
    // Steps 2 and 3 span samples 5512 to 11025; the release then runs to about 16537, and E5
    // starts near 19294.
    EXPECT_GT(Crossings(loop, 5512, 11025, 22050), 380.0);  // A4 plays steps 2 and 3
    EXPECT_LT(Peak(loop, 16600, 19000), 0.01f);             // its release is over; rests until E5
    EXPECT_GT(Peak(loop, 19400, 22050), 0.5f);
    // The last note's release wraps round to the start, where the pattern rests.
    r.seamlessLoop = false;
    // The same second of music without wrapping, so whatever differs from the loop is the release
    // carried round to the start.
    r.duration = 1.f;
    const std::vector<float> cut = SoundSynthesizer::Render(r);
    float wrapped = 0.f, after = 0.f;
    for (std::size_t i = 0; i < 5000; ++i) wrapped = std::max(wrapped, std::fabs(loop[i] - cut[i]));
    EXPECT_EQ(Peak(cut, 0, 5000), 0.f);
    // The wrapped release lasts 0.25 seconds, about 5512 samples. Beyond it the two renderings
    // must match exactly.
    for (std::size_t i = 5600; i < 22050; ++i) after = std::max(after, std::fabs(loop[i] - cut[i]));
    EXPECT_GT(wrapped, 0.1f);
    EXPECT_EQ(after, 0.f);
    EXPECT_EQ(SoundSynthesizer::Render(r), cut);  // deterministic
}

TEST(AudioClipTest, ClipsMadeAtRunTimeHoldWhatIsWritten) {
    testing_support::LogCapture log;
    auto clip = engine::AudioClip::Create("Beep", 4, 8000);
    // 4 samples at 8000 a second.
    EXPECT_EQ(clip->length(), 0.0005f);
    // Holds the buffer as it was before the write, as a playing voice would.
    const auto before = clip->buffer();
    const float data[] = {0.5f, -0.5f};
    // The second argument is the sample offset, so the two values land at 2 and 3 and the first
    // two stay silent.
    EXPECT_TRUE(clip->SetData(data, 2));
    EXPECT_EQ(std::vector<float>(clip->data().begin(), clip->data().end()),
              (std::vector<float>{0.f, 0.f, 0.5f, -0.5f}));
    EXPECT_EQ((*before)[2], 0.f);  // a buffer being played is never written
    // Offset 3 plus two values would need five samples. The write is refused as a whole and
    // logged.
    EXPECT_FALSE(clip->SetData(data, 3));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "do not fit"));
}

}  // namespace
