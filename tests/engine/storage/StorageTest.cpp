/*
 * Exercises the stored side of the engine against in-memory file systems: settings that are saved
 * and reloaded, JSON written from and read into structs, snapshots of data files, and atomic
 * writes. The settings tests plant a file, open the settings on it and check three things: the
 * values read, the log lines, and what is left in the file system. The snapshot tests copy named
 * files from one file system to another and compare reads on both. The atomic write tests make one
 * step fail at a time and compare the whole file map afterwards.
 */
#include <gtest/gtest.h>

#include "engine/data/JsonUtility.h"
#include "engine/storage/DataSnapshot.h"
#include "engine/storage/MemoryFileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/FaultyFileSystem.h"
#include "support/LogCapture.h"

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // The settings are reached through static functions and write through the file system they
    // were opened on. Closing here ends that use before fs is destroyed with the fixture.
    void TearDown() override { engine::PlayerPrefs::Close(); }
    engine::MemoryFileSystem fs;
};

TEST_F(PlayerPrefsTest, ValuesSurviveAReopen) {
    engine::PlayerPrefs::Open(fs, "data");
    engine::PlayerPrefs::SetInt("level", 12);
    engine::PlayerPrefs::SetFloat("volume", 0.25f);
    engine::PlayerPrefs::SetFloat("whole", 2.f);
    engine::PlayerPrefs::SetString("cohort", "B \"quoted\"");
    EXPECT_EQ(fs.writeCount, 4);  // every change is written at once

    // Opening again reads the file back, so the checks below see stored values and not those left
    // in memory.
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("whole"), 2.f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("cohort"), "B \"quoted\"");
    // A key of another type reads as the default.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_EQ(engine::PlayerPrefs::GetString("missing", "dflt"), "dflt");

    engine::PlayerPrefs::DeleteKey("level");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("level"));
    // The key checked after the reopen was removed by this call alone, which shows that the
    // removal reached the file.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("cohort"));
}

struct DamagedSettings {
    const char* name;
    std::string text;
    const char* reason;
    // Prints the name in place of the raw byte dump gtest falls back to for a struct it cannot
    // print.
    friend void PrintTo(const DamagedSettings& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds the parameter without a second ::testing::Test base, so the settings
// fixture can be reused.
class DamagedSettingsTest : public PlayerPrefsTest, public ::testing::WithParamInterface<DamagedSettings> {};

// The damaged file is kept aside under a numbered name that the log line gives; the settings start from
// defaults and the next change writes a fresh file.
TEST_P(DamagedSettingsTest, IsKeptAsideAndReplacedByDefaults) {
    testing_support::LogCapture log;
    fs.files["data/PlayerPrefs.json"] = GetParam().text;
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     std::string("data/PlayerPrefs.json: damaged settings file (") + GetParam().reason))
        << (log.lines.empty() ? "" : log.lines.back().message);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept aside as data/PlayerPrefs.json.damaged-1"));
    EXPECT_EQ(fs.files["data/PlayerPrefs.json.damaged-1"], GetParam().text);
    EXPECT_FALSE(fs.Exists("data/PlayerPrefs.json"));
    // The truncated case holds a level of 3 before the point where it breaks off. Reading 1 here
    // shows that nothing parsed before the error is used.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level", 1), 1);
    engine::PlayerPrefs::SetInt("level", 4);
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 4);
}

// The truncated text is 12 characters long, so column 13 is just past its end. 1e400 is above the
// largest double (about 1.8e308), 300 brackets exceed the limit of 256 levels, and 16 << 20
// characters plus the JSON around them pass 16 MB. The names become part of the test names, so
// they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedSettingsTest,
    ::testing::Values(DamagedSettings{"Truncated", "{\"level\": 3,", "malformed JSON at line 1, column 13"},
                      DamagedSettings{"NotAnObject", "[1, 2]", "expected a JSON object"},
                      DamagedSettings{"NumberBeyondDouble", "{\"volume\": 1e400}",
                                      "number out of range at line 1"},
                      DamagedSettings{"NestedTooDeep", std::string(300, '[') + std::string(300, ']'),
                                      "arrays and objects nested deeper than 256 levels"},
                      DamagedSettings{"LargerThan16MB", "{\"k\": \"" + std::string(16 << 20, 'x') + "\"}",
                                      "cannot be read: is larger than 16 MB"}),
    [](const ::testing::TestParamInfo<DamagedSettings>& p) { return std::string(p.param.name); });

// Each damage keeps its own copy; the oldest go once more than three are kept.
TEST_F(PlayerPrefsTest, DamagedCopiesAreNumberedAndTheNewestThreeKept) {
    testing_support::LogCapture log;
    // The texts "{1" to "{5" are all malformed but differ, so a copy's content tells which round
    // it came from. Numbers keep rising: the fifth copy is named 5, although lower numbers have
    // been dropped by then.
    for (int i = 1; i <= 5; ++i) {
        fs.files["data/PlayerPrefs.json"] = "{" + std::to_string(i);
        engine::PlayerPrefs::Open(fs, "data");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "kept aside as data/PlayerPrefs.json.damaged-" + std::to_string(i)));
    }
    EXPECT_FALSE(fs.Exists("data/PlayerPrefs.json.damaged-2"));
    EXPECT_EQ(fs.files["data/PlayerPrefs.json.damaged-3"], "{3");
    EXPECT_EQ(fs.files["data/PlayerPrefs.json.damaged-5"], "{5");
}

