/*
 * Turns pointer positions into a value and the value into anchors. Pointer input passes through
 * the normalized setter to SetValue, which notifies listeners after the visuals are updated.
 * Changes by the silent setter and enabling the control refresh the visuals without an event.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

std::span<const EnumName> EnumNames(Slider::Direction) {
    static constexpr EnumName names[] = {
        {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}};
    return names;
}

float Slider::ClampValue(float v) const {
    // Ordering the bounds here lets minValue exceed maxValue, giving a range that runs backwards.
    v = Mathf::Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float clamped = ClampValue(v);
    // Compares after clamping and rounding, so dragging within one whole-number step raises no
    // repeated events.
    if (clamped == value_) return;
    SetValueWithoutNotify(clamped);
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = ClampValue(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value_); }

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)));
}

// Field loading writes value_ directly, so the anchors are brought into line with it here.
void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(const PointerEventData& eventData) { SetFromPointer(eventData.position); }

void Slider::OnDrag(const PointerEventData& eventData) { SetFromPointer(eventData.position); }

void Slider::UpdateVisuals() {
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo(0.f), hi(1.f);
        // At n = 0.3 the fill spans 0 to 0.3 along the axis, or 0.7 to 1 when reversed.
        if (reversed) {
            lo[axis] = 1.f - n;
        } else {
            hi[axis] = n;
        }
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        // Starts from the current anchors so that the handle's placement across the slider is
        // preserved.
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[axis] = hi[axis] = reversed ? 1.f - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::SetFromPointer(const Vector2& screenPoint) {
    if (!IsInteractable()) return;
    const RectTransform* area = nullptr;
    // The handle comes first, so its parent wins when both have one. Measuring in a parent matters
    // because the fill and handle themselves move with the value.
    for (const RectTransform* part : {handleRect.get(), fillRect.get()}) {
        const GameObject* parent = part ? part->gameObject()->parent() : nullptr;
        if (!area && parent) area = parent->GetComponent<RectTransform>();
    }
    if (!area) area = GetComponent<RectTransform>();
    Vector2 local;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, screenPoint, local)) return;
    const int axis = direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const Rect r = area->rect();
    const float size = axis == 0 ? r.width : r.height;
    if (size <= 0.f) return;
    // In an area 200 wide with a centred pivot, min is -100, so local x 50 gives 0.75, or 0.25
    // after reversal. Points beyond the ends clamp to them.
    const float n = Mathf::Clamp01((local[axis] - r.min()[axis]) / size);
    const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    SetNormalizedValue(reversed ? 1.f - n : n);
}

}  // namespace engine
