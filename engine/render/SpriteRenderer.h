#pragma once
// A sprite facing the camera at the object's position moved by `offset` (world units along the world
// axes, so an icon floats above its object however the object turns): `size` world units high (times the
// object's largest scale) and as wide as the sprite's aspect makes it; an icon glyph fits a square with
// its own aspect. Its colour is `color` x the material colour. Sprites draw with the other
// blended draws, alpha blended unless the material is additive, hidden by the walls in front of them;
// `sortingOrder` puts one over another (a glyph over its badge). Without a sprite nothing is drawn.
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderListSlot.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    Ref<Sprite> sprite;
    Color color = Color::White();
    float size = 1.f;
    Vector3 offset{0.f};

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("sprite", sprite);
        v("color", color);
        v("size", size, Range::AtLeast(0));
        v("offset", offset);
        v("sortingOrder", sortingOrder);
    }

private:
    friend class RenderWorld;
    RenderListSlot slot_;
};

}  // namespace engine
