#pragma once
// One playing source as an audio output hears it this frame: which samples, from where, how fast and
// how loud on each side. Gains already hold the source's volume, its mixer groups, the distance to the
// listener and the stereo pan.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioVoice {
    /// Changes with every Play of a source, so an output can tell a restart from a sound going on.
    std::uint64_t id = 0;
    AudioClip::SampleBuffer samples;
    int sampleRate = 0;
    /// Seconds into the clip at the start of this frame.
    double position = 0.0;
    float pitch = 1.f;
    bool loop = false;
    float gainLeft = 0.f;
    float gainRight = 0.f;
};

}  // namespace engine
