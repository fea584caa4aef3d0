#pragma once
// Base of everything a Canvas draws and a pointer ray cast can hit (Image, Text, and touch areas that
// draw nothing). A graphic needs a RectTransform on its object; one graphic per object is drawn. Disabled
// graphics are neither drawn nor hit; a graphic with raycastTarget false is drawn but never hit.
#include "engine/core/BasesOf.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;
struct UIDrawItem;

class Graphic : public Component {
public:
    using Bases = BasesOf<Graphic, Component>;

    Graphic() = default;
    Graphic(const Graphic&) = default;

    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    /// Completes `item` (geometry and final colour already set) with what to draw; `pixelScale` is screen
    /// pixels per canvas unit along the element's x axis. False draws nothing (touch areas).
    virtual bool FillDrawItem(UIDrawItem& item, float pixelScale) const = 0;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }
};

}  // namespace engine
