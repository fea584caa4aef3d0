#pragma once
// A picture: a sprite (or a solid rectangle without one) tinted by the graphic's colour, simple, sliced
// or filled. Filled images draw the part given by fillMethod, fillOrigin, fillAmount and fillClockwise
// (gauges, radial timers). preserveAspect fits a simple or filled sprite inside the rectangle at the
// sprite's aspect, centred.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image final : public Graphic {
public:
    Image() = default;
    Image(const Image&) = default;

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    /// Clamped to [0, 1] when drawn.
    float fillAmount = 1.f;
    bool fillClockwise = true;
    std::int32_t fillOrigin = 0;
    bool preserveAspect = false;

    /// Gives the element the sprite's pixel size.
    void SetNativeSize();

    bool FillDrawItem(UIDrawItem& item, float pixelScale) const override;

    template <class V>
    void Fields(V& v) {
        Graphic::Fields(v);
        v("sprite", sprite);
        v("type", type);
        v("fillMethod", fillMethod);
        v("fillAmount", fillAmount);
        v("fillClockwise", fillClockwise);
        v("fillOrigin", fillOrigin);
        v("preserveAspect", preserveAspect);
    }
};

}  // namespace engine
