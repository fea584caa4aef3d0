/*
 * Enters ten level component classes in the engine's type registry, one call per class and in
 * alphabetical order. No call uses the result of another, and the function keeps no state of its
 * own.
 */
#include "game/level/LevelTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/core/CoreGame.h"
#include "game/level/AmbianceController.h"
#include "game/level/DeathZone.h"
#include "game/level/EndGameReward.h"
#include "game/level/FinalCopter.h"
#include "game/level/GroundGenerator.h"
#include "game/level/GroundTemplate.h"
#include "game/level/Section.h"
#include "game/level/TutorialHandler.h"
#include "game/level/WinZone.h"
#include "game/level/WinZoneLocked.h"

namespace Tolvane {

void RegisterLevelTypes() {
    using engine::TypeRegistry;
    // The template argument picks the class and the string is the name it is registered under. The
    // two are separate, so renaming a class leaves its registered name unchanged until the string
    // is edited too.
    TypeRegistry::Register<AmbianceController>("AmbianceController");
    TypeRegistry::Register<DeathZone>("DeathZone");
    TypeRegistry::Register<EndGameReward>("EndGameReward");
    TypeRegistry::Register<FinalCopter>("FinalCopter");
    TypeRegistry::Register<GroundGenerator>("GroundGenerator");
    TypeRegistry::Register<GroundTemplate>("GroundTemplate");
    TypeRegistry::Register<Section>("Section");
    TypeRegistry::Register<TutorialHandler>("TutorialHandler");
    TypeRegistry::Register<WinZone>("WinZone");
    TypeRegistry::Register<WinZoneLocked>("WinZoneLocked");
}

}  // namespace Tolvane
