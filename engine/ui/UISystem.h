#pragma once
// The UI of one World: the enabled canvases, the screen size, the layout pass and the pointer ray cast.
// Canvases register themselves when enabled. Layout() places every root canvas for the screen, brings
// every RectTransform below it up to date (anchored positions kept, Transforms moved) and lists the
// enabled graphics of active objects in draw order (see UIDrawList.h); the draw-list gather and every ray
// cast run it, so they always see the current tree. Nothing is allocated once the lists have grown.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/scene/World.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

/// One laid-out graphic: its corners in screen pixels (bottom-left, top-left, top-right, bottom-right)
/// and what its enclosing canvas groups make of it.
struct UINode {
    Graphic* graphic = nullptr;
    Vector2 corners[4];
    float alpha = 1.f;
    /// Screen pixels per canvas unit along the element's x axis.
    float pixelScale = 1.f;
    bool blocksRaycasts = true;
    std::int32_t sortingOrder = 0;
};

struct UIRaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    std::int32_t sortingOrder = 0;
    /// Position in draw order; higher is drawn later (nearer the viewer).
    std::int32_t depth = 0;
};

class UISystem final : public WorldSystem {
public:
    /// The screen the UI is laid out for, in pixels; (0, 0) until known, and then each canvas uses its
    /// reference resolution.
    Vector2 screenSize() const { return screen_; }
    void SetScreenSize(const Vector2& size) { screen_ = size; }

    const std::vector<UINode>& Layout();
    /// Graphics under `screenPoint` (pixels, origin bottom-left, y up) that take ray casts, nearest first:
    /// reverse draw order, so a later canvas or a later sibling comes before what it covers. Graphics
    /// with raycastTarget false or under a CanvasGroup that does not block ray casts are left out;
    /// transparent ones are not. Replaces `out`.
    void RaycastAll(const Vector2& screenPoint, std::vector<UIRaycastResult>& out);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    /// Gives a root canvas its scale, size and place for the current screen.
    void PlaceCanvas(Canvas& canvas);

private:
    struct Inherited {
        float alpha;
        bool blocksRaycasts;
        std::int32_t sortingOrder;
    };
    void Visit(GameObject& go, const Rect& parentRect, const glm::mat4& parentWorld, Inherited inherited,
               bool isRoot, const glm::mat4& rootWorld);

    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> roots_;
    std::vector<UINode> nodes_;
    Vector2 screen_{0.f};
};

/// True when the screen point lies inside the quad (corners in the order of UINode::corners).
bool QuadContains(const Vector2 corners[4], const Vector2& point);

}  // namespace engine
