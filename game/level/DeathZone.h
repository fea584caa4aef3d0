#pragma once
// Marks scenery where the character dies on contact.
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class DeathZone final : public CoreBehaviour {};

}  // namespace Tolvane
