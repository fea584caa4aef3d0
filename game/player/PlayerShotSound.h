#pragma once
// The character's firing sound: a looping source that plays while any held weapon has fired within the
// last `stopDelay` seconds. While it plays its pitch wanders by `pitchSpeed` per second in the direction
// `pitchDir`; once past either end of [pitchMin, pitchMax] the direction flips and the pitch jumps to a
// random value inside the range. When the shots stop the source stops looping, so the current pass plays
// out and ends; a new shot starts it again.
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "game/player/Player.h"

namespace Tolvane {

class PlayerShotSound final : public engine::Behaviour {
public:
    engine::Ref<Player> player;
    float stopDelay = 0.2f;
    float pitchMin = 0.9f;
    float pitchMax = 1.1f;
    /// Pitch units per second.
    float pitchSpeed = 0.5f;
    engine::Ref<engine::AudioSource> audioSource;
    /// +1 or -1.
    float pitchDir = 1.f;

    template <class V>
    void Fields(V& v) {
        v("player", player);
        v("stopDelay", stopDelay, engine::Range::AtLeast(0));
        v("pitchMin", pitchMin, engine::Range{0, 3});
        v("pitchMax", pitchMax, engine::Range{0, 3});
        v("pitchSpeed", pitchSpeed, engine::Range::AtLeast(0));
        v("audioSource", audioSource);
        v("pitchDir", pitchDir);
    }

    /// Game time of the latest shot of the weapons held now; the lowest float when none is held.
    float LatestShotTime() const;
    void Update() override;
};

}  // namespace Tolvane
