#pragma once
// Billboarding: after every frame's updates its object takes the main camera's rotation, so a flat
// sprite or label faces the view. It turns after the updates so that it follows a camera that moved in
// them.
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {

class FacingCamera final : public engine::Behaviour {
public:
    template <class V>
    void Fields(V&) {}

    void LateUpdate() override;
};

}  // namespace Pelk::Toolkit
