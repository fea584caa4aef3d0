#pragma once
// Places the character's hands on its weapons by inverse kinematics while `ikActive` (switched by the
// weapon handlers: on in the aiming pose, off while the weapon follows the arm).
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class HumanIk final : public engine::Behaviour {
public:
    bool ikActive = false;

    template <class V>
    void Fields(V& v) {
        v("ikActive", ikActive);
    }
};

}  // namespace Tolvane
