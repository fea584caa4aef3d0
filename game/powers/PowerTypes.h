#pragma once

namespace Tolvane {

/// Registers the powers' types (pickups, coins, buffs, pets, weapon boxes).
void RegisterPowerTypes();

}  // namespace Tolvane
