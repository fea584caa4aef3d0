/*
 * Copies the camera's whole rotation instead of aiming at its position; without a main camera the
 * last rotation stays.
 */
#include "toolkit/fx/FacingCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace Pelk::Toolkit {

void FacingCamera::LateUpdate() {
    if (const engine::Camera* cam = engine::Camera::main())
        transform()->SetRotation(cam->transform()->rotation());
}

}  // namespace Pelk::Toolkit
