/*
 * Walks from the control's own object towards the root, stopping at the first enabled group that
 * forbids interaction.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        const auto* group = o->GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        if (!group->interactable) return false;
        // Tested after the group's own flag, so a group that ignores its parents can still block
        // the control itself.
        if (group->ignoreParentGroups) break;
    }
    return true;
}

}  // namespace engine
