#pragma once
// The character's physical body. Every physics step it reaches the requested velocity in one step by a
// velocity change (so it still collides), or stops when none is requested, and it is pinned to the play
// plane at height 0.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace Tolvane {

class BodyCharacterController final : public engine::Behaviour {
public:
    engine::Ref<engine::Rigidbody> body;
    /// The velocity to reach, world units per second.
    engine::Vector3 requestVelocity{0.f};

    template <class V>
    void Fields(V& v) {
        v("body", body);
    }

    /// On: enabled, dynamic body, continuous-dynamic collisions. Off: disabled, kinematic body,
    /// continuous-speculative collisions.
    void SetActive(bool active);
    void SetVelocity(const engine::Vector3& velocity) { requestVelocity = velocity; }

    void FixedUpdate() override;
};

}  // namespace Tolvane
