/*
 * Relates a camera's distance from a plane to the size of the view there; every result rests on
 * the tangent of half the vertical field of view.
 */
#include "toolkit/utils/CameraUtils.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Pelk::Toolkit {
namespace {

float TanHalfFov(const engine::Camera& cam) {
    return std::tan(cam.fieldOfView * 0.5f * CameraUtils::kDegToRad);
}

}  // namespace

float CameraUtils::GetFrustumHeightAtZ(const engine::Camera& cam, float z) {
    // Camera at z -10, plane at 0, field of view 90: 2 x 10 x 1 = 20.
    return 2.f * std::fabs(cam.transform()->position().z - z) * TanHalfFov(cam);
}

float CameraUtils::GetFrustumWidthAtZ(const engine::Camera& cam, float z) {
    return GetFrustumHeightAtZ(cam, z) * cam.aspect();
}

float CameraUtils::GetCamZForFrustumWidthAtZ(const engine::Camera& cam, float z, float width) {
    // Inverse of GetFrustumWidthAtZ: width 40, aspect 2, field of view 90 and z 0 give -10.
    return z + width / (-2.f * TanHalfFov(cam) * cam.aspect());
}

CamBounds CameraUtils::GetCamBounds(const engine::Camera& cam, float z) {
    const float h = GetFrustumHeightAtZ(cam, z);
    const float y = cam.transform()->position().y;
    return {y + h * 0.5f, y - h * 0.5f};
}

}  // namespace Pelk::Toolkit
