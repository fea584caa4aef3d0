#pragma once
// A perspective camera looking along its object's forward axis (+z), y up. Viewport coordinates run from
// (0, 0) at the bottom left to (1, 1) at the top right, with z the distance in front of the camera in
// world units; screen coordinates are pixels from the bottom left (Screen's size). The camera's own
// scale is ignored. The main camera is the first enabled one tagged "MainCamera", else the first
// enabled camera.
#include <array>
#include <cstdint>
#include <span>

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/render/RenderListSlot.h"
#include "engine/scene/Component.h"

namespace engine {

struct Ray {
    Vector3 origin{0.f};
    /// Unit length.
    Vector3 direction{0.f, 0.f, 1.f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// Points p with dot(normal, p) + distance >= 0 are on the inner side.
struct Plane {
    Vector3 normal{0.f, 1.f, 0.f};
    float distance = 0.f;
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
};

/// Whether the camera also renders a depth texture for shaders to read. The renderer draws none yet, so
/// the mode only tells game code what the scene asks for (the camera rig sets a global shader keyword
/// from it).
enum class DepthTextureMode : std::uint8_t { None, Depth };
std::span<const EnumName> EnumNames(DepthTextureMode);

class Camera : public Component {
public:
    /// Vertical field of view, degrees.
    float fieldOfView = 60.f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
    DepthTextureMode depthTextureMode = DepthTextureMode::None;

    static Camera* main();

    /// Width over height: the screen's unless set with SetAspect; ResetAspect goes back to the screen's.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0.f; }
    int pixelWidth() const;
    int pixelHeight() const;

    /// Camera space is right-handed with the camera looking down -z, as the GPU expects.
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    /// Ray from the near plane through the point (its z is ignored).
    Ray ViewportPointToRay(const Vector3& viewport) const;
    Ray ScreenPointToRay(const Vector3& screen) const;
    /// Left, right, bottom, top, near, far; normals point inwards.
    std::array<Plane, 6> CalculateFrustumPlanes() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("backgroundColor", backgroundColor);
        v("depthTextureMode", depthTextureMode);
    }

private:
    friend class RenderWorld;
    float aspect_ = 0.f;
    RenderListSlot slot_;
};

/// Frustum planes of a view-projection matrix (see Camera::CalculateFrustumPlanes).
std::array<Plane, 6> FrustumPlanes(const glm::mat4& viewProjection);

}  // namespace engine
