#pragma once
// Settings shared by a UI subtree: an alpha multiplied into every graphic below, whether its selectables
// can be used, and whether its graphics are hit by pointer ray casts. Groups nest: alphas multiply and a
// false flag wins, up to the first group that ignores its parent groups. A disabled group has no effect.
// An invisible group (alpha 0) still blocks ray casts unless blocksRaycasts is false.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    template <class V>
    void Fields(V& v) {
        v("alpha", alpha);
        v("interactable", interactable);
        v("blocksRaycasts", blocksRaycasts);
        v("ignoreParentGroups", ignoreParentGroups);
    }
};

}  // namespace engine
