#pragma once
// A weapon held by a hand of the character.
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class Weapon : public CoreBehaviour {
public:
    /// Shots per shot interval multiplier (the debug menu changes it).
    float fireRate = 1.f;
};

}  // namespace Tolvane
