#pragma once
// Deactivates its own object before its first frame: authoring aids (markers, previews) stay visible in
// the templates and are gone in play.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Pelk::Toolkit {

class DisableOnStart final : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    void Start() override { gameObject()->SetActive(false); }
};

}  // namespace Pelk::Toolkit
