#pragma once

namespace Pelk::Toolkit {

/// Registers the toolkit's component and definition types with the engine's type registry.
void RegisterToolkitTypes();

}  // namespace Pelk::Toolkit
