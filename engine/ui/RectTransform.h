#pragma once
// Rectangle of a UI element inside its parent's rectangle: anchors (fractions of the parent's rectangle),
// a pivot (fraction of its own), a size delta and an anchored position, as UI designers know them.
//
// The object's Transform stays the one source of position: its local position is the pivot's position
// relative to the parent's pivot, in canvas units (under a screen-space Canvas, world positions are screen
// pixels). RectTransform is a component beside the Transform rather than a kind of Transform: writing the
// anchored position moves the Transform at once, and a local position written through the Transform is
// read back as the matching anchored position (against the parent's rectangle at the last layout; after
// a change of parent, against the new parent's, so SetParent keeps what the Transform keeps). When the
// parent's rectangle changes (screen size, anchors, size), the next layout (every UI ray cast and draw-list
// gather) keeps each anchored position and moves the Transforms. A copy (Instantiate) keeps the anchored
// position under its new parent.
//
//   anchor reference = parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot)
//   local position   = anchor reference + anchoredPosition
//   size             = parent.size * (anchorMax - anchorMin) + sizeDelta
//   rect             = (-pivot * size, size), relative to the pivot
// A parent without a RectTransform has an empty rectangle at its origin.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform final : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    const Vector2& anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& a);
    const Vector2& anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& a);
    const Vector2& pivot() const { return pivot_; }
    void SetPivot(const Vector2& p);
    const Vector2& sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& s);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& p);
    /// Lower-left corner relative to the lower-left anchor; writing it keeps the upper-right corner.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    /// Upper-right corner relative to the upper-right anchor; writing it keeps the lower-left corner.
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);
    /// Makes the size along `axis` equal to `size` under the current anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The rectangle in the element's own space (origin at the pivot), from the parent's current rectangle.
    Rect rect() const;
    /// Corners in world space (screen pixels under a screen-space canvas): bottom-left, top-left,
    /// top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin_);
        v("anchorMax", anchorMax_);
        v("pivot", pivot_);
        v("sizeDelta", sizeDelta_);
        v("anchoredPosition", anchoredPosition_);
    }

private:
    friend class UISystem;

    /// The parent's rectangle in the parent's space.
    Rect ParentRect() const;
    Rect RectIn(const Rect& parentRect) const;
    /// Takes in a local position written through the Transform since the last sync, or a new parent;
    /// `parentRect` is the parent's rectangle when the caller has it.
    void Absorb(const Rect* parentRect = nullptr);
    Vector2 AnchorReference(const Rect& parentRect) const;
    std::int64_t ParentId() const;
    /// Places the Transform for `parentRect` at the stored anchored position.
    void Sync(const Rect& parentRect);
    void Resync();

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.f};
    Vector2 anchoredPosition_{0.f};
    /// Anchor reference of the last sync and the local position it wrote.
    Vector2 anchorRef_{0.f};
    Vector2 written_{0.f};
    /// Instance id of the parent at the last sync (0 for none; -1 before the first).
    std::int64_t parentId_ = -1;
    bool synced_ = false;
    /// Set on a root canvas's rectangle: the canvas places it.
    bool drivenByCanvas_ = false;
};

}  // namespace engine
