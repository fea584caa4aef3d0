/*
 * Drives the saved-record controller against an in-memory file system and compares what it stores
 * with exact JSON text. A test usually puts text in the record file, launches a controller, asks
 * it for the record, changes and saves it, then launches another controller to read the result
 * back. The fixture installs its file system process-wide, so the controllers of one test share
 * the same files. A chosen step can be made to fail, and captured log lines show what was
 * reported.
 */
#include "game/progression/SavedData.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/data/JsonUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/progression/AppSettings.h"
#include "game/progression/SavedDataController.h"
#include "support/FaultyFileSystem.h"
#include "support/JsonSuite.h"
#include "support/LogCapture.h"
#include "toolkit/vibration/VibrationManager.h"

namespace {

using engine::LogLevel;
using testing_support::FaultyFileSystem;
using testing_support::FileStep;
using testing_support::JsonCase;
using testing_support::LogCapture;
using Tolvane::SavedData;
using Tolvane::SavedDataController;
using Tolvane::SavedDataTUCategory;
using Tolvane::SavedDataTUType;

// Joins the folder set by the fixture with the name given in Launch(). All three must agree,
// because this is the key looked up in the in-memory files.
constexpr const char* kPath = "data/SavedData.json";
// The exact text of a record with nothing changed. It is compared byte for byte, so a new, renamed
// or reordered field, or another initial value, must be carried over here too.
constexpr const char* kFresh =
    R"({"inventory":{"keys":[],"values":[]},"playerSkins":{"currentId":"","customizablesList":[]},)"
    R"("petsData":{"currentId":"","customizablesList":[]},)"
    R"("weaponsData":{"currentId":"","customizablesList":[],"selectedSpecialWeaponIndex":0},"currentWeapon":"",)"
    R"("specialAttacksData":{"currentId":"","customizablesList":[]},"buffsData":{"currentId":"","customizablesList":[]},)"
    R"("vibrationEnabled":true,"audioEnabled":false,"joystickEnabled":false})";

/// A data folder "data" on a file system that can fail, and saved-record controllers on "SavedData.json".
class SavedDataTest : public ::testing::Test {
protected:
    SavedDataTest() {
        engine::Application::SetFileSystem(&fs);
        engine::Application::SetPersistentDataPath("data");
    }
    // Runs before the members are destroyed, so the process-wide pointer is cleared while fs still
    // exists. The world, declared last, is then destroyed first, ahead of the file system and the
    // log.
    ~SavedDataTest() override {
        engine::Application::SetFileSystem(nullptr);
        engine::Application::SetPersistentDataPath("");
        // The settings test switches the process-wide vibration service.
        Pelk::Toolkit::Vibration::VibrationManager::Enabled = true;
    }

    /// A new controller, as at the next launch: it reads the file again.
    SavedDataController* Launch() {
        // Each launch adds another object to the same world and leaves earlier controllers in
        // place. The path is set after the component is added, so reading the file has to wait
        // until after that.
        auto* controller = world.CreateGameObject("SavedData")->AddComponent<SavedDataController>();
        controller->dataPath = "SavedData.json";
        return controller;
    }
    // Indexing inserts an empty entry when the file is absent, so use Paths() to check which files
    // exist.
    std::string& File() { return fs.memory.files[kPath]; }
    /// Contents of the files kept aside, by name.
    std::vector<std::string> KeptAside() const {
        std::vector<std::string> kept;
        for (const auto& [path, data] : fs.memory.files) {
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test: "data/SavedData.json" itself fails it. The ending of the name is left open.
            if (path.rfind(std::string(kPath) + ".corrupt-", 0) == 0) kept.push_back(data);
        }
        return kept;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& [path, data] : fs.memory.files) paths.push_back(path);
        return paths;
    }
    static std::string Json(const SavedData& data) { return engine::JsonUtility::ToJson(data); }

    LogCapture log;
    FaultyFileSystem fs;
    engine::World world;
};