// Something in the file's place that cannot even be read (a folder, a FIFO) is moved aside the same way.
TEST_F(PlayerPrefsTest, UnreadableEntryIsMovedAside) {
    testing_support::LogCapture log;
    // An entry in broken exists but refuses to be read, with the given text as the reason.
    fs.broken["data/PlayerPrefs.json"] = "is a folder";
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "data/PlayerPrefs.json: damaged settings file (cannot be read: is a folder); kept aside "
                     "as data/PlayerPrefs.json.damaged-1"));
    EXPECT_TRUE(fs.Exists("data/PlayerPrefs.json.damaged-1"));
    engine::PlayerPrefs::SetInt("level", 2);
    // The new file holds just the changed key, since the settings started out empty.
    EXPECT_EQ(fs.files["data/PlayerPrefs.json"], R"({"level":2})");
}

// Keys given twice keep the last value, with a warning naming the key.
TEST_F(PlayerPrefsTest, RepeatedKeyWarnsAndKeepsTheLastValue) {
    testing_support::LogCapture log;
    fs.files["data/PlayerPrefs.json"] = R"({"level": 1, "level": 2})";
    engine::PlayerPrefs::Open(fs, "data");
    // A duplicate is not damage: the file still loads and the later value wins.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "data/PlayerPrefs.json: /level: duplicate key"));
}

TEST_F(PlayerPrefsTest, ValuesOfUnknownKindAreSkipped) {
    testing_support::LogCapture log;
    // Here the file is valid and single values are left out: 4294967296 is 2^32 and too large for
    // an int, the next is the largest unsigned 64-bit number, and 1e300 fits a double but not a
    // float. The key "ok" must load despite its neighbours.
    fs.files["data/PlayerPrefs.json"] =
        R"({"ok": 1, "list": [1, 2], "big": 4294967296, "huge": 18446744073709551615, "wide": 1e300})";
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ok"), 1);
    for (const char* key : {"list", "big", "huge", "wide"}) {
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("data/PlayerPrefs.json: /") + key))
            << key;
    }
}

// Fields hands each name and member to a visitor, so one list serves both writing and reading. The
// order of the calls is the order in the JSON.
struct Inner {
    int a = 1;
    std::vector<float> values{0.5f, 2.f};
    template <class V>
    void Fields(V& v) {
        v("a", a);
        v("values", values);
    }
};

// The defaults pick awkward output: a quote that needs escaping, 0.1f, which must not appear as a
// widened double, nested structs, and a list whose second item holds an empty array.
struct Record {
    std::int64_t big = 1;
    bool flag = true;
    std::string text = "a\"b";
    float ratio = 0.1f;
    engine::Vector3 pos{1.f, 2.f, 3.f};
    Inner inner;
    std::vector<Inner> list{Inner{}, Inner{2, {}}};
    template <class V>
    void Fields(V& v) {
        v("big", big);
        v("flag", flag);
        v("text", text);
        v("ratio", ratio);
        v("pos", pos);
        v("inner", inner);
        v("list", list);
    }
};

TEST(JsonUtilityTest, WritesFieldsInDeclaredOrderWithoutWhitespace) {
    const Record r;
    EXPECT_EQ(
        engine::JsonUtility::ToJson(r),
        R"({"big":1,"flag":true,"text":"a\"b","ratio":0.1,"pos":[1,2,3],"inner":{"a":1,"values":[0.5,2]},)"
        R"("list":[{"a":1,"values":[0.5,2]},{"a":2,"values":[]}]})");
}

TEST(JsonUtilityTest, ReadOverwritesPresentFieldsAndKeepsTheRest) {
    Record r;
    // 9000000000 does not fit in 32 bits, so the number has to be carried at full width in both
    // directions.
    r.big = 9000000000LL;
    r.flag = false;
    r.list.clear();
    const std::string text = engine::JsonUtility::ToJson(r);
    Record back;
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(text, back));
    // The fresh record starts with two list items. Equal text shows that the empty list replaced
    // them instead of being merged in.
    EXPECT_EQ(engine::JsonUtility::ToJson(back), text);

    Record partial;
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(R"({"text":"new"})", partial));
    EXPECT_EQ(partial.text, "new");
    EXPECT_EQ(partial.big, 1);

    testing_support::LogCapture log;
    // Text that cannot be parsed returns false. A value of the wrong type further down still
    // returns true: it is logged with its path and the field keeps what it had.
    EXPECT_FALSE(engine::JsonUtility::FromJsonOverwrite("{broken", partial, "save.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save.json: malformed JSON"));
    EXPECT_TRUE(engine::JsonUtility::FromJsonOverwrite(R"({"big":"x"})", partial, "save.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save.json: /big: expected an integer"));
    EXPECT_EQ(partial.big, 1);
}

