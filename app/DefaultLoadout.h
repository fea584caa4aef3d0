#pragma once
// The loadout a level is printed with (--print-level), whatever the saved record holds: the first skin of
// the meta definition, its first weapon as the base weapon, and the other weapons whose unlock level is
// reached by the printed level, which is what weapon boxes are drawn from.
#include <cstdint>

namespace Tolvane {
class CoreController;
class MetaDef;
}  // namespace Tolvane

namespace app {

void ApplyDefaultLoadout(Tolvane::CoreController& core, const Tolvane::MetaDef& meta, std::int64_t levelIdx);

}  // namespace app