// With no file present, asking for the record writes the initial values at once, without a save
// call, and this counts as normal: no warning or error.
TEST_F(SavedDataTest, FirstRunWritesAFreshRecord) {
    const SavedData& data = Launch()->SavedData();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Loading data/SavedData.json"));
    EXPECT_EQ(File(), kFresh);
    EXPECT_EQ(Json(data), kFresh);
    EXPECT_EQ(data.inventory.GetCount(SavedDataTUType::CURRENCY), 0);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

TEST_F(SavedDataTest, AFullRecordRoundTripsByteForByteExceptTheHeldSpecialWeapon) {
    // Lives outside the block because the record holds only its address, and the first controller
    // stays in the world after the block ends.
    Tolvane::WeaponDef held;
    held.name = "Rifle";
    {
        SavedDataController* saved = Launch();
        SavedData& d = saved->SavedData();
        d.inventory.AddReward(SavedDataTUType::CURRENCY, 250);
        d.inventory.SetCount(SavedDataTUType::LEVEL_IDX, 7);
        // More than 32 bits can hold (4294967295 at most), so a count narrowed on the way would
        // show up in the text.
        d.inventory.SetCount(SavedDataTUType::BEST_SCORE_DEFAULT, 9000000000);
        d.inventory.AddReward({SavedDataTUCategory::SKIN, "Gold \"edition\""}, 1);
        d.playerSkins.currentId = "Gold";
        d.playerSkins.customizablesList = {{{"Hero", true}}, {{"Gold", false}}};
        d.petsData = {{"Dog", {{{"Dog", true}}}}};
        d.weaponsData.currentId = "Pistol";
        // The inner braces fill id and unlocked, the part shared with the other lists, and the
        // last number is the ammunition. The text puts all three side by side in one object.
        d.weaponsData.customizablesList = {{{"Pistol", true}, -1}, {{"Rifle", true}, 42}};
        d.weaponsData.selectedSpecialWeaponIndex = 1;
        d.weaponsData.special = &held;
        d.currentWeapon = "unused";
        d.specialAttacksData = {{"Freeze", {{{"Shock", true}}, {{"Freeze", true}}}}};
        d.buffsData.customizablesList = {{{"Speed", true}}};
        d.vibrationEnabled = false;
        d.audioEnabled = true;
        d.joystickEnabled = true;
        saved->SaveData();
    }
    const std::string written = File();
    // Keys and values are parallel arrays in the order of first insertion, not sorted by type: 250
    // belongs to type 0, 7 to type 11, 9000000000 to type 10 and 1 to the skin. The special weapon
    // set above has no field here, so it is null after a reload.
    EXPECT_EQ(
        written,
        R"({"inventory":{"keys":[{"type":0,"id":""},{"type":11,"id":""},{"type":10,"id":""},)"
        R"({"type":1,"id":"Gold \"edition\""}],"values":[250,7,9000000000,1]},)"
        R"("playerSkins":{"currentId":"Gold","customizablesList":[{"id":"Hero","unlocked":true},)"
        R"({"id":"Gold","unlocked":false}]},)"
        R"("petsData":{"currentId":"Dog","customizablesList":[{"id":"Dog","unlocked":true}]},)"
        R"("weaponsData":{"currentId":"Pistol","customizablesList":[{"id":"Pistol","unlocked":true,)"
        R"("ammunitions":-1},{"id":"Rifle","unlocked":true,"ammunitions":42}],"selectedSpecialWeaponIndex":1},)"
        R"("currentWeapon":"unused",)"
        R"("specialAttacksData":{"currentId":"Freeze","customizablesList":[{"id":"Shock","unlocked":true},)"
        R"({"id":"Freeze","unlocked":true}]},)"
        R"("buffsData":{"currentId":"","customizablesList":[{"id":"Speed","unlocked":true}]},)"
        R"("vibrationEnabled":false,"audioEnabled":true,"joystickEnabled":true})");

    SavedDataController* next = Launch();
    const SavedData& back = next->SavedData();
    // Keys read from the file find their counts through the program's fixed keys.
    EXPECT_EQ(back.inventory.GetCount(SavedDataTUType::CURRENCY), 250);
    EXPECT_EQ(back.inventory.GetCount(SavedDataTUType::LEVEL_IDX), 7);
    EXPECT_EQ(back.inventory.GetCount({SavedDataTUCategory::SKIN, "Gold \"edition\""}), 1);
    EXPECT_FALSE(back.weaponsData.special);
    EXPECT_EQ(back.weaponsData.customizablesList[1].ammunitions, 42);
    EXPECT_EQ(Json(back), written);
    next->SaveData();
    EXPECT_EQ(File(), written);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct DamageCase {
    const char* name;
    std::string text;
    /// What the error line says after "data/SavedData.json: ".
    std::string error;
    // GoogleTest finds this by argument lookup and shows the name in place of the object's raw
    // bytes.
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class SavedDataDamageTest : public SavedDataTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(SavedDataDamageTest, IsKeptAsideByteForByteAndAFreshRecordIsWritten) {
    File() = GetParam().text;
    const SavedData& data = Launch()->SavedData();
    EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(kPath) + ": " + GetParam().error));
    EXPECT_TRUE(
        log.Contains(LogLevel::Error,
                     std::string(kPath) + ": unreadable saved record kept aside as " + kPath + ".corrupt-"));
    EXPECT_EQ(KeptAside(), std::vector<std::string>{GetParam().text});
    EXPECT_EQ(Json(data), kFresh);
    EXPECT_EQ(File(), kFresh);
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }
/// "/currentWeapon/0/0...": the array at `depth` below the field.
std::string NestedPointer(int depth) {
    // Below the field each level adds "/0". The root object is level 1 and the field's own array
    // level 2, so the array at depth 62 is level 64 and the one at depth 63 is level 65, the first
    // to be refused.
    std::string pointer = "/currentWeapon";
    for (int i = 0; i < depth; ++i) pointer += "/0";
    return pointer;
}

