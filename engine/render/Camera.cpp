/*
 * Converts points between world, viewport and screen space for a perspective camera, and builds
 * its matrices, picking rays and frustum planes. World points pass through the view and projection
 * matrices to the viewport, and screen coordinates are the viewport's scaled by the pixel size.
 * The way back works from the field of view and depth instead of inverting the projection.
 * Enabling and disabling the component adds it to and removes it from RenderWorld's list, from
 * which main() chooses.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

std::span<const EnumName> EnumNames(DepthTextureMode) {
    static constexpr EnumName names[] = {{"None", 0}, {"Depth", 1}};
    return names;
}

// Null when there is no current world, no RenderWorld in it or no camera in its list.
Camera* Camera::main() {
    World* world = World::Current();
    RenderWorld* rw = world ? world->FindSystem<RenderWorld>() : nullptr;
    if (!rw || rw->cameras().empty()) return nullptr;
    for (Camera* c : rw->cameras()) {
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    }
    return rw->cameras().front();
}

float Camera::aspect() const {
    return aspect_ > 0.f ? aspect_
                         : static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Built from position and rotation alone, which is what keeps the object's scale out of the
    // view.
    glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.f), t->position()) * glm::mat4_cast(t->rotation());
    // The z flip turns the object's +z forward into the -z that camera space looks along: a point
    // 5 units ahead ends up at z = -5.
    return glm::scale(glm::mat4(1.f), {1.f, 1.f, -1.f}) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix() const {
    // Near stays above zero and far beyond near, since the projection divides by their difference.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(farClipPlane, n * 1.001f);
    return glm::perspective(glm::radians(fieldOfView), aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const glm::vec4 eye = worldToCameraMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = projectionMatrix() * eye;
    // On the plane through the eye w is 0, and the tiny value avoids the division by zero. Behind
    // the camera w is negative, so x and y come out mirrored; the returned z is negative there and
    // tells the cases apart.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, -eye.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float z = viewport.z;
    // Half the view's height at depth z is tanHalf * z. With a 90 degree field of view and aspect
    // 2, viewport (1, 0.5, 3) gives eye (6, 0, -3). At z = 0 every viewport point falls on the
    // camera's position.
    const glm::vec4 eye((viewport.x * 2.f - 1.f) * tanHalf * aspect() * z,
                        (viewport.y * 2.f - 1.f) * tanHalf * z, -z, 1.f);
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * eye);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // One unit deeper through the same viewport point; the difference of the two gives the ray's
    // direction.
    const Vector3 onFar = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane + 1.f});
    return {onNear, glm::normalize(onFar - onNear)};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
    return FrustumPlanes(projectionMatrix() * worldToCameraMatrix());
}

void Camera::OnEnable() { RenderWorld::Of(*this).Add(this); }
void Camera::OnDisable() { RenderWorld::Of(*this).Remove(this); }

std::array<Plane, 6> FrustumPlanes(const glm::mat4& m) {
    // Rows of the matrix combined as in Gribb and Hartmann's extraction.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Each pair restates -w <= x <= w, and likewise for y and z, as two sums that are not negative
    // inside.
    const glm::vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        const Vector3 n(raw[i]);
        const float len = glm::length(n);
        // Scaling by the normal's length makes plane distances world units, so that they can be
        // compared with a sphere's radius.
        planes[static_cast<std::size_t>(i)] = {n / len, raw[i].w / len};
    }
    return planes;
}

}  // namespace engine
