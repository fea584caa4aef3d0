#pragma once
// Marks an interface object that swallows touches although it is not a button: a touch that begins on it
// never reaches the gameplay input.
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {

class UIInputBlocker final : public engine::Behaviour {};

}  // namespace Pelk::Toolkit
