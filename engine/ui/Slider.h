#pragma once
// A value between minValue and maxValue set by pressing or dragging along the control. The fill
// rectangle stretches from the start edge to the value and the handle sits at the value: both are placed
// through their anchors inside their parents (the fill's anchors across the other axis span 0 to 1). A
// press or drag maps the pointer into the handle's parent rectangle (else the fill's parent, else the
// slider's own).
#include <cstdint>
#include <span>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventSystemHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider&) = default;

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.f;
    float maxValue = 1.f;
    /// Rounds the value to whole numbers.
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Clamps (and rounds with wholeNumbers); raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    /// The value as a fraction of the range.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("direction", direction);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v("value", value_);
    }

private:
    float ClampValue(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const Vector2& screenPoint);

    float value_ = 0.f;
};

std::span<const EnumName> EnumNames(Slider::Direction);

}  // namespace engine
