/*
 * Plays sounds through the real output class and checks the numeric samples that reach the device
 * file. The fixture builds a world with a listener; a test loads the shipped assets it needs,
 * opens an output on that world, lets real time pass while ticking, then destroys the output and
 * reads the file back. The output is closed before reading so that the file is no longer being
 * written. The last test does without the fixture and covers a driver that cannot be opened.
 */
#include "platform/SdlAudioOutput.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/MemoryFileSystem.h"
#include "platform/DiskFileSystem.h"
#include "support/LogCapture.h"
#include "toolkit/audio/AudioManager.h"
#include "toolkit/audio/SFX.h"

namespace {

namespace fs = std::filesystem;

/// Sets an environment variable for the life of the scope.
class EnvScope {
public:
    EnvScope(const char* name, const std::string& value) : name_(name) {
        // The old value is copied into a string because the pointer from getenv may not survive
        // the setenv that follows.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvScope() {
        // A variable that was not set before is removed again, since an empty value is not the
        // same as an absent one.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the scope; the callers pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

/// A world heard through SDL's disk audio driver, which writes the device's samples to a file at the
/// pace of a real device.
class DiskOutputTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    DiskOutputTest() : dir_(fs::temp_directory_path() / ("arcade-audio-" + std::to_string(getpid()))) {
        fs::create_directories(dir_);
        engine::RegisterEngineTypes();
        // The asset database is shared by the whole process, so it is emptied before and after
        // each test to keep one test's clips and groups out of the next.
        engine::Assets::Clear();
        listener = world.CreateGameObject("Ear")->AddComponent<engine::AudioListener>();
    }
    ~DiskOutputTest() override {
        engine::Assets::Clear();
        fs::remove_all(dir_);
    }

    /// Loads the shipped files named (content paths without ".json") into the asset database.
    void LoadShipped(std::initializer_list<const char*> paths) {
        platform::DiskFileSystem disk;
        engine::MemoryFileSystem files;
        for (const char* p : paths) {
            const std::string rel = std::string(p) + ".json";
            // The disk files are copied into a memory file system under "content/", so the loader
            // sees the named files and not the whole shipped folder.
            files.files["content/" + rel] = disk.ReadText(std::string(CONTENT_DIR) + "/" + rel).value_or("");
        }
        ASSERT_TRUE(engine::ContentLoader::LoadAll(files, "content").ok());
    }

    /// Opens an output writing to `name` in the test's folder.
    std::unique_ptr<platform::SdlAudioOutput> Open(const std::string& name) {
        // Both variables are back to their old values when this function returns, so they cover
        // just the Open call below; tests can open other files later without interference.
        EnvScope driver("SDL_AUDIODRIVER", "disk");
        EnvScope file("SDL_DISKAUDIOFILE", (dir_ / name).string());
        auto output = std::make_unique<platform::SdlAudioOutput>(world);
        // EXPECT rather than ASSERT, because a fatal gtest assertion cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(output->Open());
        return output;
    }

    /// Ticks the world in real time, about 100 frames a second.
    void Play(double seconds) {
        // Each pass sleeps at least 10 ms but advances the world by exactly 0.01 s, so world time
        // never gets ahead of the clock: Play(0.3) makes at most 30 ticks, fewer on a busy
        // machine.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            world.Tick(0.01f);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    /// Interleaved stereo floats written by the device.
    std::vector<float> Samples(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The division drops an incomplete float at the end of the file. A missing file gives an
        // empty vector, which the callers' size checks report.
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    /// A looping source of a clip holding `level` throughout, in `group`.
    engine::AudioSource* Constant(float level, engine::AudioMixerGroup* group,
                                  std::unique_ptr<engine::AudioClip>& clip) {
        // The caller owns the clip through `clip` and the source holds just a raw pointer, so the
        // caller's variable must live as long as the source plays. The source is returned without
        // being started.
        clip = engine::AudioClip::Create("Level", 48000, 48000);
        const std::vector<float> data(48000, level);
        clip->SetData(data, 0);
        auto* s = world.CreateGameObject("Source")->AddComponent<engine::AudioSource>();
        s->clip = clip.get();
        s->outputAudioMixerGroup = group;
        s->loop = true;
        return s;
    }

    // Declared before the world, so the console is already muted while the world is built and
    // still muted while it is torn down.
    testing_support::LogCapture log;
    engine::World world;
    engine::AudioListener* listener = nullptr;

private:
    fs::path dir_;
};

TEST_F(DiskOutputTest, AShotProducesSoundAtTheOutput) {
    LoadShipped({"sounds/sfx/Shot_Pistol", "sounds/mixer/Master", "sounds/mixer/SFX"});
    auto output = Open("shot.raw");
    // Read while the output is open, since the size check below needs it after the output is gone.
    const int rate = output->sampleRate();
    ASSERT_GT(rate, 0);
    Play(0.05);
    Pelk::Toolkit::SFX shot;
    shot.clip = engine::Assets::Get<engine::AudioClip>("sounds/sfx/Shot_Pistol");
    shot.group = engine::Assets::Get<engine::AudioMixerGroup>("sounds/mixer/SFX");
    ASSERT_NE(shot.Play(nullptr), nullptr);
    Play(0.3);
    output.reset();

    const std::vector<float> samples = Samples("shot.raw");
    // Two floats per frame: at 48000 Hz, 0.1 s is 9600 floats. That is well under the 0.35 s
    // played, which leaves room for a device that starts late.
    ASSERT_GT(samples.size(), static_cast<std::size_t>(0.1 * rate * 2)) << "the device did not run";
    float peak = 0.f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.1f);
    EXPECT_LE(peak, 1.f);
    EXPECT_EQ(samples.back(), 0.f);  // the shot is over
}

TEST_F(DiskOutputTest, MutingTheEffectsGroupSilencesThemWhileMusicPlaysOn) {
    LoadShipped({"sounds/mixer/Master", "sounds/mixer/Music", "sounds/mixer/SFX", "sounds/mixer/Mixer"});
    auto* manager = world.CreateGameObject("Audio")->AddComponent<Pelk::Toolkit::AudioManager>();
    manager->mixer = engine::Assets::Get<engine::AudioMixer>("sounds/mixer/Mixer");
    manager->listener = listener;
    manager->sfxVolumeParamName = "SFXVolume";
    manager->musicVolumeParamName = "MusicVolume";
    manager->Setup(true, true, true);
    std::unique_ptr<engine::AudioClip> musicClip, effectClip;
    engine::AudioSource* music =
        Constant(0.2f, engine::Assets::Get<engine::AudioMixerGroup>("sounds/mixer/Music"), musicClip);
    engine::AudioSource* effect =
        Constant(0.3f, engine::Assets::Get<engine::AudioMixerGroup>("sounds/mixer/SFX"), effectClip);

    auto output = Open("mix.raw");
    const int rate = output->sampleRate();
    manager->PlayMusic(music);
    effect->Play();
    Play(0.25);
    manager->SetSFXEnabled(false);
    Play(0.25);
    output.reset();

    const std::vector<float> samples = Samples("mix.raw");
    // The last 0.08 s, or 7680 floats at 48000 Hz. It is much shorter than the 0.25 s played after
    // muting, so the moment of the change falls before it.
    const std::size_t tail = static_cast<std::size_t>(0.08 * rate * 2);
    ASSERT_GT(samples.size(), 2 * tail) << "the device did not run";
    bool both = false;
    // The size check above keeps this subtraction from wrapping around. One sample at 0.2 + 0.3 =
    // 0.5 is enough, as it is not known at which sample the two sources start or the mute takes
    // hold.
    for (std::size_t i = 0; i < samples.size() - tail; ++i)
        both = both || std::fabs(samples[i] - 0.5f) < 1e-4f;
    EXPECT_TRUE(both) << "music and effect together";
    for (std::size_t i = samples.size() - tail; i < samples.size(); ++i) {
        // A fatal assertion stops at the first wrong sample instead of reporting thousands.
        ASSERT_NEAR(samples[i], 0.2f, 1e-4f) << "music alone, at sample " << i;
    }
    EXPECT_TRUE(effect->isPlaying());  // muted, not stopped
}

TEST(SdlAudioOutputTest, WithoutADeviceTheGameRunsSilentlyAfterOneLogLine) {
    testing_support::LogCapture log;
    EnvScope driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::World world;
    platform::SdlAudioOutput output(world);
    EXPECT_FALSE(output.Open());
    EXPECT_FALSE(output.isOpen());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    // rfind from position 0 tests for a prefix; the reason inside the brackets is left open.
    EXPECT_EQ(log.lines[0].message.rfind("No audio device (", 0), 0u);

    std::unique_ptr<engine::AudioClip> clip = engine::AudioClip::Create("Beep", 100, 1000);
    world.CreateGameObject("Ear")->AddComponent<engine::AudioListener>();
    auto* source = world.CreateGameObject("Source")->AddComponent<engine::AudioSource>();
    source->clip = clip.get();
    source->Play();
    // The clip has 100 samples at 1000 Hz, so it lasts 0.1 s. Five ticks of 0.02 s would just
    // reach its end; the sixth goes past it, to 0.12 s.
    for (int i = 0; i < 6; ++i) world.Tick(0.02f);
    EXPECT_FALSE(source->isPlaying());  // the sound still ends on time
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