// Several inputs sit one step past a limit: 9223372036854775808 is one above the largest signed
// 64-bit count, 2147483648 one above the largest signed 32-bit ammunition, and the last text is
// 16777217 bytes, one more than 16 MB. 1e400 exceeds even a double and is reported at the root,
// whereas the oversized count is reported at its own field.
INSTANTIATE_TEST_SUITE_P(
    Files, SavedDataDamageTest,
    ::testing::Values(
        DamageCase{"NotJson", R"({"inventory":{"keys":[)", "/: malformed JSON"},
        DamageCase{"NotAnObject", "[1]", "/: expected an object"},
        DamageCase{
            "OneValueMoreThanKeys", R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[1,2]}})",
            "/inventory: there are 1 keys and 2 values after deserialization. Make sure that both key and "
            "value types are serializable."},
        DamageCase{"RepeatedInventoryKey",
                   R"({"inventory":{"keys":[{"type":0,"id":""},{"type":0,"id":""}],"values":[1,2]}})",
                   "/inventory: keys/1 repeats an earlier key"},
        DamageCase{"CountBeyond64Bits",
                   R"({"inventory":{"keys":[{"type":0}],"values":[9223372036854775808]}})",
                   "/inventory/values/0: number out of range"},
        DamageCase{"NumberBeyondEveryType", R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[1e400]}})",
                   "/: number out of range"},
        DamageCase{"CategoryBeyond32Bits",
                   R"({"inventory":{"keys":[{"type":4294967296,"id":""}],"values":[1]}})",
                   "/inventory/keys/0/type: expected a 32-bit integer"},
        DamageCase{"AmmunitionBeyond32Bits",
                   R"({"weaponsData":{"customizablesList":[{"id":"Rifle","ammunitions":2147483648}]}})",
                   "/weaponsData/customizablesList/0/ammunitions: expected a 32-bit integer"},
        DamageCase{"FractionalCount", R"({"inventory":{"keys":[{"type":0,"id":""}],"values":[1.5]}})",
                   "/inventory/values/0: expected an integer"},
        DamageCase{"SettingOfTheWrongType", R"({"vibrationEnabled":"yes"})",
                   "/vibrationEnabled: expected true or false"},
        DamageCase{"RepeatedJsonKey", R"({"audioEnabled":true,"audioEnabled":false})",
                   "/audioEnabled: repeated key"},
        DamageCase{"NestedTooDeep", R"({"currentWeapon":)" + Nested(70) + "}",
                   NestedPointer(63) + ": nested deeper than 64 levels"},
        DamageCase{"LargerThan16MB", std::string((16u << 20) + 1, ' '),
                   "/: cannot be read: is larger than 16 MB"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(SavedDataTest, MissingKeysKeepTheInitialValuesAndUnknownKeysAreLoggedOnce) {
    File() = R"({"audioEnabled":true,"extra":1,"weaponsData":{"currentId":"Rifle","surplus":[]}})";
    const SavedData& data = Launch()->SavedData();
    EXPECT_TRUE(data.audioEnabled);
    EXPECT_TRUE(data.vibrationEnabled);
    EXPECT_EQ(data.weaponsData.currentId, "Rifle");
    EXPECT_EQ(data.inventory.Count(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "data/SavedData.json: /extra: unknown field"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "data/SavedData.json: /weaponsData/surplus: unknown field"));
    EXPECT_EQ(fs.memory.writeCount, 0);  // a readable file is not rewritten until something changes
}

class SavedDataFaultTest : public SavedDataTest, public ::testing::WithParamInterface<FileStep> {};

// Saves 10, then fails a save of 15 at the given step: the file must still hold the 10, with no
// partial file beside it, while the controller keeps the 15 in memory for the next attempt.
TEST_P(SavedDataFaultTest, AFailedSaveKeepsThePreviousFileAndTheNextSaveSucceeds) {
    SavedDataController* saved = Launch();
    saved->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 10);
    saved->SaveData();
    const std::string before = File();

    fs.failAt = GetParam();
    saved->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 5);
    saved->SaveData();
    EXPECT_EQ(File(), before);
    EXPECT_EQ(Paths(), std::vector<std::string>{kPath});
    EXPECT_EQ(saved->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 15);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "data/SavedData.json: the saved record could not be written"));

    fs.failAt.reset();
    saved->SaveData();
    EXPECT_EQ(Paths(), std::vector<std::string>{kPath});
    EXPECT_TRUE(log.Contains(LogLevel::Info, "data/SavedData.json: the saved record is written again"));
    EXPECT_EQ(Launch()->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 15);
}

