/*
 * Fills in draw items for images: the sprite, fill settings and scaled border are copied over, and
 * the quad's corners are then reshaped when the sprite's aspect must be kept. Corners arrive
 * already placed, so the reshaping works on them directly and also suits rotated quads.
 */
#include "engine/ui/Image.h"

#include <glm/geometric.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

namespace engine {
namespace {

/// Shrinks the quad to the sprite's aspect along one axis, keeping the pivot's place.
void PreserveAspect(UIDrawItem& item, float spriteAspect, const Vector2& pivot) {
    const Vector2 origin = item.corners[0];
    const Vector2 ex = item.corners[3] - origin;
    const Vector2 ey = item.corners[1] - origin;
    const float w = glm::length(ex), h = glm::length(ey);
    if (w <= 0.f || h <= 0.f) return;
    float fx = 1.f, fy = 1.f;
    // A quad wider than the sprite's aspect loses width, otherwise height. A 200 by 100 quad with
    // a square sprite gives fx = 0.5, and a pivot of 0.5 moves the left edge in by 50.
    if (w / h > spriteAspect) {
        fx = h * spriteAspect / w;
    } else {
        fy = w / spriteAspect / h;
    }
    const Vector2 bl = origin + ex * ((1.f - fx) * pivot.x) + ey * ((1.f - fy) * pivot.y);
    item.corners[0] = bl;
    item.corners[1] = bl + ey * fy;
    item.corners[2] = bl + ex * fx + ey * fy;
    item.corners[3] = bl + ex * fx;
}

}  // namespace

void Image::SetNativeSize() {
    const Sprite* s = sprite.get();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    // With both anchors equal the parent's size adds nothing, so the size delta set next is the
    // element's whole size.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(s->width), static_cast<float>(s->height)});
}

bool Image::FillDrawItem(UIDrawItem& item, float pixelScale) const {
    const Sprite* s = sprite.get();
    item.kind = UIDrawKind::Image;
    item.sprite = s;
    item.imageType = type;
    item.fillMethod = fillMethod;
    item.fillOrigin = fillOrigin;
    item.fillAmount = Mathf::Clamp01(fillAmount);
    item.fillClockwise = fillClockwise;
    if (type == ImageType::Filled && item.fillAmount <= 0.f) return false;
    if (type == ImageType::Sliced && s) item.slicedBorder = s->slicedBorder() * pixelScale;
    if (preserveAspect && s && type != ImageType::Sliced && s->width > 0 && s->height > 0) {
        const RectTransform* rt = rectTransform();
        PreserveAspect(item, static_cast<float>(s->width) / static_cast<float>(s->height),
                       rt ? rt->pivot() : Vector2(0.5f));
    }
    return true;
}

}  // namespace engine
