#pragma once
// The sound state of one World, made on first use by World::GetSystem<AudioSystem>(): the playing
// sources and the enabled listeners. At the start of every frame it advances each playing source by the
// unscaled frame time times its pitch and ends the sources that reach the end of a clip they do not
// loop. This runs with or without an audio output (headless runs are silent but keep the same state); an
// output reads what to play through GatherVoices.
#include <cstddef>
#include <vector>

#include "engine/audio/AudioVoice.h"
#include "engine/scene/World.h"

namespace engine {

class AudioListener;
class AudioSource;

class AudioSystem final : public WorldSystem {
public:
    AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void BeginFrame() override;

    /// The listener heard, or null.
    AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }
    std::size_t playingCount() const { return playing_.size(); }

    /// Replaces `out` with the playing sources as heard from the listener, in the order they started;
    /// empty without a listener.
    void GatherVoices(std::vector<AudioVoice>& out) const;

    /// Linear gains (left, right) of `source` heard from `listener`: its volume, mute and mixer groups,
    /// distance attenuation and pan.
    static void Gains(const AudioSource& source, const AudioListener& listener, float& left, float& right);

private:
    friend class AudioSource;
    friend class AudioListener;

    void Start(AudioSource& source);
    void Stop(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    std::vector<AudioSource*> playing_;
    std::vector<AudioListener*> listeners_;
};

}  // namespace engine