// A save that fails at any one of these steps must behave alike. The test name is the printed
// step, so each must print as a distinct valid identifier.
INSTANTIATE_TEST_SUITE_P(Steps, SavedDataFaultTest,
                         ::testing::Values(FileStep::Open, FileStep::Write, FileStep::Flush, FileStep::Close,
                                           FileStep::Rename),
                         [](const auto& p) { return ::testing::PrintToString(p.param); });

TEST_F(SavedDataTest, ADamagedFileThatCannotBeMovedIsNeverOverwritten) {
    File() = "{damaged";
    // Moving the damaged file aside is a rename too, so this fault blocks it.
    fs.failAt = FileStep::Rename;
    SavedDataController* saved = Launch();
    saved->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 3);
    // As long as the damaged text cannot be moved, saving must give up, otherwise it would destroy
    // the only copy. The reward stays in memory and is written by the save after the fault ends.
    saved->SaveData();
    EXPECT_EQ(Paths(), std::vector<std::string>{kPath});
    EXPECT_EQ(File(), "{damaged");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be moved aside, so it is left untouched"));

    fs.failAt.reset();
    saved->SaveData();
    EXPECT_EQ(KeptAside(), std::vector<std::string>{"{damaged"});
    EXPECT_EQ(Launch()->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 3);
}

