#pragma once

namespace Tolvane {

/// Registers the level's types (ground, sections, ambiance, end zones and their rewards, the helicopter).
void RegisterLevelTypes();

}  // namespace Tolvane
