// A crowd of 200 enemies chases a still character in a walled arena for 10 simulated seconds: they
// surround it, never pass through each other or through the walls, and the first contact kills it.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/DeathZone.h"
#include "tests/game/enemies/EnemyScene.h"

namespace enemy_test {
namespace {

constexpr int kCrowd = 200;
/// Inner half size of the arena.
constexpr float kHalf = 12.f;
/// The character stands near a wall, so that the crowd presses against it too.
constexpr float kPlayerZ = -10.f;

/// Notes the first enemy that touches the character and when.
class FirstContact final : public engine::Behaviour {
public:
    void OnCollisionEnter(const engine::Collision& c) override {
        if (enemy || !c.gameObject || !c.gameObject->GetComponent<AI>()) return;
        enemy = c.gameObject;
        time = engine::Time::time();
    }
    engine::Ref<engine::GameObject> enemy;
    float time = -1.f;
};

class CrowdSceneTest : public EnemyScene {
public:
    CrowdSceneTest() {
        aiDef.aiActivationDistance = 40.f;  // every enemy of the arena chases
        engine::GameObject* templ = EnemyTemplate("Enemy", 3);
        templ->AddComponent<DeathZone>();
        for (float x = -kHalf + 1.f; x <= kHalf - 1.f && static_cast<int>(crowd.size()) < kCrowd; x += 1.4f) {
            for (float z = -kHalf + 1.f; z <= kHalf - 1.f && static_cast<int>(crowd.size()) < kCrowd;
                 z += 1.4f) {
                if (std::hypot(x, z - kPlayerZ) > 4.f) crowd.push_back(Spawn(templ, {x, 0.f, z}));
            }
        }
        const float t = 2.f;
        Wall({kHalf + t / 2.f, 0.f, 0.f}, t, 2.f * kHalf + 2.f * t);
        Wall({-kHalf - t / 2.f, 0.f, 0.f}, t, 2.f * kHalf + 2.f * t);
        Wall({0.f, 0.f, kHalf + t / 2.f}, 2.f * kHalf + 2.f * t, t);
        Wall({0.f, 0.f, -kHalf - t / 2.f}, 2.f * kHalf + 2.f * t, t);
        player = MakePlayer({0.f, 0.f, kPlayerZ});
        contact = player->gameObject()->AddComponent<FirstContact>();
        death = player->gameObject()->AddComponent<DeathHandler>();
        death->onDie.AddListener([this] { deaths.push_back(engine::Time::time()); });
    }

    /// An enemy's body radius: its collider's 0.5 at the scale its hit points give it.
    float Radius() const { return 0.5f * crowd.front()->transform()->localScale().x; }
    /// The largest overlap of two enemies' bodies, 0 when none touch.
    float WorstOverlap() const {
        float worst = 0.f;
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            for (std::size_t j = i + 1; j < crowd.size(); ++j) {
                const float d =
                    glm::distance(crowd[i]->transform()->position(), crowd[j]->transform()->position());
                worst = std::max(worst, 2.f * Radius() - d);
            }
        }
        return worst;
    }

    std::vector<AI*> crowd;
    Player* player = nullptr;
    FirstContact* contact = nullptr;
    DeathHandler* death = nullptr;
    std::vector<float> deaths;
};

TEST_F(CrowdSceneTest, CrowdSurroundsTheCharacterWithoutPassingThroughAndTheFirstContactKills) {
    ASSERT_EQ(crowd.size(), static_cast<std::size_t>(kCrowd));
    LetLoose(player);
    float worstOverlap = 0.f;
    float farthestOut = 0.f;
    for (int frame = 1; frame <= 500; ++frame) {
        Tick();
        for (const AI* ai : crowd) {
            const engine::Vector3 p = ai->transform()->position();
            farthestOut =
                std::max({farthestOut, std::abs(p.x) + Radius() - kHalf, std::abs(p.z) + Radius() - kHalf});
        }
        if (frame % 10 == 0) worstOverlap = std::max(worstOverlap, WorstOverlap());
    }
    EXPECT_LT(farthestOut, 0.2f) << "no enemy pushed through a wall";
    EXPECT_LT(worstOverlap, 0.3f) << "no enemy passed through another";

    // Packed around it on every side: two rings of touching enemies.
    const float twoRings = 0.5f + 3.f * Radius() + 0.2f;
    int around = 0;
    std::vector<int> sides(4, 0);
    for (const AI* ai : crowd) {
        const engine::Vector3 d = ai->transform()->position() - player->transform()->position();
        if (glm::length(d) > twoRings) continue;
        ++around;
        const float a = std::atan2(d.z, d.x) + engine::Mathf::PI;
        ++sides[static_cast<std::size_t>(std::min(3.f, a / (engine::Mathf::PI / 2.f)))];
    }
    EXPECT_GE(around, 12);
    for (int s : sides) EXPECT_GE(s, 3);
    EXPECT_GT(Radius(), 0.5f) << "three hit points: a little above the smallest scale";

    // The first enemy to touch it kills it, at that very contact.
    ASSERT_TRUE(contact->enemy);
    EXPECT_LT(contact->time, 2.f);
    EXPECT_TRUE(death->Dead());
    ASSERT_EQ(deaths.size(), 1u);
    EXPECT_EQ(deaths[0], contact->time);
}

}  // namespace
}  // namespace enemy_test
