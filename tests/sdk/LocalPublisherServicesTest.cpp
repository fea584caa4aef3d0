/*
 * Checks how the local publisher services read their settings file: which cohort and running tests
 * they report, and what they log. Each test puts text into a memory file system, constructs the
 * services on the "data" folder and then queries them. The file must be in place before
 * construction, since its errors are expected in the log before any getter is called. Sound files,
 * missing files, unknown keys, wrong types and refused JSON are covered in turn.
 */
#include "sdk/LocalPublisherServices.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/storage/MemoryFileSystem.h"
#include "support/JsonSuite.h"
#include "support/LogCapture.h"

namespace {

using sdk::LocalPublisherServices;
using testing_support::LogCapture;
using Cohorts = std::vector<std::string>;

// The folder part must match the "data" passed to each constructor, or the services would find no
// file.
constexpr const char* kPath = "data/PublisherServices.json";

// Joins the captured messages so that a failed check shows what was really logged.
std::string AllLines(const LogCapture& log) {
    std::string all;
    for (const auto& l : log.lines) all += l.message + "\n";
    return all;
}

struct ReadCase {
    const char* name;
    const char* text;
    std::optional<std::string> cohort;
    Cohorts running;
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class LocalPublisherReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(LocalPublisherReadTest, ReportsTheStoredCohortAndTests) {
    LogCapture log;
    engine::MemoryFileSystem fs;
    fs.files[kPath] = GetParam().text;
    LocalPublisherServices services(fs, "data");
    EXPECT_EQ(services.GetCohortName(), GetParam().cohort);
    EXPECT_EQ(services.GetRunningTestCohorts(), GetParam().running);
    EXPECT_TRUE(log.lines.empty()) << AllLines(log);
}

// An empty string is a cohort of its own, distinct from null or an absent key, which both mean
// none. An absent test list reads as an empty one, without a warning.
INSTANTIATE_TEST_SUITE_P(
    Files, LocalPublisherReadTest,
    ::testing::Values(
        ReadCase{"Both", R"({"cohortName": "B", "runningTestCohorts": ["A", "B"]})", "B", {"A", "B"}},
        ReadCase{"NullCohort", R"({"cohortName": null, "runningTestCohorts": ["A"]})", std::nullopt, {"A"}},
        ReadCase{"EmptyCohortIsACohort", R"({"cohortName": ""})", "", {}},
        ReadCase{"NothingSet", "{}", std::nullopt, {}}));

// A missing file is a normal state, so nothing at all is logged.
TEST(LocalPublisherServicesTest, MissingFileMeansNoCohortAndNoTests) {
    LogCapture log;
    engine::MemoryFileSystem fs;
    LocalPublisherServices services(fs, "data");
    EXPECT_EQ(services.GetCohortName(), std::nullopt);
    EXPECT_TRUE(services.GetRunningTestCohorts().empty());
    EXPECT_TRUE(log.lines.empty()) << AllLines(log);
}

// Keys are matched by exact case: "cohortname" draws a warning and its "A" is dropped, while
// "cohortName" beside it still gives "B".
TEST(LocalPublisherServicesTest, UnknownKeysAreWarnedAboutAndIgnored) {
    LogCapture log;
    engine::MemoryFileSystem fs;
    fs.files[kPath] = R"({"cohortname": "A", "cohortName": "B"})";
    LocalPublisherServices services(fs, "data");
    EXPECT_EQ(services.GetCohortName(), "B");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "data/PublisherServices.json: /cohortname: unknown field"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

struct DamageCase {
    const char* name;
    const char* text;
    // The text expected after the file path: the place in the document, where "/" is the root and
    // list positions count from 0, then the problem.
    const char* error;
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class LocalPublisherDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(LocalPublisherDamageTest, LogsFileAndFieldThenActsAsIfMissing) {
    LogCapture log;
    engine::MemoryFileSystem fs;
    fs.files[kPath] = GetParam().text;
    LocalPublisherServices services(fs, "data");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(kPath) + ": " + GetParam().error))
        << AllLines(log);
    // One bad field discards the whole file. In TestsNotAList the cohort "B" is valid by itself,
    // but none is reported.
    EXPECT_EQ(services.GetCohortName(), std::nullopt);
    EXPECT_TRUE(services.GetRunningTestCohorts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, LocalPublisherDamageTest,
    ::testing::Values(DamageCase{"Malformed", R"({"cohortName": "B",)", "/: malformed JSON"},
                      DamageCase{"NotAnObject", R"(["B"])", "/: expected a JSON object"},
                      DamageCase{"CohortOfTheWrongType", R"({"cohortName": 3, "runningTestCohorts": ["A"]})",
                                 "/cohortName: expected a string or null"},
                      DamageCase{"TestsNotAList", R"({"cohortName": "B", "runningTestCohorts": "A"})",
                                 "/runningTestCohorts: expected an array of strings"},
                      DamageCase{"TestOfTheWrongType",
                                 R"({"cohortName": "B", "runningTestCohorts": ["A", 2]})",
                                 "/runningTestCohorts/1: expected a string"}));

// The publisher settings file against the JSON parser suite: refused text is logged with the file and
// acts as a missing file.
TEST(LocalPublisherJsonSuiteTest, RefusedTextActsAsMissing) {
    const auto cases = testing_support::JsonSuiteCases();
    if (cases.empty()) GTEST_SKIP() << testing_support::JsonSuiteMissing();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log and file system for each case, so an error left by an earlier one cannot
        // satisfy the check below.
        LogCapture log;
        engine::MemoryFileSystem fs;
        fs.files[kPath] = c.text;
        LocalPublisherServices services(fs, "data");
        // Just the refused cases are checked. Text that parses may still log an error, for
        // instance when it is an array and not an object; for the others it is enough that
        // construction returns.
        if (c.verdict == 'n') {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(kPath) + ": /: ")) << AllLines(log);
            EXPECT_EQ(services.GetCohortName(), std::nullopt);
        }
    }
}

}  // namespace
