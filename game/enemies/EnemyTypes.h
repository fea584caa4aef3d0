#pragma once

namespace Tolvane {

/// Registers the enemies' types (movement, registry, behaviours, damage, spawners, status effects).
void RegisterEnemyTypes();

}  // namespace Tolvane
