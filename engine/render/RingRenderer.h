#pragma once
// A flat ring on the horizontal plane at the object's position: its centre line `radius` from the centre,
// `width` across, brightest on the centre line and fading to nothing at both edges (with a width of twice
// the radius or more it is a soft disc). Radius and width are world units: the object's rotation and scale
// do not apply, so code can size the ring to what it shows, like the front of a wave. Its colour is
// `color` x the material colour, blended as the material says (an opaque material draws alpha blended);
// a "_DECAL" material keeps it on the playable ground.
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/RenderListSlot.h"
#include "engine/render/Renderer.h"

namespace engine {

class RingRenderer final : public Renderer {
public:
    /// Straight segments around the ring.
    static constexpr int kSegments = 64;

    float radius = 1.f;
    float width = 0.5f;
    Color color = Color::White();

    /// Distance from the centre to the inner edge (0 for a disc) and to the outer edge.
    float innerRadius() const;
    float outerRadius() const { return radius + width * 0.5f; }

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("radius", radius, Range::AtLeast(0));
        v("width", width, Range::AtLeast(0));
        v("color", color);
    }

private:
    friend class RenderWorld;
    RenderListSlot slot_;
};

}  // namespace engine
