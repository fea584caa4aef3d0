#pragma once

namespace Tolvane {

/// Registers the progression's types (item definitions, settings, the saved record's controller, the cohort
/// provider).
void RegisterProgressionTypes();

}  // namespace Tolvane
