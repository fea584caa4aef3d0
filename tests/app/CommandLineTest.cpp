// The game's command line and start-up faults, as the player meets them: each case is an argument list
// (and, for the start-up faults, a folder made for it), the exit code and the line that explains it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/ExitCode.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// One command line and what the parser must make of it. The arguments start with the first option;
// the program name is not among them. A new case needs a name of its own made of letters, digits
// or underscores, because it becomes part of the test's name.
struct ParseCase {
    const char* name;
    std::vector<const char*> args;
    int exitCode;  // -1: the game runs
    // Searched for as a part of the text, so a case may quote just the piece that matters, as the
    // ones without the leading "error: " do.
    const char* message;
    // GoogleTest finds this by argument-dependent lookup and shows the case's name in a failure;
    // otherwise it would print the raw bytes of the struct.
    friend void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }
};

class CommandLineTest : public ::testing::TestWithParam<ParseCase> {};

// Parses in this process and starts no game, so file names such as "run.rep" in the arguments need
// not exist.
TEST_P(CommandLineTest, ExitsWithItsCodeAndMessage) {
    app::Options options;
    const auto result = app::CommandLine::Parse(GetParam().args, options);
    // A result that lets the game run is mapped to -1, so one comparison covers both outcomes: a
    // line that should run but is refused shows its exit code against -1, and the reverse shows -1
    // against the expected code.
    EXPECT_EQ(result.run ? -1 : result.exitCode, GetParam().exitCode);
    EXPECT_NE(result.text.find(GetParam().message), std::string::npos) << result.text;
}

