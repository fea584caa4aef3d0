#include "toolkit/utils/CameraUtils.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace {

using Pelk::Toolkit::CameraUtils;

struct FrustumCase {
    const char* name;
    float fov, aspect, camY, camZ, z;
    float height;
    friend void PrintTo(const FrustumCase& c, std::ostream* os) { *os << c.name; }
};

class FrustumHelpers : public ::testing::TestWithParam<FrustumCase> {};

TEST_P(FrustumHelpers, SizesAtDepthAndTheDepthForAWidth) {
    const FrustumCase& c = GetParam();
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("Cam");
    go->transform().SetPosition({0.f, c.camY, c.camZ});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->fieldOfView = c.fov;
    cam->SetAspect(c.aspect);

    EXPECT_NEAR(CameraUtils::GetFrustumHeightAtZ(*cam, c.z), c.height, 1e-3f);
    EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(*cam, c.z), c.height * c.aspect, 1e-3f);
    const auto bounds = CameraUtils::GetCamBounds(*cam, c.z);
    EXPECT_NEAR(bounds.top, c.camY + c.height / 2.f, 1e-3f);
    EXPECT_NEAR(bounds.bottom, c.camY - c.height / 2.f, 1e-3f);

    // Placed at the depth the helper gives, the camera shows exactly that width at z.
    const float width = 12.f;
    const float camZ = CameraUtils::GetCamZForFrustumWidthAtZ(*cam, c.z, width);
    EXPECT_LT(camZ, c.z);
    go->transform().SetPosition({0.f, c.camY, camZ});
    EXPECT_NEAR(CameraUtils::GetFrustumWidthAtZ(*cam, c.z), width, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, FrustumHelpers,
    ::testing::Values(
        // tan(45) = 1: the height is twice the distance.
        FrustumCase{"Square90", 90.f, 1.f, 0.f, -10.f, 0.f, 20.f},
        // tan(30) = 0.57735, ten units away; a plane behind the camera counts by its distance too.
        FrustumCase{"Portrait60", 60.f, 0.5625f, 4.f, 0.f, 10.f, 11.547f},
        FrustumCase{"PlaneBehind", 60.f, 0.5625f, 4.f, 0.f, -10.f, 11.547f}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
