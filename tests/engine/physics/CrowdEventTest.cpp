/*
 * Checks the contact events a CrowdWorld hands out after each step: one begin and one end per
 * touch, a fixed order, triggers that report without pushing, and no end for a destroyed body. The
 * begin and end lists belong to the latest step, so each test reads them after every Step it cares
 * about. Journal turns them into text lines to compare a whole run at once, while the large crowd
 * is checked against a set of touching pairs found by brute force.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrowdScene.h"

namespace {

using namespace crowd_test;

struct Journal {
    std::vector<std::string> lines;
    // Writes lines such as "75 begin crowd:0-1". Within a step the ends come before the begins,
    // and the step number stands before the first space so that a test can cut it off.
    void Note(const CrowdWorld& w, int step) {
        auto name = [](const ContactEvent& e) {
            const char* kind = e.kind == ContactKind::CROWD    ? "crowd"
                               : e.kind == ContactKind::STATIC ? "static"
                                                               : "foreign";
            return std::string(kind) + (e.trigger ? "-trigger" : "") + ":" + std::to_string(e.body.index) +
                   "-" + std::to_string(e.otherIndex);
        };
        for (const ContactEvent& e : w.ContactEnds())
            lines.push_back(std::to_string(step) + " end " + name(e));
        for (const ContactEvent& e : w.ContactBegins())
            lines.push_back(std::to_string(step) + " begin " + name(e));
    }
};

TEST(CrowdWorldTest, ContactBeginAndEndOncePerTouch) {
    CrowdWorld w;
    BodyDef a;
    a.position = {-2.f, 0.f};
    a.velocity = {1.f, 0.f};
    // Only the left body asks for reports; one asking side is enough for the pair.
    a.reportContacts = true;
    const BodyId left = w.CreateBody(a);
    BodyDef b;
    b.position = {2.f, 0.f};
    b.velocity = {-1.f, 0.f};
    const BodyId right = w.CreateBody(b);
    BodyDef quiet;  // neither side asks: never reported
    quiet.position = {0.f, 10.f};
    w.CreateBody(quiet);
    // Only 0.8 away from the first quiet body, so these two overlap from the start and would add
    // lines to the journal if unasked pairs were reported.
    quiet.position = {0.8f, 10.f};
    w.CreateBody(quiet);
    Journal j;
    int beginStep = -1;
    for (int s = 0; s < 200; ++s) {
        // Turns both bodies round while they touch, so that the same pair also has to end.
        if (s == 100) {
            w.SetVelocity(left, {-2.f, 0.f});
            w.SetVelocity(right, {2.f, 0.f});
        }
        w.Step(kDt);
        if (!w.ContactBegins().empty() && beginStep < 0) {
            beginStep = s;
            const ContactEvent& e = w.ContactBegins()[0];
            // The event is told from the left body's side, which fixes the direction of the normal
            // checked next.
            EXPECT_EQ(e.body, left);
            EXPECT_NEAR(e.normal.x, -1.f, 1e-5f);  // pushes the left body away from the right one
            EXPECT_NEAR(e.point.x, w.Position(left).x + 0.5f, 0.1f);
        }
        j.Note(w, s);
    }
    const std::string pair = "crowd:" + std::to_string(left.index) + "-" + std::to_string(right.index);
    // Exactly one begin and one end in 200 steps: a lasting touch is not repeated. An ASSERT,
    // because the lines are indexed below.
    ASSERT_EQ(j.lines.size(), 2u) << ::testing::PrintToString(j.lines);
    EXPECT_NE(j.lines[0].find("begin " + pair), std::string::npos);
    EXPECT_NE(j.lines[1].find("end " + pair), std::string::npos);
    // The gap of 3 units closes at 2 units/s: touching after 75 steps, judged at a step's start.
    EXPECT_GE(beginStep, 74);
    EXPECT_LE(beginStep, 77);
}

TEST(CrowdWorldTest, EventsTrackEveryTouchingPairOfALargeCrowd) {
    // 1,600 reporting bodies pressed together (thousands of touching pairs): the pairs that began and
    // have not ended are exactly those touching at the start of the step, and events come in key order.
    CrowdWorld w;
    // A spacing of 0.98 is less than two radii, so direct neighbours touch at once: 2 x 40 x 39 =
    // 3,120 pairs. Diagonal neighbours are about 1.39 apart and do not.
    std::vector<BodyId> ids = Lattice(w, {-19.5f, -19.5f}, 40, 40, 0.98f);
    for (const BodyId id : ids)
        w.SetReportContacts(id, true);
    std::set<std::pair<std::uint32_t, std::uint32_t>> open;
    for (int s = 0; s < 30; ++s) {
        // Must be filled before Chase, which moves the bodies in its step; the events tell of the
        // positions at the step's start.
        std::set<std::pair<std::uint32_t, std::uint32_t>> expected;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            for (std::size_t j = i + 1; j < ids.size(); ++j) {
                const Vector2 d = w.Position(ids[j]) - w.Position(ids[i]);
                // Compares squares to avoid the root; 1 is the sum of two radii of 0.5, and a
                // distance of exactly 1 counts as touching.
                if (d.x * d.x + d.y * d.y <= 1.f) expected.emplace(ids[i].index, ids[j].index);
            }
        }
        Chase(w, ids, {0.f, 0.f}, 3.f, 1);
        for (const auto& list : {w.ContactBegins(), w.ContactEnds()}) {
            for (std::size_t k = 1; k < list.size(); ++k) {
                const auto key = [](const ContactEvent& e) { return std::pair(e.body.index, e.otherIndex); };
                // Strictly less, so this rules out a pair listed twice as well as a wrong order.
                EXPECT_LT(key(list[k - 1]), key(list[k]));
            }
        }
        // Erasing must remove exactly one entry, so an end without an earlier begin fails.
        // Likewise, the insertion below fails for a pair that is already open.
        for (const ContactEvent& e : w.ContactEnds())
            EXPECT_EQ(open.erase({e.body.index, e.otherIndex}), 1u);
        for (const ContactEvent& e : w.ContactBegins())
            EXPECT_TRUE(open.emplace(e.body.index, e.otherIndex).second);
        // Stops at the first wrong step, because an error in the open set would carry over into
        // the steps after it.
        ASSERT_EQ(open, expected) << "step " << s;
    }
    EXPECT_GT(open.size(), 2048u);
}

TEST(CrowdWorldTest, TriggersReportAndDoNotPush) {
    CrowdWorld w;
    const StaticId zone = Wall(w, Shape::Box({0.f, 0.f}, {1.f, 1.f}), true, true);
    ForeignDef fd;
    fd.shape = Shape::Circle({0.f, 0.f}, 0.3f);
    fd.isTrigger = true;
    fd.reportContacts = true;
    const ForeignId shot = w.CreateForeign(fd);
    // Parked at y = 5, clear of the body's path along y = 0, until step 20.
    w.SetForeignState(shot, {0.f, 5.f}, 0.f, {0.f, 0.f}, 1.f);
    BodyDef d;
    d.position = {-4.f, 0.f};
    d.velocity = {2.f, 0.f};
    const BodyId body = w.CreateBody(d);
    Journal j;
    for (int s = 0; s < 200; ++s) {
        // After 20 steps at 0.04 units each the body is at x = -3.2, so the shot lands on it. By
        // step 30 it is at -2.8, still short of the zone, which it touches from about x = -1.5.
        // This fixes the order of the four events.
        if (s == 20) w.SetForeignState(shot, {-3.f, 0.f}, 0.f, {0.f, 0.f}, 1.f);
        if (s == 30) w.SetForeignState(shot, {0.f, 5.f}, 0.f, {0.f, 0.f}, 1.f);
        w.Step(kDt);
        j.Note(w, s);
    }
    EXPECT_NEAR(w.Position(body).x, 4.f, 1e-3f);  // crossed the zone and the shot without slowing
    // A trigger receives no impulse in return either, so the body it stands for is not slowed.
    EXPECT_EQ(w.ForeignImpulse(shot), Vector2(0.f));
    const std::string b = std::to_string(body.index);
    std::vector<std::string> kinds;
    for (const std::string& l : j.lines)
        kinds.push_back(l.substr(l.find(' ') + 1));
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"begin foreign-trigger:" + b + "-" + std::to_string(shot.index),
                                        "end foreign-trigger:" + b + "-" + std::to_string(shot.index),
                                        "begin static-trigger:" + b + "-" + std::to_string(zone.index),
                                        "end static-trigger:" + b + "-" + std::to_string(zone.index)}));
}

TEST(CrowdWorldTest, DestroyedSideEndsWithoutEvent) {
    CrowdWorld w;
    // The box takes half extents, so its near face is at x = 0.5, exactly at the body's rim: the
    // touch begins in the first step.
    Wall(w, Shape::Box({1.f, 0.f}, {0.5f, 2.f}), false, true);
    BodyDef d;
    d.position = {0.f, 0.f};
    d.velocity = {1.f, 0.f};
    const BodyId body = w.CreateBody(d);
    w.Step(kDt);
    ASSERT_EQ(w.ContactBegins().size(), 1u);
    // The wall is still there and the touch was open, yet no end follows. Whoever keeps a list of
    // open pairs has to drop those of a body when destroying it.
    w.DestroyBody(body);
    EXPECT_FALSE(w.IsValid(body));
    w.Step(kDt);
    EXPECT_TRUE(w.ContactEnds().empty());
    // The index comes back only after that step, with a new generation.
    const BodyId again = w.CreateBody(d);
    EXPECT_FALSE(w.IsValid(body));
    EXPECT_TRUE(w.IsValid(again));
    EXPECT_NE(again, body);
}

}  // namespace