// The order here is also the order of the entries in a snapshot.
constexpr std::string_view kStartFiles[] = {"SavedData.json", "PlayerPrefs.json", "PublisherServices.json"};

// What a run reads at start is taken byte for byte, unreadable entries with their reason, and comes back
// the same in another folder: the same reads give the same bytes or the same refusal.
TEST(DataSnapshotTest, TakesTheNamedFilesAndRestoresThemElsewhere) {
    engine::MemoryFileSystem player;
    // The explicit length of 13 counts 11 characters of JSON, a zero byte and 0xff; without it the
    // string would end at the zero.
    player.files["data/SavedData.json"] = std::string("{\"level\":3}\0\xff", 13);
    player.broken["data/PlayerPrefs.json"] = "is not a regular file";
    player.files["data/GameAnalytics.jsonl"] = "{\"event\":\"build\"}\n";
    engine::DataSnapshot snapshot;
    std::string error;
    ASSERT_TRUE(engine::DataSnapshot::Take(player, "data", kStartFiles, snapshot, error)) << error;
    // The third named file does not exist, so it gets no entry. For a readable file the last field
    // holds its bytes, for an unreadable one the reason.
    EXPECT_EQ(snapshot.files,
              (std::vector<engine::DataFile>{{"SavedData.json", true, std::string("{\"level\":3}\0\xff", 13)},
                                             {"PlayerPrefs.json", false, "is not a regular file"}}));

    engine::MemoryFileSystem replay;
    snapshot.Restore(replay, "replay-data");
    for (const std::string_view name : kStartFiles) {
        std::string before, after;
        const std::string rel(name);
        // Both reads run inside this line and fill the strings compared next, so it has to come
        // first. The missing file is included: it must be refused in both places.
        EXPECT_EQ(replay.ReadFile("replay-data/" + rel, after), player.ReadFile("data/" + rel, before))
            << name;
        EXPECT_EQ(after, before) << name;
        EXPECT_EQ(replay.Exists("replay-data/" + rel), player.Exists("data/" + rel)) << name;
    }
    EXPECT_FALSE(replay.Exists("replay-data/GameAnalytics.jsonl")) << "only the named files are taken";
}

TEST(DataSnapshotTest, RefusesFilesBeyondTheBoundAndKeepsWhatItHad) {
    engine::MemoryFileSystem fs;
    // Two bytes short of the bound, which the "{}" in the second file fills exactly. Making that
    // "{ }" adds one byte and gives the 1048577 in the message.
    fs.files["data/SavedData.json"].assign(engine::DataSnapshot::kMaxBytes - 2, 'x');
    fs.files["data/PublisherServices.json"] = "{}";
    engine::DataSnapshot snapshot;
    std::string error;
    ASSERT_TRUE(engine::DataSnapshot::Take(fs, "data", kStartFiles, snapshot, error)) << "exactly the bound";
    EXPECT_EQ(snapshot.Bytes(), engine::DataSnapshot::kMaxBytes);

    fs.files["data/PublisherServices.json"] = "{ }";
    EXPECT_FALSE(engine::DataSnapshot::Take(fs, "data", kStartFiles, snapshot, error));
    EXPECT_EQ(error,
              "data: 1048577 bytes in SavedData.json, PublisherServices.json; at most 1048576 are kept");
    // Index 1 is the publisher file, because the absent settings file takes no entry. Its old "{}"
    // shows that a refused call leaves the earlier snapshot as it was.
    EXPECT_EQ(snapshot.files.at(1).bytes, "{}");
}

// The parameter is the step of the write that is made to fail.
class AtomicWriteTest : public ::testing::TestWithParam<testing_support::FileStep> {};

TEST_P(AtomicWriteTest, AFailedStepLeavesTheOldContentAndNoTemporaryFile) {
    testing_support::FaultyFileSystem fs;
    fs.memory.files["data/record.json"] = "old whole content";
    fs.failAt = GetParam();
    EXPECT_FALSE(fs.WriteAtomic("data/record.json", "new whole content"));
    // Comparing the whole map checks two things at once: the old content is intact, and no extra
    // file is left under any other name.
    EXPECT_EQ(fs.memory.files,
              (std::map<std::string, std::string>{{"data/record.json", "old whole content"}}));

    // The same write is repeated with no fault set, so a failed attempt must not block the next
    // one.
    fs.failAt.reset();
    EXPECT_TRUE(fs.WriteAtomic("data/record.json", "new whole content"));
    EXPECT_EQ(fs.memory.files,
              (std::map<std::string, std::string>{{"data/record.json", "new whole content"}}));
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicWriteTest,
                         ::testing::Values(testing_support::FileStep::Open, testing_support::FileStep::Write,
                                           testing_support::FileStep::Flush, testing_support::FileStep::Close,
                                           testing_support::FileStep::Rename),
                         [](const auto& p) { return ::testing::PrintToString(p.param); });

}  // namespace
