#pragma once
// Sound output through SDL's default audio device: it plays the playing sources of a world as its
// AudioSystem hears them (mixer groups, 3D attenuation and pan from the listener; see AudioSystem).
// Each frame, after LateUpdate, the output takes the voices of the frame and hands them to the audio
// thread through a lock-free triple buffer; the audio thread resamples each clip at the source's pitch,
// ramps gains across a buffer to avoid clicks, sums the voices and limits the sum softly above 0.8.
// The audio thread keeps its own playback position for a voice once it has started, so playback stays
// smooth whatever the frame times; it neither allocates nor locks. The output keeps every clip buffer
// it has played until it closes, so no buffer is freed while the audio thread may read it.
// At most kMaxVoices voices play at once: the loudest.
// A machine without an audio device runs silently: Open logs one line and the output does nothing.
#include <memory>

#include "engine/scene/World.h"

namespace platform {

class SdlAudioOutput final : public engine::WorldSystem {
public:
    static constexpr int kMaxVoices = 48;

    /// A system of `world` until destroyed (which must come before the world's end); silent until Open
    /// succeeds.
    explicit SdlAudioOutput(engine::World& world);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    /// Opens the default device (32-bit float stereo) and starts it; false, with one log line, when
    /// there is none.
    bool Open();
    bool isOpen() const;
    /// Frames per second of the open device; 0 when closed.
    int sampleRate() const;

    void Render() override;

private:
    struct Impl;
    engine::World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
