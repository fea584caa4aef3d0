/*
 * Checks a portrait-screen camera by comparing its conversions with one another and with its
 * transform. Points go from world to viewport or screen space and back, screen points become rays,
 * and viewport points are tested against the frustum planes. The fixture builds a new world per
 * test with a pitched, yawed camera away from the origin, and sets the screen size first because
 * the projection depends on its aspect.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using engine::Vector3;

struct CameraFixture : ::testing::Test {
    engine::World world;
    engine::Camera* cam = nullptr;

    void SetUp() override {
        engine::Screen::SetSize(720, 1280);
        engine::GameObject* go = world.CreateGameObject("Camera");
        go->transform().SetPosition({2.f, 12.f, -8.f});
        go->transform().SetEulerAngles({55.f, 20.f, 0.f});
        cam = go->AddComponent<engine::Camera>();
        cam->fieldOfView = 50.f;
    }
};

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraFixture, ViewportAndWorldRoundTrip) {
    const Vector3 points[] = {
        {0.f, 0.f, 0.f}, {3.f, 0.f, 5.f}, {-4.f, 1.f, 10.f}, {2.f, 12.f, 5.f}, {8.f, -2.f, 30.f}};
    for (const Vector3& p : points) {
        const Vector3 v = cam->WorldToViewportPoint(p);
        ExpectNear(cam->ViewportToWorldPoint(v), p, 1e-3f);
        const Vector3 s = cam->WorldToScreenPoint(p);
        // Screen x is viewport x scaled by the 720-pixel width, so 0.5 becomes 360. The depth in z
        // has to survive too, or the inverse below could not recover the point.
        EXPECT_NEAR(s.x, v.x * 720.f, 1e-2f);
        ExpectNear(cam->ScreenToWorldPoint(s), p, 1e-3f);
    }
}

TEST_F(CameraFixture, ViewportFollowsTheCameraAxes) {
    const engine::Transform& t = cam->gameObject()->transform();
    const Vector3 ahead = t.position() + t.forward() * 10.f;
    // Viewport z is the distance along the forward axis in world units, not a 0 to 1 depth, hence
    // 10.
    ExpectNear(cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, 10.f}, 1e-4f);
    EXPECT_GT(cam->WorldToViewportPoint(ahead + t.right()).x, 0.5f);
    EXPECT_GT(cam->WorldToViewportPoint(ahead + t.up()).y, 0.5f);
    EXPECT_LT(cam->WorldToViewportPoint(t.position() - t.forward()).z, 0.f) << "behind the camera";
}

TEST_F(CameraFixture, RaysPassThroughTheProjectedPoint) {
    const Vector3 target{-3.f, 0.f, 6.f};
    const Vector3 screen = cam->WorldToScreenPoint(target);
    const engine::Ray ray = cam->ScreenPointToRay(screen);
    EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-5f);
    const Vector3 toTarget = target - ray.origin;
    // With a unit direction this dot product is a distance, so GetPoint(along) is the point of the
    // ray nearest to the target.
    const float along = glm::dot(toTarget, ray.direction);
    EXPECT_GT(along, 0.f);
    ExpectNear(ray.GetPoint(along), target, 1e-3f);
    EXPECT_NEAR(cam->WorldToViewportPoint(ray.origin).z, cam->nearClipPlane, 1e-3f);
}

TEST_F(CameraFixture, FrustumPlanesKeepWhatTheViewportShows) {
    const auto planes = cam->CalculateFrustumPlanes();
    auto inside = [&](const Vector3& p) {
        for (const auto& plane : planes) {
            // The plane normals point into the frustum, so one negative distance is enough to put
            // the point outside.
            if (plane.GetDistanceToPoint(p) < 0.f) return false;
        }
        return true;
    };
    struct Case {
        Vector3 viewport;
        bool visible;
    };
    // Two points inside, then one past the right edge (x 1.1), one below the bottom (y -0.1), one
    // too near and one too far.
    const Case cases[] = {{{0.5f, 0.5f, 10.f}, true},  {{0.02f, 0.98f, 50.f}, true},
                          {{1.1f, 0.5f, 10.f}, false}, {{0.5f, -0.1f, 10.f}, false},
                          {{0.5f, 0.5f, 0.1f}, false}, {{0.5f, 0.5f, 2000.f}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(inside(cam->ViewportToWorldPoint(c.viewport)), c.visible)
            << c.viewport.x << ", " << c.viewport.y << ", " << c.viewport.z;
    }
}

TEST_F(CameraFixture, MainCameraPrefersTheTaggedOne) {
    auto* other = world.CreateGameObject("Other")->AddComponent<engine::Camera>();
    // With neither camera tagged by the test, the one created first is the answer.
    EXPECT_EQ(engine::Camera::main(), cam);
    other->gameObject()->tag = "MainCamera";
    EXPECT_EQ(engine::Camera::main(), other);
    other->gameObject()->SetActive(false);
    EXPECT_EQ(engine::Camera::main(), cam);
}

}  // namespace
