/*
 * Tests settings and save data against in-memory file systems. The PlayerPrefs tests open a store,
 * change it and open it again to see what was really written. The JsonUtility tests send a nested
 * Record through text and back, using the Fields templates that name its members. The atomic write
 * tests break one file step at a time and compare the complete set of files.
 */
#include <gtest/gtest.h>

#include "engine/assets/JsonUtility.h"
#include "engine/storage/MemoryFileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/FaultyFileSystem.h"
#include "support/LogCapture.h"

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    // PlayerPrefs is static and was opened on this fixture's fs, so it is closed here, before the
    // fixture's members are destroyed.
    void TearDown() override { engine::PlayerPrefs::Close(); }
    engine::MemoryFileSystem fs;
};

TEST_F(PlayerPrefsTest, ValuesSurviveAReopen) {
    engine::PlayerPrefs::Open(fs, "data");
    engine::PlayerPrefs::SetInt("level", 12);
    engine::PlayerPrefs::SetFloat("volume", 0.25f);
    // A float without a fraction must still read back as a float, even if its text looks like an
    // integer.
    engine::PlayerPrefs::SetFloat("whole", 2.f);
    engine::PlayerPrefs::SetString("cohort", "B \"quoted\"");
    EXPECT_EQ(fs.writeCount, 4);  // every change is written at once

    // Opening again reads the file, so the checks below see stored values.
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
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("cohort"));
}

TEST_F(PlayerPrefsTest, DamagedFileIsKeptAsideAndReplacedByDefaults) {
    testing_support::LogCapture log;
    fs.files["data/PlayerPrefs.json"] = "{\"level\": 3,";
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "data/PlayerPrefs.json: damaged settings file (malformed JSON)"));
    // The damaged text is kept unchanged in the .bak file, and the original path stays absent
    // until the next Set. Nothing is salvaged: level reads as the default 1, not 3.
    EXPECT_EQ(fs.files["data/PlayerPrefs.json.bak"], "{\"level\": 3,");
    EXPECT_FALSE(fs.Exists("data/PlayerPrefs.json"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level", 1), 1);
    engine::PlayerPrefs::SetInt("level", 4);
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 4);
}

TEST_F(PlayerPrefsTest, ValuesOfUnknownKindAreSkipped) {
    testing_support::LogCapture log;
    fs.files["data/PlayerPrefs.json"] = R"({"ok": 1, "list": [1, 2]})";
    engine::PlayerPrefs::Open(fs, "data");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ok"), 1);
    // Only the array is dropped, with a warning that names its key; the valid entry beside it
    // still loads.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("list"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "data/PlayerPrefs.json: /list"));
}

struct Inner {
    int a = 1;
    std::vector<float> values{0.5f, 2.f};
    // One member list serves both writing and reading. The visitor gets each name with a reference
    // to the field, and the order of the calls is the order in the JSON.
    template <class V>
    void Fields(V& v) {
        v("a", a);
        v("values", values);
    }
};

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
    // 0.1f has to come out as 0.1 rather than its longer exact value, 2.f as 2, and a Vector3 as a
    // plain array.
    EXPECT_EQ(engine::JsonUtility::ToJson(r),
              R"({"big":1,"flag":true,"text":"a\"b","ratio":0.1,"pos":[1,2,3],"inner":{"a":1,"values":[0.5,2]},)"
              R"("list":[{"a":1,"values":[0.5,2]},{"a":2,"values":[]}]})");
}

TEST(JsonUtilityTest, ReadOverwritesPresentFieldsAndKeepsTheRest) {
    Record r;
    // Too large for 32 bits, so a narrower integer on the way would change it.
    r.big = 9000000000LL;
    r.flag = false;
    // A new Record starts with two list entries, so the empty array in the text must replace them.
    r.list.clear();
    const std::string text = engine::JsonUtility::ToJson(r);
    Record back;
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(text, back));
    EXPECT_EQ(engine::JsonUtility::ToJson(back), text);

    Record partial;
    ASSERT_TRUE(engine::JsonUtility::FromJsonOverwrite(R"({"text":"new"})", partial));
    EXPECT_EQ(partial.text, "new");
    EXPECT_EQ(partial.big, 1);

    testing_support::LogCapture log;
    EXPECT_FALSE(engine::JsonUtility::FromJsonOverwrite("{broken", partial, "save.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save.json: malformed JSON"));
    // A field of the wrong type is logged and keeps its value, but the call still returns true,
    // unlike the malformed text above.
    EXPECT_TRUE(engine::JsonUtility::FromJsonOverwrite(R"({"big":"x"})", partial, "save.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save.json: /big: expected an integer"));
    EXPECT_EQ(partial.big, 1);
}

class AtomicWriteTest : public ::testing::TestWithParam<testing_support::FileStep> {};

TEST_P(AtomicWriteTest, AFailedStepLeavesTheOldContentAndNoTemporaryFile) {
    testing_support::FaultyFileSystem fs;
    fs.memory.files["data/record.json"] = "old whole content";
    fs.failAt = GetParam();
    EXPECT_FALSE(fs.WriteAtomic("data/record.json", "new whole content"));
    // Comparing the complete map also catches a leftover temporary file under any name.
    EXPECT_EQ(fs.memory.files, (std::map<std::string, std::string>{{"data/record.json", "old whole content"}}));

    fs.failAt.reset();
    EXPECT_TRUE(fs.WriteAtomic("data/record.json", "new whole content"));
    EXPECT_EQ(fs.memory.files, (std::map<std::string, std::string>{{"data/record.json", "new whole content"}}));
}

INSTANTIATE_TEST_SUITE_P(Steps, AtomicWriteTest,
                         ::testing::Values(testing_support::FileStep::Open, testing_support::FileStep::Write,
                                           testing_support::FileStep::Flush, testing_support::FileStep::Close,
                                           testing_support::FileStep::Rename),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

}  // namespace
