#pragma once
// The game's saved-record component: the toolkit controller over SavedData. A new record is a plain
// SavedData (nothing is added to it), so a first run starts with no coins, at player level 0, with
// vibration on, sound off and the joystick hidden.
#include "game/progression/SavedData.h"
#include "toolkit/persistence/SavedDataController.h"

namespace Tolvane {

class SavedDataController final : public Pelk::Toolkit::SavedDataController<Tolvane::SavedData> {};

}  // namespace Tolvane
