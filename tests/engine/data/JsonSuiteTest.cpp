// Every JSON reader against the cases of a public JSON parser test suite: none crashes, text the suite
// calls valid is read, text it calls invalid is refused with a line naming the file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/content/ContentLoader.h"
#include "engine/core/LayerMask.h"
#include "engine/data/Assets.h"
#include "engine/data/JsonParser.h"
#include "engine/data/JsonUtility.h"
#include "engine/storage/MemoryFileSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "support/JsonSuite.h"
#include "support/LogCapture.h"

namespace {

using testing_support::JsonCase;

// A small target for the record reader: one number and one string, visited by name.
struct Record {
    int count = 0;
    std::string name;
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("name", name);
    }
};

// Tells valid text with an object at the top from valid text such as an array or a bare number.
// The readers below accept only objects, so for them a valid case can still be one to refuse.
bool IsObject(const JsonCase& c) {
    nlohmann::json doc;
    return engine::JsonParser::Parse(c.text, doc).ok && doc.is_object();
}

TEST(JsonSuiteTest, ParserAcceptsValidAndRefusesInvalidText) {
    const auto cases = testing_support::JsonSuiteCases();
    // Without the suite's cases the loop would run zero times and the test would pass having
    // checked nothing, so it is reported as skipped.
    if (cases.empty()) GTEST_SKIP() << testing_support::JsonSuiteMissing();
    for (const JsonCase& c : cases) {
        // Puts the name of the case into each failure message, since one loop covers them all.
        SCOPED_TRACE(c.name);
        nlohmann::json doc;
        const auto result = engine::JsonParser::Parse(c.text, doc);
        // Verdict 'y' must be read and 'n' refused. A case with another verdict may go either way
        // and only has to return.
        if (c.verdict == 'y') {
            EXPECT_TRUE(result.ok) << result.error;
        }
        if (c.verdict == 'n') {
            EXPECT_FALSE(result.ok);
            EXPECT_FALSE(result.error.empty());
            // A refused text must leave the document null, not half filled.
            EXPECT_TRUE(doc.is_null());
        }
    }
}

TEST(JsonSuiteTest, ContentLoaderReportsEveryRefusedFile) {
    const auto cases = testing_support::JsonSuiteCases();
    if (cases.empty()) GTEST_SKIP() << testing_support::JsonSuiteMissing();
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        engine::MemoryFileSystem fs;
        fs.files["content/templates/Case.json"] = c.text;
        const auto report = engine::ContentLoader::LoadAll(fs, "content");
        if (c.verdict == 'n') {
            // The path after the file name is "/", the root of the document, because text that
            // cannot be parsed has no inner place to point at.
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "content/templates/Case.json: /: "));
        }
        // Valid text divides here: an object loads without errors, while another kind of value is
        // refused for its type and not for its syntax.
        if (c.verdict == 'y' && IsObject(c)) {
            EXPECT_TRUE(report.ok());
        } else if (c.verdict == 'y') {
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Error, "content/templates/Case.json: /: expected an object"));
        }
        // Assets and layer names are global, so what one case loaded would otherwise still be
        // there for the next.
        engine::Assets::Clear();
        engine::LayerMask::ResetNames();
    }
}

TEST(JsonSuiteTest, SettingsKeepEveryRefusedFileAside) {
    const auto cases = testing_support::JsonSuiteCases();
    if (cases.empty()) GTEST_SKIP() << testing_support::JsonSuiteMissing();
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        engine::MemoryFileSystem fs;
        fs.files["data/PlayerPrefs.json"] = c.text;
        engine::PlayerPrefs::Open(fs, "data");
        const bool damaged =
            log.Contains(engine::LogLevel::Error, "data/PlayerPrefs.json: damaged settings file");
        // For settings, valid JSON that is not an object counts as damage just as broken text
        // does.
        if (c.verdict == 'n' || (c.verdict == 'y' && !IsObject(c))) {
            EXPECT_TRUE(damaged);
            // The refused text is kept unchanged under a numbered name. Each case has its own file
            // system, so the number is 1 every time.
            EXPECT_EQ(fs.files["data/PlayerPrefs.json.damaged-1"], c.text);
        }
        if (c.verdict == 'y' && IsObject(c)) {
            EXPECT_FALSE(damaged);
        }
        // Whatever the file held, settings must still take and return values afterwards.
        engine::PlayerPrefs::SetInt("after", 1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("after"), 1);
        // The settings are global and were opened on this pass's local file system, so they are
        // closed before it goes out of scope.
        engine::PlayerPrefs::Close();
    }
}

TEST(JsonSuiteTest, RecordReaderRefusesInvalidText) {
    const auto cases = testing_support::JsonSuiteCases();
    if (cases.empty()) GTEST_SKIP() << testing_support::JsonSuiteMissing();
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        Record record;
        const bool read = engine::JsonUtility::FromJsonOverwrite(c.text, record, "save.json");
        if (c.verdict == 'n') {
            EXPECT_FALSE(read);
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "save.json: "));
        }
        if (c.verdict == 'y') {
            // Reading a record needs an object, so valid text such as [] must return false here.
            EXPECT_EQ(read, IsObject(c));
        }
    }
}

}  // namespace
