/*
 * Prepares a level the way a played one is prepared, then reads the outcome back from the core
 * controller as text. The level is warmed up but never started.
 */
#include "app/LevelPrinter.h"

#include <fmt/format.h>

#include "app/DefaultLoadout.h"
#include "engine/data/Assets.h"
#include "engine/scene/GameObject.h"
#include "game/core/CoreDef.h"
#include "game/core/MetaDef.h"
#include "game/flow/CoreController.h"
#include "game/level/LevelGenerator.h"
#include "game/level/Section.h"

namespace app {

bool DescribeLevel(engine::GameObject& scene, std::int64_t levelIdx, std::string& lines, std::string& error) {
    auto* core = scene.GetComponentInChildren<Tolvane::CoreController>();
    // The definition is checked here because the boss test below dereferences it.
    if (!core || !core->def) {
        error = "the scene has no core controller with a core definition";
        return false;
    }
    const auto* meta = engine::Assets::Get<Tolvane::MetaDef>("defs/MetaDef");
    if (!meta) {
        error = "the content has no defs/MetaDef";
        return false;
    }
    // The loadout goes in before the warm-up, which places the weapon boxes drawn from it.
    ApplyDefaultLoadout(*core, *meta, levelIdx);
    core->Warmup(levelIdx, nullptr);
    // Cleared only after the checks, so a failed call leaves the caller's text as it was.
    lines.clear();
    for (const auto& section : core->CurrentLevelTemplates()) {
        // An empty entry still gets its line, so line positions match section positions.
        lines += (section ? section->gameObject()->name : std::string("(none)")) + "\n";
    }
    lines +=
        fmt::format("boss={}\n", Tolvane::LevelGenerator::IsLevelBoss(*core->def, levelIdx) ? "yes" : "no");
    lines += fmt::format("weapon_boxes={}\n", core->GetWeaponBoxes().size());
    return true;
}

}  // namespace app
