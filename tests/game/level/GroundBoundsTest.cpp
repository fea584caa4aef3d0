// A ground keeps what plays on it: the character and the enemies, run at full speed at any of its edges
// or corners, stop at the edge; its extent answers which points lie over it, and where loot lands.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "game/level/GroundGenerator.h"
#include "tests/game/enemies/EnemyScene.h"

namespace enemy_test {
namespace {

// The fixture gives this index its name, and the overlap queries build their mask from it.
constexpr int kBoundsLayer = 14;
/// A ground of 6 by 10 tiles of 2 units: x in [-6, 6], z in [-10, 10].
constexpr int kTilesX = 6;
constexpr int kTilesZ = 10;
// Half of 6 tiles times 2 units; the edges lie at plus and minus this value while the ground sits
// at the origin.
constexpr float kHalfX = 6.f;
constexpr float kHalfZ = 10.f;

class GroundScene : public EnemyScene {
public:
    // The layer gets its name before Setup runs, because the bounds Setup creates are expected on
    // that layer. The tile size comes from the level definition, while the tile counts are set on
    // the generator itself.
    GroundScene() {
        engine::LayerMask::SetLayerName(kBoundsLayer, "GroundBounds");
        def.ground.tilesSize = 2.f;
        engine::GameObject* go = world.CreateGameObject("Ground", &level->transform());
        ground = go->AddComponent<GroundGenerator>();
        ground->tilesX = kTilesX;
        ground->tilesZ = kTilesZ;
        ground->Setup();
    }

