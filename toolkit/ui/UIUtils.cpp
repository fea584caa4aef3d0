/*
 * Decides whether the interface claims a screen point, by ray casting it and searching the hits
 * for a button or a blocker. The hit list is shared by all calls, so they must not overlap across
 * threads.
 */
#include "toolkit/ui/UIUtils.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"
#include "toolkit/ui/UIInputBlocker.h"

namespace Pelk::Toolkit {

bool UIUtils::IsInputBlocked(const engine::Vector2& inputPos) {
    engine::World* world = engine::World::Current();
    engine::UISystem* ui = world ? world->FindSystem<engine::UISystem>() : nullptr;
    if (!ui) return false;
    // Kept between calls so that a touch-down allocates nothing once the list has grown.
    static std::vector<engine::UIRaycastResult> hits;
    ui->RaycastAll(inputPos, hits);
    for (const engine::UIRaycastResult& hit : hits) {
        const engine::GameObject* go = hit.gameObject;
        // Plain graphics do not block; the search goes on behind them.
        if (go && (go->GetComponent<engine::Button>() || go->GetComponent<UIInputBlocker>())) return true;
    }
    return false;
}

}  // namespace Pelk::Toolkit
