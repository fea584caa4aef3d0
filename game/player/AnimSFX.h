#pragma once
// A sound that animation clips play by name: the event "PlayAnimSFX" with a string parameter reaches
// every AnimSFX on the animator's object, and the one whose `id` equals it (exactly, case included) plays
// `sfx` at its object.
#include <string>

#include "engine/scene/Behaviour.h"
#include "toolkit/audio/SFX.h"

namespace Tolvane {

class AnimSFX final : public engine::Behaviour {
public:
    Pelk::Toolkit::SFX sfx;
    std::string id;

    template <class V>
    void Fields(V& v) {
        v("sfx", sfx);
        v("id", id);
    }

    void PlayAnimSFX(const std::string& eventId);
};

}  // namespace Tolvane
