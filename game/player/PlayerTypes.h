#pragma once

namespace Tolvane {

/// Registers the character's types (body, input, weapons, aiming, projectiles, camera, presentation, special
/// attack, scenery movers).
void RegisterPlayerTypes();

}  // namespace Tolvane
