/*
 * Starts and stops one source's playback, keeping its position, id and playing flag in `playback_`
 * and leaving the world's AudioSystem to move the position forward each frame.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

std::uint64_t g_nextPlayId = 1;

}  // namespace

std::span<const EnumName> EnumNames(AudioRolloffMode) {
    static constexpr EnumName names[] = {{"Logarithmic", 0}, {"Linear", 1}};
    return names;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source", this);
        return;
    }
    World* world = gameObject()->world();
    if (!clip || clip->samples() == 0 || !world) {
        Stop();
        return;
    }
    playback_.time = 0.0;
    playback_.id = g_nextPlayId++;
    // A source already playing is still in the system's list, so a restart just rewinds it; a
    // second Start would advance it twice a frame.
    if (!playback_.playing) world->GetSystem<AudioSystem>().Start(*this);
}

void AudioSource::Stop() {
    if (playback_.playing && playback_.system) playback_.system->Stop(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
