/*
 * Compares each incoming event id with its own and ignores the rest.
 */
#include "game/player/AnimSFX.h"

namespace Tolvane {

void AnimSFX::PlayAnimSFX(const std::string& eventId) {
    if (eventId == id) sfx.Play(transform());
}

}  // namespace Tolvane
