#pragma once
// The loadout of a fresh player, until the saved record provides one: the first skin of the meta
// definition, its first weapon as the base weapon, and the other weapons whose unlock level is reached.
#include <cstdint>

namespace Tolvane {
class CoreController;
class MetaDef;
}  // namespace Tolvane

namespace app {

void ApplyDefaultLoadout(Tolvane::CoreController& core, const Tolvane::MetaDef& meta, std::int64_t levelIdx);

}  // namespace app
