/*
 * Keeps an element's anchored position and its Transform's local position in step. Setters first
 * take in any position written through the Transform, then change their field, then write the
 * Transform again. The last anchor reference, written position and parent id form the baseline by
 * which outside moves are recognised.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"

namespace engine {

// Reads the position through the getter, so a move made through the source's Transform is carried
// over. The copy starts unsynced with no parent id, which makes the stored position count until
// its first sync.
RectTransform::RectTransform(const RectTransform& other)
    : Component(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition()),
      anchorRef_(other.anchorRef_),
      written_(other.written_),
      synced_(false) {}

Vector2 RectTransform::anchoredPosition() const {
    if (!synced_) return anchoredPosition_;
    const Vector3& local = gameObject()->transform().localPosition();
    const Vector2 xy{local.x, local.y};
    if (ParentId() != parentId_) return xy - AnchorReference(ParentRect());
    // An untouched Transform returns the stored value itself, avoiding the rounding of adding and
    // subtracting the reference.
    return xy == written_ ? anchoredPosition_ : xy - anchorRef_;
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
    // No Absorb is needed here, since the new value replaces whatever position was pending.
    anchoredPosition_ = p;
    Resync();
}

void RectTransform::SetAnchorMin(const Vector2& a) {
    // Must come before the anchor changes: Resync overwrites the local position, so a move not yet
    // absorbed would be lost.
    Absorb();
    anchorMin_ = a;
    Resync();
}

void RectTransform::SetAnchorMax(const Vector2& a) {
    Absorb();
    anchorMax_ = a;
    Resync();
}

void RectTransform::SetPivot(const Vector2& p) {
    Absorb();
    pivot_ = p;
    Resync();
}

void RectTransform::SetSizeDelta(const Vector2& s) {
    Absorb();
    sizeDelta_ = s;
    Resync();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.f) - pivot_); }

void RectTransform::SetOffsetMin(const Vector2& v) {
    Absorb();
    // With size delta 100, pivot 0.5 and position 0, the lower offset is -50. Writing -30 gives
    // offset 20, size delta 80 and position 10, and the upper offset stays at 50.
    const Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    SetAnchoredPosition(anchoredPosition_ + offset * (Vector2(1.f) - pivot_));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    Absorb();
    const Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    SetAnchoredPosition(anchoredPosition_ + offset * pivot_);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Absorb();
    const Vector2 parentSize = ParentRect().size();
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // For a parent 400 wide and anchors 0.25 to 0.75, a size of 300 stores a delta of 100.
    sizeDelta_[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    Resync();
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vector2 size = parentRect.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    const Transform& t = gameObject()->transform();
    corners[0] = t.TransformPoint({r.xMin(), r.yMin(), 0.f});
    corners[1] = t.TransformPoint({r.xMin(), r.yMax(), 0.f});
    corners[2] = t.TransformPoint({r.xMax(), r.yMax(), 0.f});
    corners[3] = t.TransformPoint({r.xMax(), r.yMin(), 0.f});
}

Rect RectTransform::ParentRect() const {
    const GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    const RectTransform* p = parent ? parent->GetComponent<RectTransform>() : nullptr;
    // Calls rect(), which asks for its own parent's rectangle in turn, so each query climbs the
    // chain of RectTransforms and nothing is cached.
    return p ? p->rect() : Rect{};
}

std::int64_t RectTransform::ParentId() const {
    const GameObject* parent = gameObject()->parent();
    return parent ? parent->GetInstanceID() : 0;
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    return parentRect.min() + parentRect.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Absorb(const Rect* parentRect) {
    if (!synced_ || !gameObject()) return;
    const Vector3& local = gameObject()->transform().localPosition();
    const Vector2 xy{local.x, local.y};
    const std::int64_t parent = ParentId();
    // A new parent needs a fresh reference even if the local position is unchanged; under the same
    // parent the reference of the last sync still applies.
    if (parent != parentId_) {
        anchorRef_ = AnchorReference(parentRect ? *parentRect : ParentRect());
        parentId_ = parent;
        anchoredPosition_ = xy - anchorRef_;
        written_ = xy;
    } else if (xy != written_) {
        anchoredPosition_ = xy - anchorRef_;
        written_ = xy;
    }
}

void RectTransform::Resync() {
    // A canvas-driven rectangle is left alone, so its setters only store values.
    if (gameObject() && !drivenByCanvas_) Sync(ParentRect());
}

void RectTransform::Sync(const Rect& parentRect) {
    const Vector2 ref = AnchorReference(parentRect);
    Transform& t = gameObject()->transform();
    Vector3 local = t.localPosition();
    const Vector2 xy = ref + anchoredPosition_;
    // The Transform is written only when x or y differs, and its z is kept.
    if (local.x != xy.x || local.y != xy.y) {
        local.x = xy.x;
        local.y = xy.y;
        t.SetLocalPosition(local);
    }
    anchorRef_ = ref;
    written_ = xy;
    parentId_ = ParentId();
    synced_ = true;
}

}  // namespace engine
