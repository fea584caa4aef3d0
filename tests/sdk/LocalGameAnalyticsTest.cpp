/*
 * Checks the event files written by the local analytics and publisher services by comparing their
 * whole text, so key order, number format and line ends all count. Everything is stored in memory,
 * and the faulty file system lets one test make writing fail and then recover.
 */
#include "sdk/LocalGameAnalytics.h"

#include <string>

#include <gtest/gtest.h>

#include "sdk/LocalPublisherServices.h"
#include "support/FaultyFileSystem.h"
#include "support/LogCapture.h"

namespace {

using testing_support::FaultyFileSystem;
using testing_support::FileStep;
using testing_support::LogCapture;

TEST(LocalGameAnalyticsTest, EveryCallIsOneJsonLineAppendedAcrossRuns) {
    FaultyFileSystem fs;
    // A line from an earlier run is already there; finding it first in the result proves that the
    // file is appended to, not replaced.
    fs.memory.files["data/GameAnalytics.jsonl"] = "{\"event\":\"build\",\"build\":\"earlier run\"}\n";
    sdk::LocalGameAnalytics analytics(fs, "data");
    analytics.SetBuild("0.1.0");
    analytics.ProgressionStart("level_1");
    analytics.ProgressionComplete("level_1", 120);
    // A score too large for 32 bits, which must come out undamaged.
    analytics.ProgressionFail("level_2", 9000000000);
    // The value is written with the digits a float needs, 0.33333334; widened to double first, it
    // would read 0.3333333432674408.
    analytics.DesignEvent("Level_Kill_Ratio_0", 1.f / 3.f);
    EXPECT_EQ(
        fs.memory.files["data/GameAnalytics.jsonl"],
        "{\"event\":\"build\",\"build\":\"earlier run\"}\n"
        "{\"event\":\"build\",\"build\":\"0.1.0\"}\n"
        "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"level_1\"}\n"
        "{\"event\":\"progression\",\"status\":\"complete\",\"progression\":\"level_1\",\"score\":120}\n"
        "{\"event\":\"progression\",\"status\":\"fail\",\"progression\":\"level_2\",\"score\":9000000000}\n"
        "{\"event\":\"design\",\"eventId\":\"Level_Kill_Ratio_0\",\"value\":0.33333334}\n");
}

TEST(LocalGameAnalyticsTest, PublisherNoticesAreRecordedTheSameWay) {
    FaultyFileSystem fs;
    // This service gets the inner memory file system directly, so no step can fail here.
    sdk::LocalPublisherServices publisher(fs.memory, "data");
    publisher.SetInterstitialConditions(30, 30, 3, 5, -1, -1);
    publisher.GameStarted("0");
    publisher.GameFinished(true, 120, "1");
    publisher.GameFinished(false, 0, "2");
    publisher.SetCohortName("B");
    EXPECT_EQ(publisher.GetCohortName(), "B");
    // Clearing the cohort is an event too and is recorded as null, while the getter calls add no
    // lines.
    publisher.SetCohortName(std::nullopt);
    EXPECT_EQ(publisher.GetCohortName(), std::nullopt);
    EXPECT_EQ(fs.memory.files["data/PublisherEvents.jsonl"],
              "{\"event\":\"interstitialConditions\",\"delayBeforeFirst\":30,\"delayBetween\":30,"
              "\"gamesBetween\":3,"
              "\"delayAfterRewarded\":5,\"delayFirstAfterLaunch\":-1,\"delayAfterAppOpen\":-1}\n"
              "{\"event\":\"gameStarted\",\"level\":\"0\"}\n"
              "{\"event\":\"gameFinished\",\"won\":true,\"score\":120,\"level\":\"1\"}\n"
              "{\"event\":\"gameFinished\",\"won\":false,\"score\":0,\"level\":\"2\"}\n"
              "{\"event\":\"cohort\",\"cohortName\":\"B\"}\n"
              "{\"event\":\"cohort\",\"cohortName\":null}\n");
}

TEST(LocalGameAnalyticsTest, AFailedAppendIsLoggedOnceAndLaterEventsAreRecordedAgain) {
    LogCapture log;
    FaultyFileSystem fs;
    sdk::LocalGameAnalytics analytics(fs, "data");
    fs.failAt = FileStep::Open;
    analytics.ProgressionStart("level_1");
    analytics.ProgressionStart("level_2");
    // The failure stays switched on for both events, yet just the first is logged, so a full disk
    // does not flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "data/GameAnalytics.jsonl: event could not be recorded"));
    fs.failAt.reset();
    analytics.ProgressionStart("level_3");
    // Events lost during the failure are not kept for later: level_1 and level_2 are absent and
    // the file starts with level_3.
    EXPECT_EQ(fs.memory.files["data/GameAnalytics.jsonl"],
              "{\"event\":\"progression\",\"status\":\"start\",\"progression\":\"level_3\"}\n");
}

}  // namespace
