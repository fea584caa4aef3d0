#pragma once
// A directional light (the sun): parallel rays along the object's forward axis, a colour and an
// intensity. The renderer lights the scene with the first enabled light; others are ignored.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/RenderListSlot.h"
#include "engine/scene/Component.h"

namespace engine {

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.f;

    /// Direction the light travels, in world space.
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("intensity", intensity);
    }

private:
    friend class RenderWorld;
    RenderListSlot slot_;
};

}  // namespace engine
