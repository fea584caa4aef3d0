#pragma once
// Where the world is heard from: 3D sources are attenuated by their distance to the listener and panned
// by its right-hand side. The listener heard is the one enabled last among those still enabled; with
// none enabled nothing is heard (sources keep playing silently).
#include "engine/scene/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
