#pragma once
// A ribbon left behind a moving object: a point is added whenever the object has moved
// `minVertexDistance` from the last one (while `emitting`), and each point lives `time` seconds of game
// time. The ribbon faces the camera; its width is `widthMultiplier` x `widthCurve` and its colour
// `colorGradient` x the material colour, both along the ribbon from the object (0) to the oldest point
// (1). An empty width curve is a constant 1, an empty gradient white. With `autodestruct` the object is
// destroyed once the ribbon has faded out after it stopped moving.
#include <optional>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/render/RenderListSlot.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
public:
    float time = 5.f;
    float minVertexDistance = 0.1f;
    AnimationCurve widthCurve;
    float widthMultiplier = 1.f;
    Gradient colorGradient;
    bool emitting = true;
    bool autodestruct = false;

    struct Point {
        Vector3 position{0.f};
        double time = 0.0;
    };

    float startWidth() const { return WidthAt(0.f); }
    float endWidth() const { return WidthAt(1.f); }
    /// Scales the width multiplier so that the width at the object becomes `w`.
    void SetStartWidth(float w);
    Color startColor() const { return colorGradient.Evaluate(0.f); }
    /// Changes the gradient's first key (adds one when the gradient is empty).
    void SetStartColor(const Color& c);
    float WidthAt(float t) const;

    /// Removes every point.
    void Clear();
    /// Adds a point at `position` (world space) now.
    void AddPosition(const Vector3& position);
    int positionCount() const { return static_cast<int>(points_.size()); }
    /// Oldest first.
    const std::vector<Point>& points() const { return points_; }
    /// Adds the object's position when it moved far enough and drops expired points; once per frame.
    void Step();

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("time", time);
        v("minVertexDistance", minVertexDistance);
        v("widthCurve", widthCurve);
        v("widthMultiplier", widthMultiplier);
        v("colorGradient", colorGradient);
        v("emitting", emitting);
        v("autodestruct", autodestruct);
    }

private:
    friend class RenderWorld;
    // A vector keeps its room as points come and go, so a trail in use allocates nothing.
    std::vector<Point> points_;
    std::optional<Vector3> lastAdded_;
    double lastMoveTime_ = 0.0;
    RenderListSlot slot_;
};

}  // namespace engine