// The number cases sit on the edges of the ranges: seed 4294967295 runs and 4294967296 is refused,
// while level 2147483646 runs. 9223372036854775807 still fits a signed 64-bit integer and
// 99999999999999999999 fits no 64-bit type, yet both must end in the same range message. The
// 50-digit seed is quoted as its first 40 digits and "...". The remaining cases pair options with
// modes: an option that has no effect in the chosen mode is a usage error rather than being
// ignored, so a new option or mode needs a case on each side.
INSTANTIATE_TEST_SUITE_P(
    Args, CommandLineTest,
    ::testing::Values(
        ParseCase{"Help", {"--help"}, app::kExitOk, "  64  usage error"},
        ParseCase{
            "HeadlessRun", {"--headless", "--frames", "0", "--seed=4294967295", "--threads", "4"}, -1, ""},
        ParseCase{"ThreadsOutOfRange",
                  {"--headless", "--threads", "0"},
                  app::kExitUsage,
                  "error: --threads: expected a whole number from 1 to 8, not \"0\""},
        ParseCase{"PrintLevelWithHeadless", {"--headless", "--print-level", "--level", "2147483646"}, -1, ""},
        ParseCase{"NotANumber",
                  {"--headless", "--frames", "abc"},
                  app::kExitUsage,
                  "error: --frames: expected a whole number from 0 to 2147483647, not \"abc\""},
        ParseCase{"NotAWholeNumber",
                  {"--headless", "--frames", "1e3"},
                  app::kExitUsage,
                  "--frames: expected a whole number from 0 to 2147483647, not \"1e3\""},
        ParseCase{"Negative",
                  {"--headless", "--frames=-1"},
                  app::kExitUsage,
                  "--frames: expected a whole number from 0 to 2147483647, not \"-1\""},
        ParseCase{"BeyondSixtyFourBits",
                  {"--print-level", "--level", "99999999999999999999"},
                  app::kExitUsage,
                  "--level: expected a whole number from 0 to 2147483646, not \"99999999999999999999\""},
        ParseCase{"LevelPastTheCatalogue",
                  {"--print-level", "--level", "9223372036854775807"},
                  app::kExitUsage,
                  "--level: expected a whole number from 0 to 2147483646"},
        ParseCase{"SeedBeyond32Bits",
                  {"--seed", "4294967296"},
                  app::kExitUsage,
                  "--seed: expected a whole number from 0 to 4294967295"},
        ParseCase{"LongValueIsCut",
                  {"--seed", "12345678901234567890123456789012345678901234567890"},
                  app::kExitUsage,
                  "not \"1234567890123456789012345678901234567890...\""},
        ParseCase{
            "MissingValue", {"--headless", "--frames"}, app::kExitUsage, "--frames: expected a value (N)"},
        ParseCase{"EmptyScene", {"--scene="}, app::kExitUsage, "--scene: expected a content path"},
        ParseCase{"UnknownOption", {"--fast"}, app::kExitUsage, "error: unknown option \"--fast\""},
        ParseCase{"StrayArgument", {"level9"}, app::kExitUsage, "error: unexpected argument \"level9\""},
        ParseCase{
            "GivenTwice", {"--seed", "1", "--seed", "2"}, app::kExitUsage, "--seed is given more than once"},
        ParseCase{"FlagWithValue", {"--headless=yes"}, app::kExitUsage, "--headless takes no value"},
        ParseCase{
            "ScriptedWindow", {"--frames", "300", "--screenshot", "x.png", "--window", "360x640"}, -1, ""},
        ParseCase{
            "LevelWhenPlaying",
            {"--headless", "--level", "2"},
            app::kExitUsage,
            "--level does nothing in a headless run without --autoplay; it is used with --print-level or "
            "--autoplay"},
        ParseCase{
            "AutoplayFromALevel", {"--headless", "--autoplay", "--levels", "3", "--level", "7"}, -1, ""},
        ParseCase{"AutoplayInAWindow", {"--autoplay", "--frames", "60", "--screenshot", "a.png"}, -1, ""},
        ParseCase{"LevelsWithoutAutoplay",
                  {"--headless", "--levels", "2"},
                  app::kExitUsage,
                  "--levels needs --autoplay"},
        ParseCase{"DataFolderFromALevel",
                  {"--headless", "--autoplay", "--level", "2", "--data-dir", "d"},
                  app::kExitUsage,
                  "--data-dir does nothing with --autoplay --level"},
        ParseCase{"NaivePolicy", {"--headless", "--autoplay", "--policy", "naive", "--levels", "3"}, -1, ""},
        ParseCase{"PolicyWithoutAutoplay",
                  {"--headless", "--policy", "naive"},
                  app::kExitUsage,
                  "--policy needs --autoplay"},
        ParseCase{"PolicyInAWindowWithoutAutoplay",
                  {"--policy=planning"},
                  app::kExitUsage,
                  "--policy needs --autoplay"},
        ParseCase{
            "PolicyWhenPrinting",
            {"--print-level", "--policy", "naive"},
            app::kExitUsage,
            "--policy does nothing with --print-level; it is used in a windowed run or with --headless"},
        ParseCase{"UnknownPolicy",
                  {"--headless", "--autoplay", "--policy", "smart"},
                  app::kExitUsage,
                  "--policy: expected planning or naive, not \"smart\""},
        ParseCase{"NoLevels",
                  {"--headless", "--autoplay", "--levels", "0"},
                  app::kExitUsage,
                  "--levels: expected a whole number from 1 to 2147483647, not \"0\""},
        ParseCase{"AutoplayDoesNotReplay",
                  {"--replay", "a.rep", "--autoplay"},
                  app::kExitUsage,
                  "--autoplay does nothing with --replay; it is used in a windowed run or with --headless"},
        ParseCase{"WindowSizeNotWxH",
                  {"--window", "720by1280"},
                  app::kExitUsage,
                  "--window: expected WIDTHxHEIGHT, each from 90 to 8192 (like 720x1280), not \"720by1280\""},
        ParseCase{
            "WindowTooSmall", {"--window", "20x20"}, app::kExitUsage, "--window: expected WIDTHxHEIGHT"},
        ParseCase{"ScreenshotWithoutFrames",
                  {"--screenshot", "x.png"},
                  app::kExitUsage,
                  "--screenshot needs --frames N, the frame to write"},
        ParseCase{"ScreenshotInAHeadlessRun",
                  {"--headless", "--frames", "3", "--screenshot", "x.png"},
                  app::kExitUsage,
                  "--screenshot does nothing in a headless run; it is used in a windowed run"},
        ParseCase{"WindowSizeWhenPrinting",
                  {"--print-level", "--window", "720x1280"},
                  app::kExitUsage,
                  "--window does nothing with --print-level; it is used in a windowed run"},
        ParseCase{"ReplayHeadless", {"--replay", "run.rep", "--headless", "--content", "c"}, -1, ""},
        ParseCase{"RecordHeadless", {"--headless", "--frames", "60", "--record=run.rep"}, -1, ""},
        ParseCase{"ReplayTakesItsSeedFromTheRecording",
                  {"--replay", "run.rep", "--seed", "3"},
                  app::kExitUsage,
                  "--seed does nothing with --replay"},
        ParseCase{"ReplayTakesItsFramesFromTheRecording",
                  {"--headless", "--replay", "run.rep", "--frames", "10"},
                  app::kExitUsage,
                  "--frames does nothing with --replay"},
        ParseCase{"ReplayPlaysInADataFolderOfItsOwn",
                  {"--replay", "run.rep", "--data-dir", "data"},
                  app::kExitUsage,
                  "--data-dir does nothing with --replay"},
        ParseCase{"RecordingAReplay",
                  {"--replay", "a.rep", "--record", "b.rep"},
                  app::kExitUsage,
                  "--record does nothing with --replay"},
        ParseCase{"ReplayScreenshot", {"--replay", "run.rep", "--screenshot", "last.png"}, -1, ""},
        ParseCase{"ReplayScreenshotWithoutAWindow",
                  {"--replay", "run.rep", "--headless", "--screenshot", "last.png"},
                  app::kExitUsage,
                  "--screenshot needs a window"},
        ParseCase{"RecordWithoutAFile", {"--record="}, app::kExitUsage, "--record: expected a file path"},
        ParseCase{
            "FramesWhenPrinting",
            {"--print-level", "--frames", "3"},
            app::kExitUsage,
            "--frames does nothing with --print-level; it is used in a windowed run or with --headless"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// A command line that must parse, with the policy that has to end up in the options.
struct PolicyCase {
    const char* name;
    std::vector<const char*> args;
    app::AutoplayPolicy policy;
    friend void PrintTo(const PolicyCase& c, std::ostream* os) { *os << c.name; }
};

// A second fixture is needed because a parameterized one is tied to a single parameter type.
class AutoplayPolicyTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(AutoplayPolicyTest, TheBotPlaysThePolicyGiven) {
    app::Options options;
    // ASSERT rather than EXPECT: after a refused command line the options say nothing about the
    // policy, so comparing them would only add a misleading failure.
    ASSERT_TRUE(app::CommandLine::Parse(GetParam().args, options).run);
    EXPECT_EQ(options.policy, GetParam().policy);
}

// The first case gives no --policy and so pins the default; the other two also cover both
// spellings, "--policy planning" and "--policy=naive".
INSTANTIATE_TEST_SUITE_P(
    Policies, AutoplayPolicyTest,
    ::testing::Values(
        PolicyCase{"PlanningByDefault", {"--headless", "--autoplay"}, app::AutoplayPolicy::Planning},
        PolicyCase{"Planning", {"--autoplay", "--policy", "planning"}, app::AutoplayPolicy::Planning},
        PolicyCase{"Naive", {"--headless", "--autoplay", "--policy=naive"}, app::AutoplayPolicy::Naive}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return std::string(info.param.name); });

// The game itself, started as a separate process from folders made for each case.
class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        // Tests within one process run one after another and reuse the path.
        tmp = fs::temp_directory_path() / ("game-run-test-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left if it died before
        // TearDown. A missing folder is no error for remove_all.
        fs::remove_all(tmp);
        fs::create_directories(tmp);
    }
    // remove_all deletes symbolic links themselves and does not follow them, which matters for the
    // cases that link to /dev/zero or to a missing file.
    void TearDown() override { fs::remove_all(tmp); }

    /// Exit code and everything the game printed; a run that does not end in 60 s is stopped (code 124).
    static std::pair<int, std::string> Run(const std::vector<std::string>& args) {
        return testing_support::RunGame(args);
    }

    /// A copy of the shipped content to spoil.
    fs::path CopyContent() const {
        // The recursive option is needed to bring the subfolders along. Call this once per test:
        // copying again would throw on the first file that is already there.
        fs::copy(CONTENT_DIR, tmp / "content", fs::copy_options::recursive);
        return tmp / "content";
    }

    // Valid between SetUp and TearDown. The tests create their files below it, so that one removal
    // cleans up after them.
    fs::path tmp;
};

// One way to start the game from a prepared folder, with the exit code and output it must give.
// The preparation is a function rather than data because it has to run inside the test, once the
// folder exists, and not when the list of cases is built.
struct StartCase {
    const char* name;
    /// Prepares the case's folder; returns the arguments (the data folder and content are added unless
    /// they are among them).
    std::function<std::vector<std::string>(const fs::path& tmp, const fs::path& content)> make;
    int exitCode;
    // Any part of what the game printed; a content fault is quoted as file, JSON pointer and
    // reason.
    std::string message;
    friend void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter through WithParamInterface because GameRunTest already derives from
// ::testing::Test; TestWithParam would bring in a second Test base and make its members ambiguous.
class StartFaultTest : public GameRunTest, public ::testing::WithParamInterface<StartCase> {};

// The common start of a case's arguments: two frames without a window, so a run that finds no
// fault ends by itself. Extra options follow, so Headless({"--scene", "scenes/Nope"}) gives
// --headless --frames 2 --scene scenes/Nope.
std::vector<std::string> Headless(std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--frames", "2"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

/// Sets the value at `pointer` of a content file.
void Patch(const fs::path& file, const std::string& pointer, const nlohmann::json& value) {
    std::ifstream in(file);
    // The whole file is parsed before the same path is opened for writing below, which empties it.
    nlohmann::json doc = nlohmann::json::parse(in);
    // Use a pointer to a value that exists: this operator creates a missing object member instead
    // of failing, so after a field is renamed the patch would add a stray entry and leave the real
    // one as it was. Array positions are part of the pointer, so reordering a list in the shipped
    // content means changing the pointer and the expected message together.
    doc[nlohmann::json::json_pointer(pointer)] = value;
    // Keys come out sorted, since plain json does not keep the file's order; arrays keep theirs,
    // so pointers with positions still hold.
    std::ofstream(file) << doc.dump(1);
}

void WriteText(const fs::path& file, const std::string& text) {
    // Lets a case name a file in a folder that does not exist yet; an existing folder is no error.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST_P(StartFaultTest, ExitsWithItsCodeAndMessage) {
    // The copy has to be there before make runs, because many cases spoil a file in it.
    const fs::path content = CopyContent();
    std::vector<std::string> args = GetParam().make(tmp, content);
    const auto has = [&](const char* name) {
        // Matches the start of an argument, so both "--data-dir" followed by a path and
        // "--data-dir=" count as given. Adding the default as well would make the option appear
        // twice, which is a usage error and would hide the fault under test.
        return std::any_of(args.begin(), args.end(),
                           [&](const std::string& a) { return a.rfind(name, 0) == 0; });
    };
    // The data folder is only named here, not created. Cases that need something in it make it
    // themselves, and the valid run has to succeed without it.
    if (!has("--data-dir")) args.insert(args.end(), {"--data-dir", (tmp / "data").string()});
    if (!has("--content")) args.insert(args.end(), {"--content", content.string()});
    const auto [code, out] = Run(args);
    EXPECT_EQ(code, GetParam().exitCode) << out;
    EXPECT_NE(out.find(GetParam().message), std::string::npos) << out;
}

// The exit code depends on whose input is at fault: a data folder that cannot be used is a run
// failure, broken content is invalid content, an unknown scene is a usage error, and a damaged
// settings file is only reported while the run still ends with success. /proc/self stands for a
// folder that cannot be written because Linux lets nobody create files there, not even root, where
// removing write permission from a normal folder would not stop root.
INSTANTIATE_TEST_SUITE_P(
    Folders, StartFaultTest,
    ::testing::Values(
        StartCase{"ValidRun", [](auto&, auto&) { return Headless(); }, app::kExitOk, "frames=2 "},
        StartCase{"DataDirIsAFile",
                  [](const fs::path& tmp, auto&) {
                      WriteText(tmp / "file", "x");
                      return Headless({"--data-dir", (tmp / "file").string()});
                  },
                  app::kExitRunFailure, "is not a folder"},
        StartCase{"DataDirCannotBeWritten", [](auto&, auto&) { return Headless({"--data-dir", "/proc/self"}); },
                  app::kExitRunFailure, "--data-dir: the data folder \"/proc/self\" cannot be written"},
        StartCase{"DataDirEmpty", [](auto&, auto&) { return Headless({"--data-dir="}); }, app::kExitRunFailure,
                  "--data-dir: the data folder \"\" is an empty path"},
        StartCase{"ContentMissing",
                  [](const fs::path& tmp, auto&) { return Headless({"--content", (tmp / "nothing").string()}); },
                  app::kExitInvalidContent, "nothing: the content folder does not exist"},
        StartCase{"ContentIsAFile",
                  [](const fs::path&, const fs::path& content) {
                      // A file known to exist in the copy, so the path is refused for its kind and
                      // not for being missing.
                      return Headless({"--content", (content / "project.json").string()});
                  },
                  app::kExitInvalidContent, "project.json: the content folder is a file, not a folder"},
        StartCase{"ContentEmpty",
                  [](const fs::path& tmp, auto&) {
                      // The folder must exist, otherwise this would repeat the missing-folder
                      // case.
                      fs::create_directories(tmp / "empty");
                      return Headless({"--content", (tmp / "empty").string()});
                  },
                  app::kExitInvalidContent, "empty: the content folder holds no .json files"},
        StartCase{"SceneMissing", [](auto&, auto&) { return Headless({"--scene", "scenes/Nope"}); }, app::kExitUsage,
                  "No scene \"scenes/Nope\"; scenes: scenes/Demo, scenes/Game"},
        StartCase{"NumberBeyondDouble",
                  [](auto&, const fs::path& content) {
                      // The text is well-formed JSON, but the number is far beyond the largest
                      // double, about 1.8e308. Column 37 is where the number starts: the type
                      // entry with its comma ends at column 18, the key fills 20 to 34, and a
                      // colon and a space follow. Changing the text before the number moves the
                      // expected column.
                      WriteText(content / "defs/Huge.json", R"({"$type": "AIDef", "aiVisualMaxHp": 123123e100000})");
                      return Headless();
                  },
                  app::kExitInvalidContent, "defs/Huge.json: /: number out of range at line 1, column 37"},
        StartCase{"TemplatesNestedTenThousandDeep",
                  [](auto&, const fs::path& content) {
                      std::string open, close;
                      // Each round opens an object and an array, two levels, so the limit of 256
                      // is used up after 128 rounds and the full text goes more than 20000 deep.
                      // The brackets balance, which leaves the depth as the only fault.
                      for (int i = 0; i < 10000; ++i) {
                          open += R"({"children": [)";
                          close += "]}";
                      }
                      WriteText(content / "templates/Deep.json", open + "{}" + close);
                      return Headless();
                  },
                  app::kExitInvalidContent, "templates/Deep.json: /: arrays and objects nested deeper than 256 levels"},
        StartCase{"DanglingSymlink",
                  [](auto&, const fs::path& content) {
                      // The first argument is the target, which is never created; the link itself
                      // sits among the templates, where the loader has to come across it.
                      fs::create_symlink(content / "gone.json", content / "templates/Link.json");
                      return Headless();
                  },
                  app::kExitInvalidContent, "templates/Link.json: dangling symlink"},
        StartCase{"PreloadCountWithoutEnd",
                  [](auto&, const fs::path& content) {
                      // Two thousand million still fits a signed 32-bit integer, so it is the
                      // field's own limit of 10000 that must refuse it, not a failed conversion.
                      Patch(content / "scenes/Game.json",
                            "/objects/0/children/0/components/0/preloadTemplates/0/preloadCount", 2000000000);
                      // Starts in the scene whose file was just patched.
                      return Headless({"--scene", "scenes/Game"});
                  },
                  app::kExitInvalidContent,
                  "scenes/Game.json: /objects/0/children/0/components/0/preloadTemplates/0/preloadCount: expected a "
                  "whole number from 0 to 10000"},
        StartCase{"SplitWithoutEnd",
                  [](auto&, const fs::path& content) {
                      // Position 4 is the fifth component in the template's list. The value is
                      // well above the limit of 100 that the message names.
                      Patch(content / "templates/enemies/Splitter.json", "/components/4/splitData/nbToSpawn", 1000000);
                      return Headless();
                  },
                  app::kExitInvalidContent,
                  "templates/enemies/Splitter.json: /components/4/splitData/nbToSpawn: expected a whole number from 0 "
                  "to 100"},
        StartCase{"NegativeMaxAlive",
                  [](auto&, const fs::path& content) {
                      // The expected text stops before the range, so this case does not pin the
                      // field's upper limit.
                      Patch(content / "scenes/Demo.json", "/objects/0/components/0/maxAlive", -1);
                      return Headless();
                  },
                  app::kExitInvalidContent, "scenes/Demo.json: /objects/0/components/0/maxAlive: expected a whole number"},
        StartCase{"NegativeInterval",
                  [](auto&, const fs::path& content) {
                      // Half a unit below zero shows that fractions are checked too; zero itself
                      // is within the stated range.
                      Patch(content / "scenes/Demo.json", "/objects/0/components/0/interval", -0.5);
                      return Headless();
                  },
                  app::kExitInvalidContent,
                  "scenes/Demo.json: /objects/0/components/0/interval: expected a number of at least 0"},
        StartCase{"EmptyCurve",
                  [](auto&, const fs::path& content) {
                      // The list stays present and of the right type, so only the rule on its
                      // length can refuse it.
                      Patch(content / "defs/CoreDef.json", "/player/moveSpeedCurve/keys", nlohmann::json::array());
                      return Headless();
                  },
                  app::kExitInvalidContent, "defs/CoreDef.json: /player/moveSpeedCurve/keys: expected at least 1 entry"},
        StartCase{"MillionSections",
                  [](auto&, const fs::path& content) {
                      Patch(content / "defs/CoreDef.json", "/levels/0/sectionCount", 1000000);
                      return Headless();
                  },
                  app::kExitInvalidContent,
                  "defs/CoreDef.json: /levels/0/sectionCount: expected a whole number from 0 to 100"},
        StartCase{"NegativeBossSpacing",
                  [](auto&, const fs::path& content) {
                      // Zero is allowed and -1 is the nearest whole number that is not.
                      Patch(content / "defs/CoreDef.json", "/numberOfNormalLevelsForBoss", -1);
                      return Headless();
                  },
                  app::kExitInvalidContent,
                  "defs/CoreDef.json: /numberOfNormalLevelsForBoss: expected a whole number of at least 0"},
        StartCase{"EmptyLevelCatalogue",
                  [](auto&, const fs::path& content) {
                      Patch(content / "defs/CoreDef.json", "/levels", nlohmann::json::array());
                      return Headless();
                  },
                  app::kExitInvalidContent, "defs/CoreDef.json: /levels: expected at least 1 entry"},
        StartCase{"NoBossCatalogue",
                  [](auto&, const fs::path& content) {
                      // An empty boss list is a fault only while numberOfNormalLevelsForBoss is
                      // above 0. The case leaves that field alone, so it relies on the shipped
                      // value being above 0; if that ever becomes 0, patch it here as well.
                      Patch(content / "defs/CoreDef.json", "/bossLevels", nlohmann::json::array());
                      return Headless();
                  },
                  app::kExitInvalidContent,
                  "defs/CoreDef.json: /bossLevels: expected at least 1 entry while numberOfNormalLevelsForBoss is "
                  "above 0"},
        StartCase{"SettingsFileIsAFifo",
                  [](const fs::path& tmp, auto&) {
                      // mkfifo does not create missing parent folders, so this comes first.
                      // Opening a pipe for reading waits until someone writes, and nobody does
                      // here, so a game that opened the file without checking its kind would hang
                      // until it is stopped with code 124 instead of ending with success.
                      fs::create_directories(tmp / "data");
                      ::mkfifo((tmp / "data/PlayerPrefs.json").c_str(), 0600);
                      return Headless();
                  },
                  app::kExitOk,
                  "PlayerPrefs.json: damaged settings file (cannot be read: is not a regular file); kept aside as"},
        StartCase{"SettingsFileIsEndless",
                  [](const fs::path& tmp, auto&) {
                      fs::create_directories(tmp / "data");
                      // Reading /dev/zero never reaches an end, so the game has to judge the link
                      // by what it points to before reading. The message is the same as for the
                      // pipe because the target is a device.
                      fs::create_symlink("/dev/zero", tmp / "data/PlayerPrefs.json");
                      return Headless();
                  },
                  app::kExitOk, "PlayerPrefs.json: damaged settings file (cannot be read: is not a regular file)"},
        StartCase{"SettingsFileIsAFolder",
                  [](const fs::path& tmp, auto&) {
                      // Makes the data folder and, inside it, a folder bearing the settings file's
                      // name.
                      fs::create_directories(tmp / "data/PlayerPrefs.json");
                      return Headless();
                  },
                  app::kExitOk, "PlayerPrefs.json: damaged settings file (cannot be read: is a folder)"}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Printing a level reads the player's folder and writes nothing there, whether it is named or the
// default one (here under a home of the test's own).
TEST_F(GameRunTest, PrintingALevelWritesNothingInTheDataFolder) {
    // Lists everything below a folder, subfolders included. Sorting makes the result comparable,
    // since the order of directory iteration is unspecified.
    const auto files = [](const fs::path& dir) {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(e.path().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    fs::create_directories(tmp / "data");
    // An existing settings file gives the game something to read, and the listing afterwards must
    // hold this one path and nothing more.
    WriteText(tmp / "data/PlayerPrefs.json", "{}");
    // The shipped content is used directly, without a copy, because this test changes nothing in
    // it.
    const auto [code, out] = Run(
        {"--print-level", "--level", "2", "--data-dir", (tmp / "data").string(), "--content", CONTENT_DIR});
    EXPECT_EQ(code, app::kExitOk) << out;
    EXPECT_EQ(files(tmp / "data"), std::vector<std::string>{(tmp / "data/PlayerPrefs.json").string()});

    const fs::path home = tmp / "home";
    fs::create_directories(home);
    // Goes through a shell because Run takes only arguments, while the default data folder depends
    // on the environment. Both HOME and XDG_DATA_HOME are redirected, so whichever the game uses,
    // it lands under the test's folder and not in the real home. The single quotes keep paths with
    // spaces in one piece.
    const std::string command = "HOME='" + home.string() + "' XDG_DATA_HOME='" + (home / "share").string() +
                                "' '" + ARCADE_EXE + "' --print-level --level 2 --content '" + CONTENT_DIR +
                                "' >/dev/null 2>&1";
    // std::system returns the shell's wait status, which is 0 only for a normal exit with code 0.
    // The output is discarded, so this value is all that shows the run succeeded.
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Folders made along the way are tolerated; any other entry fails and is named, and the loop
    // goes on so that one run lists them all.
    for (const std::string& f : files(home)) EXPECT_TRUE(fs::is_directory(f)) << f << " was written";
}

}  // namespace
