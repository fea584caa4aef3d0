/*
 * Checks that the first component of a type to wake becomes the shared instance, while a second
 * one only draws a warning and still runs its own wake hook.
 */
#include "toolkit/UniqueInstance.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

namespace unique_test {

class Service : public Pelk::Toolkit::UniqueInstance<Service> {
public:
    int awakenings = 0;
    void AwakeInstance() override { ++awakenings; }
};

}  // namespace unique_test

namespace {

using unique_test::Service;

TEST(UniqueInstanceTest, FirstRegistersDuplicatesWarnAndStillAwake) {
    testing_support::LogCapture log;
    engine::World world;
    auto* first = world.CreateGameObject("A")->AddComponent<Service>();
    auto* second = world.CreateGameObject("B")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(first->awakenings, 1);
    EXPECT_EQ(second->awakenings, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "There is more than one instance of type unique_test::Service"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // The tick lets the destruction take effect. The second service is still alive here but isn't
    // promoted, so the slot reads as empty until a newly added component registers itself.
    world.Destroy(first->gameObject());
    world.Tick(0.02f);
    EXPECT_EQ(Service::Instance(), nullptr);  // never cleared, but the dead instance reads as nothing
    auto* third = world.CreateGameObject("C")->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), third);
}

}  // namespace
