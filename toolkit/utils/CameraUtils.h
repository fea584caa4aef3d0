#pragma once
// Frustum sizes of a perspective camera that looks along the world's depth axis (+z), from its vertical
// field of view: how much of a plane at depth z it shows, and where to put it to show a given width.
namespace engine {
class Camera;
}

namespace Pelk::Toolkit {

/// The visible band of a plane at some depth, in world units.
struct CamBounds {
    float top = 0.f;
    float bottom = 0.f;
};

class CameraUtils {
public:
    /// Degrees to radians, as the helpers convert the field of view.
    static constexpr float kDegToRad = 0.017453292f;

    /// 2 x |camera z - z| x tan(fov / 2).
    static float GetFrustumHeightAtZ(const engine::Camera& cam, float z);
    /// The height times the camera's aspect ratio.
    static float GetFrustumWidthAtZ(const engine::Camera& cam, float z);
    /// The camera depth at which the view is `width` wide at depth z (in front of the plane, towards -z).
    static float GetCamZForFrustumWidthAtZ(const engine::Camera& cam, float z, float width);
    /// The camera's height plus and minus half the frustum height at z.
    static CamBounds GetCamBounds(const engine::Camera& cam, float z);
};

}  // namespace Pelk::Toolkit
