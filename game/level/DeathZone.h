#pragma once
// Marks scenery where the character dies on contact.
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class DeathZone final : public CoreBehaviour {};

}  // namespace Tolvane
