#include "game/player/SpecialAttackHandler.h"

#include "game/progression/SpecialAttackDef.h"

namespace Tolvane {

void SpecialAttackHandler::OnKill(AI* /*ai*/) {}

void SpecialAttackHandler::Attack(float ratio) { onSpecialAttack.Invoke(ratio); }

}  // namespace Tolvane
