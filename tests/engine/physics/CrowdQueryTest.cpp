/*
 * Checks the circle and ray queries of CrowdWorld: which bodies they find, in which order, and
 * that they follow changes made since the last step. The fixture gives each body a letter as its
 * user data and turns the hits into a string, so one comparison covers both the set and the order.
 * The last test has no letters and looks up moving bodies by id after each step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrowdScene.h"

namespace {

using namespace crowd_test;

/// Bodies named by userData: A (1, 0) layer 8, B (2, 0) layer 9, C (3, 0) layer 8, and a tie pair
/// D (0, 2) and E (0, -2) at the same distance from the origin, with order keys 5 and 4.
class CrowdQueryTest : public ::testing::Test {
protected:
    // D is created before E but has the higher order key, so a tie settled by creation order would
    // give the wrong string.
    CrowdWorld w;
    void SetUp() override {
        Add('A', {1.f, 0.f}, 8, 1);
        Add('B', {2.f, 0.f}, 9, 2);
        Add('C', {3.f, 0.f}, 8, 3);
        Add('D', {0.f, 2.f}, 8, 5);
        Add('E', {0.f, -2.f}, 8, 4);
    }
    BodyId Add(char name, Vector2 p, int layer, std::uint32_t order) {
        BodyDef d;
        d.position = p;
        d.layer = layer;
        d.orderKey = order;
        d.userData = static_cast<std::uintptr_t>(name);
        return w.CreateBody(d);
    }
    // The buffer's size is the query's limit on hits. Only the returned number of entries is read,
    // since the rest of the buffer holds no result.
    std::string Overlap(Vector2 c, float r, std::uint32_t mask, std::size_t buffer) {
        std::vector<OverlapHit> hits(buffer);
        const int n = w.OverlapCircle(c, r, mask, hits);
        std::string names;
        for (int i = 0; i < n; ++i)
            names += static_cast<char>(w.UserData(hits[static_cast<std::size_t>(i)].body));
        return names;
    }
    // The direction is passed on as it is, so tests can hand in a zero vector.
    std::string Ray(Vector2 o, Vector2 d, float len, std::uint32_t mask, std::size_t buffer) {
        std::vector<RayHit> hits(buffer);
        const int n = w.Raycast(o, d, len, mask, hits);
        std::string names;
        for (int i = 0; i < n; ++i)
            names += static_cast<char>(w.UserData(hits[static_cast<std::size_t>(i)].body));
        return names;
    }
};

TEST_F(CrowdQueryTest, OverlapOrderByDistanceThenOrderKey) {
    // The queries have to give the same answers in a world that has never been stepped.
    for (const bool stepped : {false, true}) {
        SCOPED_TRACE(stepped ? "after a step" : "before any step");
        if (stepped) w.Step(kDt);
        // B, D and E are all 2 away: order keys 2, 4, 5.
        EXPECT_EQ(Overlap({0.f, 0.f}, 2.6f, ~0u, 8), "ABEDC");
        // The mask has one bit per layer: bit 8 drops B, which is on layer 9. C is found although
        // its centre is 3 away, because its rim is at 2.5.
        EXPECT_EQ(Overlap({0.f, 0.f}, 2.6f, 1u << 8, 8), "AEDC");
        // With room for three the nearest three remain, so the limit applies after sorting and not
        // in the order of discovery.
        EXPECT_EQ(Overlap({0.f, 0.f}, 2.6f, ~0u, 3), "ABE");
        EXPECT_EQ(Overlap({0.f, 0.f}, 0.5f, ~0u, 8), "A");  // touching at the rim counts
        EXPECT_EQ(Overlap({0.f, 0.f}, 0.49f, ~0u, 8), "");
        EXPECT_EQ(Overlap({0.f, 0.f}, -1.f, ~0u, 8), "");
    }
}

TEST_F(CrowdQueryTest, RayOrderByDistanceAndStartInside) {
    w.Step(kDt);
    EXPECT_EQ(Ray({-5.f, 0.f}, {1.f, 0.f}, 100.f, ~0u, 8), "ABC");
    EXPECT_EQ(Ray({-5.f, 0.f}, {1.f, 0.f}, 100.f, 1u << 8, 8), "AC");
    EXPECT_EQ(Ray({-5.f, 0.f}, {1.f, 0.f}, 100.f, ~0u, 1), "A");
    // A's rim is at x = 0.5, which is 5.5 from the start: a length of 5.6 reaches it and 5.4 does
    // not.
    EXPECT_EQ(Ray({-5.f, 0.f}, {1.f, 0.f}, 5.6f, ~0u, 8), "A");
    EXPECT_EQ(Ray({-5.f, 0.f}, {1.f, 0.f}, 5.4f, ~0u, 8), "");
    EXPECT_EQ(Ray({1.f, 0.f}, {1.f, 0.f}, 100.f, ~0u, 8), "BC");  // starts inside A
    EXPECT_EQ(Ray({-5.f, 0.f}, {0.f, 0.f}, 100.f, ~0u, 8), "");   // no direction
    std::vector<RayHit> hit(1);
    // The direction has length 2, yet the distance comes back as 5.5 world units and not 2.75, so
    // callers need not normalise it.
    ASSERT_EQ(w.Raycast({-5.f, 0.f}, {2.f, 0.f}, 100.f, ~0u, hit), 1);
    EXPECT_NEAR(hit[0].distance, 5.5f, 1e-4f);
    EXPECT_NEAR(hit[0].point.x, 0.5f, 1e-4f);
    EXPECT_NEAR(hit[0].normal.x, -1.f, 1e-5f);
}

TEST_F(CrowdQueryTest, RayTieBrokenByOrderKey) {
    // F is created first but has the higher key, so G has to come first. Both are met after 2 -
    // 0.4 = 1.6 units.
    Add('F', {10.f, 0.3f}, 8, 9);
    Add('G', {10.f, -0.3f}, 8, 8);
    w.Step(kDt);
    // A ray along y = 0 meets F and G at the same distance (they are mirror images).
    EXPECT_EQ(Ray({8.f, 0.f}, {1.f, 0.f}, 5.f, ~0u, 8), "GF");
}

TEST_F(CrowdQueryTest, QueriesSeeChangesSinceTheStep) {
    w.Step(kDt);
    // Teleported to another cell, created, destroyed since the step.
    const BodyId far = Add('F', {20.f, 20.f}, 8, 6);
    // Found before the next step, so a new body is visible to queries at once.
    EXPECT_EQ(Overlap({20.f, 20.f}, 0.1f, ~0u, 8), "F");
    w.SetPosition(far, {-20.f, 5.f});
    EXPECT_EQ(Overlap({20.f, 20.f}, 0.1f, ~0u, 8), "");
    w.Step(kDt);
    EXPECT_EQ(Overlap({-20.f, 5.f}, 0.1f, ~0u, 8), "F");
    EXPECT_EQ(Ray({-30.f, 5.f}, {1.f, 0.f}, 20.f, ~0u, 8), "F");
    const std::vector<OverlapHit> before = [&] {
        std::vector<OverlapHit> h(8);
        h.resize(static_cast<std::size_t>(w.OverlapCircle({0.f, 0.f}, 1.f, ~0u, h)));
        return h;
    }();
    // Only A reaches into this circle, as B's rim is 1.5 from the origin. The check also guards
    // the access to the first hit.
    ASSERT_EQ(before.size(), 1u);
    w.DestroyBody(before[0].body);
    EXPECT_EQ(Overlap({0.f, 0.f}, 1.f, ~0u, 8), "");
    // Two moves without a step between them: the body must be found once, at the last place.
    w.SetPosition(far, {2.5f, 20.f});
    w.SetPosition(far, {3.5f, 20.f});
    EXPECT_EQ(Overlap({3.5f, 20.f}, 0.1f, ~0u, 8), "F");
}

TEST(CrowdWorldTest, QueriesFindBodiesMovedByTheStep) {
    // Fast bodies leave their cells during the step; queries right after still find them exactly.
    CrowdWorld w;
    std::vector<BodyId> ids;
    for (int i = 0; i < 40; ++i) {
        BodyDef d;
        // Integer division makes rows of eight: i = 9 gives column 1, row 1, at (-9, -3). The
        // bodies are 3 apart and share one velocity, so they never meet.
        d.position = {static_cast<float>(i % 8) * 3.f - 12.f, static_cast<float>(i / 8) * 3.f - 6.f};
        d.velocity = {5.f, 3.f};
        ids.push_back(w.CreateBody(d));
    }
    std::vector<OverlapHit> hits(4);
    for (int s = 0; s < 30; ++s) {
        w.Step(kDt);
        for (const BodyId id : ids) {
            const Vector2 p = w.Position(id);
            // A circle of radius 0 asks for a single point, here 0.3 from the centre and so inside
            // the body's radius of 0.5.
            ASSERT_EQ(w.OverlapCircle(p + Vector2(0.3f, 0.f), 0.f, ~0u, hits), 1);
            EXPECT_EQ(hits[0].body, id);
            std::vector<RayHit> ray(1);
            // The ray starts 0.7 below the centre and meets the rim after 0.2, within its length
            // of 0.3.
            ASSERT_EQ(w.Raycast(p - Vector2(0.f, 0.7f), {0.f, 1.f}, 0.3f, ~0u, ray), 1);
            EXPECT_EQ(ray[0].body, id);
        }
    }
}

}  // namespace
