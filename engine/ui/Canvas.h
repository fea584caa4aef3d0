#pragma once
// Root of a screen-space UI: its rectangle covers the screen, and its descendants with a RectTransform
// are laid out inside it and drawn over the 3D view (UIDrawList). The canvas scales with the screen like
// a canvas scaler set to "scale with screen size" in "match width or height" mode: a screen of the
// reference resolution shows the canvas at scale 1; otherwise
//   scale = 2 ^ lerp(log2(screen.x / reference.x), log2(screen.y / reference.y), matchWidthOrHeight)
// so matchWidthOrHeight 0 keeps the canvas width equal to the reference width, 1 keeps its height. The
// canvas rectangle is screen / scale canvas units; its Transform is placed at the screen centre with that
// scale, so world positions under it are screen pixels.
// The scaler's settings live on the Canvas itself; only screen-space overlay canvases exist. A Canvas
// below another enabled Canvas is laid out and drawn as part of the outer one (its sortingOrder unused).
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas final : public Component {
public:
    Canvas() = default;
    Canvas(const Canvas&) = default;

    Vector2 referenceResolution{1080.f, 1920.f};
    /// 0 matches the width, 1 the height, values between blend them.
    float matchWidthOrHeight = 0.f;
    /// Root canvases draw in increasing order; equal orders in the order the canvases were enabled.
    std::int32_t sortingOrder = 0;

    /// Canvas units to screen pixels, from the last layout.
    float scaleFactor() const { return scaleFactor_; }
    /// True when no enabled Canvas encloses this one.
    bool isRootCanvas() const;

    static float ScaleFor(const Vector2& screen, const Vector2& reference, float matchWidthOrHeight);

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortingOrder", sortingOrder);
    }

private:
    friend class UISystem;
    float scaleFactor_ = 1.f;
};

}  // namespace engine
