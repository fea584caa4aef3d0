/*
 * Records where an object has been as timestamped points and drops them by age. Step drives this:
 * it adds a point through AddPosition, expires old ones, then decides on self-destruction. Points
 * are appended in time order, which the expiry relies on.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

float TrailRenderer::WidthAt(float t) const {
    return widthMultiplier * (widthCurve.keys.empty() ? 1.f : widthCurve.Evaluate(t));
}

void TrailRenderer::SetStartWidth(float w) {
    // With a curve starting at 0.5, a wanted width of 2 gives a multiplier of 4. An empty curve
    // counts as 1, so the branch that calls front() always has a key.
    const float base = widthCurve.keys.empty() ? 1.f : widthCurve.Evaluate(0.f);
    if (base > 1e-6f) {
        widthMultiplier = w / base;
    } else {
        widthCurve.keys.front().value = 1.f;
        widthMultiplier = w;
    }
}

void TrailRenderer::SetStartColor(const Color& c) {
    if (colorGradient.keys.empty()) colorGradient.keys.push_back({0.f, c});
    colorGradient.keys.front().color = c;
}

void TrailRenderer::Clear() {
    points_.clear();
    // Forgetting the last position makes the next emitting Step add a point at once, however
    // little the object moved.
    lastAdded_.reset();
}

void TrailRenderer::AddPosition(const Vector3& position) {
    points_.push_back({position, Time::timeAsDouble()});
    lastAdded_ = position;
    lastMoveTime_ = Time::timeAsDouble();
}

void TrailRenderer::Step() {
    const double now = Time::timeAsDouble();
    if (emitting) {
        const Vector3 here = transform()->position();
        // The floor stops a resting object from adding a point every step when minVertexDistance
        // is 0, which would also keep renewing lastMoveTime_.
        const float min = std::max(minVertexDistance, 1e-4f);
        if (!lastAdded_ || glm::distance(*lastAdded_, here) >= min) AddPosition(here);
    }
    std::size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].time > static_cast<double>(time)) ++expired;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    // The time test matters for a trail that has no points yet: OnEnable sets lastMoveTime_, so it
    // gets a full `time` before destruction.
    if (autodestruct && points_.empty() && now - lastMoveTime_ > static_cast<double>(time)) {
        Destroy(gameObject());
    }
}

void TrailRenderer::OnEnable() {
    RenderWorld::Of(*this).Add(this);
    lastMoveTime_ = Time::timeAsDouble();
}

void TrailRenderer::OnDisable() { RenderWorld::Of(*this).Remove(this); }

}  // namespace engine
