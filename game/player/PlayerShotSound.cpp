/*
 * Polls the held weapons' last shot times each frame, instead of listening for shots, and starts,
 * modulates or winds down one audio source from the result.
 */
#include "game/player/PlayerShotSound.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponHandler.h"
#include "game/player/WeaponMultiHandler.h"

namespace Tolvane {

float PlayerShotSound::LatestShotTime() const {
    // With no weapon held, this value makes the shot's age in Update enormous, so the sound counts
    // as stopped.
    float latest = -FLT_MAX;
    const Player* p = player.get();
    const WeaponMultiHandler* weapons = p ? p->weaponMultiHandler.get() : nullptr;
    if (!weapons) return latest;
    for (const auto& handler : weapons->weaponHandlers) {
        const Weapon* held = handler ? handler->weapon.get() : nullptr;
        if (held) latest = std::max(latest, held->LastShotTime);
    }
    return latest;
}

void PlayerShotSound::Update() {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    if (engine::Time::time() - LatestShotTime() < stopDelay) {
        if (!source->isPlaying()) {
            source->Play();
        } else {
            // At 0.5 per second, crossing from 0.9 to 1.1 takes 0.4 seconds.
            source->pitch += pitchDir * pitchSpeed * engine::Time::deltaTime();
            if (source->pitch > pitchMax || source->pitch < pitchMin) {
                pitchDir = -pitchDir;
                source->pitch = engine::Random::Range(pitchMin, pitchMax);
            }
        }
        // Set again every active frame because the other branch clears it: a shot fired during the
        // last pass resumes looping without a restart.
        source->loop = true;
    } else if (source->isPlaying()) {
        source->loop = false;
    }
}

}  // namespace Tolvane