    GroundGenerator* ground = nullptr;
};

// One run from the centre. x and z give a direction whose length does not matter, since the test
// normalises it: (1, -1) at speed 7 becomes about 4.95 along both axes.
struct RunCase {
    const char* name;
    float x, z;
    /// An enemy of the crowd (a crowd body at its top speed) instead of the character (a Box2D body).
    bool enemy;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class GroundBoundsTest : public GroundScene, public ::testing::WithParamInterface<RunCase> {};

TEST_P(GroundBoundsTest, WhatRunsAtAnEdgeStopsThere) {
    const RunCase& c = GetParam();
    engine::GameObject* go = world.CreateGameObject(c.enemy ? "Enemy" : "Character", &level->transform());
    go->layer = c.enemy ? kEnemyLayer : kPlayerLayer;
    const float radius = c.enemy ? 0.5f : 0.4f;
    go->AddComponent<engine::SphereCollider>()->radius = radius;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->freezeRotation = true;
    body->crowdBody = c.enemy;
    const float speed = c.enemy ? engine::Rigidbody::kCrowdMaxSpeed : 7.f;
    const engine::Vector3 velocity = glm::normalize(engine::Vector3(c.x, 0.f, c.z)) * speed;
    // Tracks how far the body's outer rim got past an edge, as the largest value over the run: 0
    // is touching, negative is short of it. A character of radius 0.4 at x = 5.6 gives 5.6 + 0.4 -
    // 6 = 0.
    float deepest = -1.f;
    for (int step = 0; step < 150; ++step) {
        // Set again before each tick, as contact with the edge takes speed away and the body has
        // to keep pushing.
        body->SetVelocity(velocity);
        Tick();
        const engine::Vector3 p = go->transform().position();
        deepest = std::max({deepest, std::abs(p.x) + radius - kHalfX, std::abs(p.z) + radius - kHalfZ});
        // Contains looks at the body's centre. Asserting inside the loop stops at the first step
        // that leaves the ground, so the message names it.
        ASSERT_TRUE(ground->Contains(p))
            << "left the ground at step " << step << " at " << p.x << ", " << p.z;
    }
    EXPECT_LT(deepest, 0.1f) << "the body stays on the ground, within the physics' contact slop";
    // Without this lower limit, a body that never moved would pass.
    EXPECT_GT(deepest, -0.1f) << "it reached the edge";
}

INSTANTIATE_TEST_SUITE_P(
    Edges, GroundBoundsTest,
    ::testing::Values(RunCase{"CharacterDown", 0, -1, false}, RunCase{"CharacterUp", 0, 1, false},
                      RunCase{"CharacterLeft", -1, 0, false}, RunCase{"CharacterRight", 1, 0, false},
                      RunCase{"CharacterIntoACorner", 1, -1, false}, RunCase{"EnemyDown", 0, -1, true},
                      RunCase{"EnemyUp", 0, 1, true}, RunCase{"EnemyRight", 1, 0, true},
                      RunCase{"EnemyIntoACorner", -1, 1, true}),
    [](const auto& p) { return std::string(p.param.name); });

class GroundExtentTest : public GroundScene {};

// The fixture has already run Setup, so the call here is the second one. The tick follows so that
// objects queued for removal are gone before the children are counted.
TEST_F(GroundExtentTest, BoundsLieOutsideTheGroundOnTheirLayerAndAreLaidAgainOnSetup) {
    ground->Setup();
    Tick();
    const engine::GameObject* go = ground->gameObject();
    std::size_t boundsObjects = 0;
    // Counted by hand, because Find returns a single match and would hide a leftover copy.
    for (std::size_t i = 0; i < go->childCount(); ++i) {
        if (go->GetChild(i)->name == "Bounds") ++boundsObjects;
    }
    EXPECT_EQ(boundsObjects, 1u) << "a second Setup replaces them";
    engine::GameObject* bounds = go->Find("Bounds");
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->layer, kBoundsLayer);
    std::vector<engine::BoxCollider*> boxes;
    bounds->GetComponents(boxes);
    EXPECT_EQ(boxes.size(), 4u);
    const std::uint32_t mask = 1u << kBoundsLayer;
    // A sphere of radius 5.9 at the centre stops 0.1 short of the nearest edges, so a hit would
    // mean that a box reaches inward.
    EXPECT_TRUE(engine::Physics::OverlapSphere({0.f, 0.f, 0.f}, kHalfX - 0.1f, mask).empty());
    EXPECT_TRUE(engine::Physics::OverlapSphere({kHalfX - 0.2f, 0.f, kHalfZ - 0.2f}, 0.1f, mask).empty());
    EXPECT_FALSE(engine::Physics::OverlapSphere({kHalfX + 0.5f, 0.f, 0.f}, 0.1f, mask).empty());
    // The sphere spans z from -11.6 to -11.4, so the box has to be at least 1.4 units deep.
    EXPECT_FALSE(engine::Physics::OverlapSphere({0.f, 0.f, -kHalfZ - 1.5f}, 0.1f, mask).empty());
    // Diagonally off the corner, at (7, 11): the side boxes must leave no gap there for a body to
    // slip through.
    EXPECT_FALSE(engine::Physics::OverlapSphere({kHalfX + 1.f, 0.f, kHalfZ + 1.f}, 0.1f, mask).empty());
}

TEST_F(GroundExtentTest, PointsOverTheGroundAndLootMovedOntoIt) {
    // Moved after Setup, so the extent has to follow the transform: x now runs from 4 to 16, and
    // the origin is off the ground.
    ground->transform()->SetPosition({10.f, 0.f, 0.f});
    EXPECT_TRUE(ground->Contains({10.f, 3.f, 0.f}));
    // A point exactly on the corner still counts as over the ground, and the height of 3 in the
    // check before makes no difference.
    EXPECT_TRUE(ground->Contains({10.f + kHalfX, 0.f, -kHalfZ}));
    EXPECT_FALSE(ground->Contains({10.f + kHalfX + 0.01f, 0.f, 0.f}));
    EXPECT_FALSE(ground->Contains({0.f, 0.f, 0.f}));
    EXPECT_FALSE(ground->Contains({10.f, 0.f, kHalfZ + 5.f}));

    const engine::Vector3 inside{11.f, 0.5f, 2.f};
    EXPECT_EQ(ground->ClampToGround(inside, 1.f), inside);
    // The point (19, 0.5, 17) is pulled in to 1 unit from both edges, x = 15 and z = 9, and keeps
    // its height.
    const engine::Vector3 inWater = ground->ClampToGround({10.f + kHalfX + 3.f, 0.5f, kHalfZ + 7.f}, 1.f);
    EXPECT_NEAR(inWater.x, 10.f + kHalfX - 1.f, 1e-4f);
    EXPECT_NEAR(inWater.y, 0.5f, 1e-4f);
    EXPECT_NEAR(inWater.z, kHalfZ - 1.f, 1e-4f);
    // A margin of 50 exceeds both half sizes, which would put the lower limit above the upper one;
    // both axes fall back to the centre, (10, 0).
    const engine::Vector3 narrow = ground->ClampToGround({0.f, 0.f, 0.f}, 50.f);
    EXPECT_NEAR(narrow.x, 10.f, 1e-4f) << "a margin wider than the ground keeps to its centre line";
    EXPECT_NEAR(narrow.z, 0.f, 1e-4f);
}

}  // namespace
}  // namespace enemy_test
