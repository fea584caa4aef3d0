/*
 * Opens an SDL audio output for a world and gives the caller ownership.
 */
#include "app/SoundOutput.h"

#include "platform/SdlAudioOutput.h"

namespace app {

std::unique_ptr<engine::WorldSystem> StartSoundOutput(engine::World& world) {
    auto output = std::make_unique<platform::SdlAudioOutput>(world);
    output->Open();
    return output;
}

}  // namespace app
