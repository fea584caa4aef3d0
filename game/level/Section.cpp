/*
 * Looks up the section's ground and locked end zones once in Setup and keeps references to them.
 * Clearing the section and toggling the ground work from those references, so before Setup both do
 * nothing.
 */
#include "game/level/Section.h"

#include "engine/scene/GameObject.h"
#include "game/level/GroundGenerator.h"
#include "game/level/WinZoneLocked.h"
#include "game/progression/ABFeatures.h"
#include "game/progression/FeatureFlags.h"

namespace Tolvane {

GroundGenerator* Section::Ground() const { return ground_.get(); }

std::int32_t Section::GetDifficulty() const {
    // With difficulty 3 and an override of 5, the result is 5 while the flag is on and 3 while it
    // is off.
    if (IsFeatureOn(ABFeatures::FEAT_DIFFERENT_DIFFICULTY) && abTestDifferentDifficulty != -1) {
        return abTestDifferentDifficulty;
    }
    return difficulty;
}

void Section::Setup(class CoreDef* /*def*/, bool isVisible) {
    ground_ = gameObject()->GetComponentInChildren<GroundGenerator>(true);
    // Emptied before the early return, so a section without ground keeps no zones from an earlier
    // set-up.
    winZoneLocked_.clear();
    GroundGenerator* ground = ground_.get();
    if (!ground) return;
    ground->Setup();
    std::vector<WinZoneLocked*> zones;
    ground->gameObject()->GetComponentsInChildren(zones, true);
    winZoneLocked_.assign(zones.begin(), zones.end());
    if (!isVisible) ground->SetVisible(false);
}

void Section::DidClearSection() {
    for (const auto& zone : winZoneLocked_) {
        if (WinZoneLocked* z = zone.get()) z->OnClearedSection();
    }
}

void Section::ToggleGround(bool enabled) {
    if (GroundGenerator* g = ground_.get()) g->SetVisible(enabled);
}

}  // namespace Tolvane