TEST_F(SavedDataTest, EachDamagedFileIsKeptUnderItsOwnName) {
    File() = "first damage";
    Launch()->SavedData();
    File() = "second damage";
    Launch()->SavedData();
    std::vector<std::string> kept = KeptAside();
    // The endings of the names decide the order in which the copies come back, so it is not relied
    // on.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first damage", "second damage"}));
    EXPECT_EQ(File(), kFresh);
}

class SavedDataJsonSuiteTest : public SavedDataTest, public ::testing::WithParamInterface<JsonCase> {};

TEST_P(SavedDataJsonSuiteTest, NeitherCrashesNorLosesTheFile) {
    const JsonCase& c = GetParam();
    File() = c.text;
    SavedDataController* saved = Launch();
    saved->SavedData();
    const bool rejected = !KeptAside().empty();
    if (rejected) {
        EXPECT_EQ(KeptAside(), std::vector<std::string>{c.text});
        EXPECT_EQ(File(), kFresh);
    } else {
        // An accepted text leaves the file alone, and none of the suite's accepted texts may
        // change a field the record knows.
        EXPECT_EQ(File(), c.text);
        EXPECT_EQ(Json(saved->SavedData()), kFresh);
    }
    // Only 'n' fixes the outcome. A 'y' text is valid JSON but may still be refused for its shape,
    // as "[1]" is above, so only the malformed message is ruled out. With another verdict either
    // outcome passes.
    if (c.verdict == 'n') {
        EXPECT_TRUE(rejected);
    }
    if (c.verdict == 'y') {
        EXPECT_FALSE(log.Contains(LogLevel::Error, "malformed JSON"));
    }

    // Whatever came before, saving and reading back work.
    saved->SavedData().inventory.AddReward(SavedDataTUType::CURRENCY, 1);
    saved->SaveData();
    EXPECT_EQ(Launch()->SavedData().inventory.GetCount(SavedDataTUType::CURRENCY), 1);
}

// Without the suite's folder there are no cases (JsonSuiteMissing says where it is looked for).
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SavedDataJsonSuiteTest);
INSTANTIATE_TEST_SUITE_P(Suite, SavedDataJsonSuiteTest,
                         ::testing::ValuesIn(testing_support::JsonSuiteCases()),
                         [](const auto& p) { return testing_support::JsonSuiteTestName(p.param); });

TEST_F(SavedDataTest, SettingsAreReadFromTheRecordAndSavedAtOnce) {
    engine::GameObject* go = world.CreateGameObject("Settings");
    go->SetActive(false);
    auto* settings = go->AddComponent<Tolvane::AppSettings>();
    go->SetActive(true);
    EXPECT_TRUE(settings->VibrationsEnabled());  // without a record: a new record's values, logged once
    EXPECT_FALSE(settings->JoystickEnabled());
    // Without a controller there is nowhere to store the value, so the change is dropped and the
    // next read still gives the initial false.
    settings->SetAudioEnabled(true);
    EXPECT_FALSE(settings->AudioEnabled());
    // Four calls so far, three reads and one write, but a single error line.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    settings->savedDataController = Launch();
    // Each setter moves a value off its initial one, and no SaveData() is called here. The new
    // controller below reads the file, so it sees the changes only if the setters saved them.
    settings->SetVibrationsEnabled(false);
    settings->SetAudioEnabled(true);
    settings->SetJoystickEnabled(true);
    const SavedData& back = Launch()->SavedData();
    EXPECT_FALSE(back.vibrationEnabled);
    EXPECT_TRUE(back.audioEnabled);
    EXPECT_TRUE(back.joystickEnabled);
    EXPECT_FALSE(settings->VibrationsEnabled());
    EXPECT_TRUE(settings->AudioEnabled());
    EXPECT_TRUE(settings->JoystickEnabled());
}

}  // namespace
