/*
 * Loads animator controllers from JSON text through the content loader, and checks both the linked
 * result and the reported errors. A fixture stores the text as one file in memory, runs the loader
 * over the folder and returns its report. The example test then looks at the asset, where names
 * have been resolved to indices. The fault cases each break one thing in a small controller and
 * expect a single error that gives the file and a JSON pointer to the spot.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/storage/MemoryFileSystem.h"
#include "support/LogCapture.h"

namespace {

// The example of AnimatorController.h, which must load as written.
const char* kExample = R"({"$type": "AnimatorController",
    "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "MoveSpeed", "type": "Float"}],
    "layers": [{"name": "Base Layer", "defaultState": "Hidden", "states": [
      {"name": "Hidden", "transitions": [{"destinationState": "Shown", "duration": 0.2,
                                          "conditions": [{"parameter": "Show", "mode": "If"}]}]},
      {"name": "Shown", "length": 0.5, "tracks": [{"property": "CanvasGroupAlpha",
                                                   "keys": [{"time": 0, "value": [0]}, {"time": 0.5, "value": [1]}]}],
       "events": [{"time": 0.5, "functionName": "OnShown"}]}]}]})";

class AnimatorControllerContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before loading so that the "$type" in the text can be resolved. This runs
        // ahead of each test, so registering has to bear repetition.
        engine::RegisterEngineTypes();
        // Assets are shared by the whole process, so they are emptied before and after each test;
        // otherwise a controller from an earlier test could still answer to the same key.
        engine::Assets::Clear();
    }
    void TearDown() override { engine::Assets::Clear(); }
    engine::ContentReport Load(const std::string& text) {
        // The asset key is the path below the content folder without its extension, so this file
        // is found as "anim/Screen".
        fs.files["content/anim/Screen.json"] = text;
        return engine::ContentLoader::LoadAll(fs, "content");
    }
    engine::MemoryFileSystem fs;
};

TEST_F(AnimatorControllerContentTest, ExampleLoadsAndLinks) {
    testing_support::LogCapture log;
    const auto report = Load(kExample);
    EXPECT_TRUE(report.ok()) << report.Summary();
    EXPECT_EQ(report.warnings, 0);
    auto* c = engine::Assets::Get<engine::AnimatorController>("anim/Screen");
    // ASSERT stops the test here, because the lines below dereference the pointer.
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->linked());
    const auto& layer = c->layers.at(0);
    EXPECT_EQ(layer.defaultStateIndex, 0);
    // "Shown" is the second state, so its name resolves to index 1; "Show" is the first parameter
    // and resolves to 0.
    EXPECT_EQ(layer.states[0].transitions[0].destinationIndex, 1);
    EXPECT_EQ(layer.states[0].transitions[0].conditions[0].parameterIndex, 0);
    // A track refers to its target by an index into the controller's bindings, checked just below.
    EXPECT_EQ(layer.states[1].tracks[0].binding, 0);
    ASSERT_EQ(c->bindings.size(), 1u);
    EXPECT_EQ(c->bindings[0].property, engine::AnimatedProperty::CanvasGroupAlpha);
}

struct FaultCase {
    const char* name;
    std::string text;
    const char* line;  // expected in the error, after "content/anim/Screen.json: "
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

// Takes the parameter through WithParamInterface rather than TestWithParam, since the base fixture
// already derives from Test.
class AnimatorControllerFaultTest : public AnimatorControllerContentTest,
                                    public ::testing::WithParamInterface<FaultCase> {};

TEST_P(AnimatorControllerFaultTest, ReportsFileAndPointer) {
    testing_support::LogCapture log;
    const auto report = Load(GetParam().text);
    // Exactly one error: a fault must not set off further messages, and each case must be valid in
    // all other respects.
    EXPECT_EQ(report.errors, 1) << report.Summary();
    // On a mismatch the first captured message is printed, with a fallback because the log may be
    // empty.
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, std::string("content/anim/Screen.json: ") + GetParam().line))
        << (log.lines.empty() ? "no line" : log.lines.front().message);
}

// Wraps one layer in an otherwise valid controller, so the pointers in the cases begin with
// /layers/0. The two parameters are fixed: "Go" is a Trigger and "Speed" a Float, which the cases
// about modes and weights rely on.
std::string Controller(const char* layer) {
    return std::string(R"({"$type": "AnimatorController", "parameters": [{"name": "Go", "type": "Trigger"},
        {"name": "Speed", "type": "Float"}], "layers": [)") +
           layer + "]}";
}

// Pointer indices count from 0 and name the entry at fault, not its container. In EventAfterTheEnd
// the state lasts 0.5 seconds, so the event at 0.2 passes and the one at 0.75 is reported as
// events/1. In KeysOutOfOrder the key at 0.1 follows the one at 0.5, so keys/1 is named, and for a
// repeated state name it is the second state. UnknownDestination sets hasExitTime because a
// transition with neither conditions nor an exit time is an error of its own and would raise the
// count to two.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorControllerFaultTest,
    ::testing::Values(
        FaultCase{
            "UnknownDestination",
            Controller(
                R"({"states": [{"name": "A", "transitions": [{"destinationState": "Nowhere", "hasExitTime": true}]}]})"),
            R"(/layers/0/states/0/transitions/0/destinationState: no state "Nowhere")"},
        FaultCase{"UnknownParameter",
                  Controller(R"({"states": [{"name": "A"}], "anyStateTransitions": [{"destinationState": "A",
                      "conditions": [{"parameter": "Jump", "mode": "If"}]}]})"),
                  R"(/layers/0/anyStateTransitions/0/conditions/0/parameter: no parameter "Jump")"},
        FaultCase{
            "ModeDoesNotFitType",
            Controller(R"({"states": [{"name": "A", "transitions": [{"destinationState": "A",
                      "conditions": [{"parameter": "Speed", "mode": "If"}]}]}]})"),
            R"(/layers/0/states/0/transitions/0/conditions/0/mode: mode does not fit the type of "Speed")"},
        FaultCase{
            "TransitionWithoutConditionOrExitTime",
            Controller(
                R"({"states": [{"name": "A"}, {"name": "B", "transitions": [{"destinationState": "A"}]}]})"),
            "/layers/0/states/1/transitions/0: a transition needs conditions or an exit time"},
        FaultCase{"UnknownDefaultState", Controller(R"({"defaultState": "Idle", "states": [{"name": "A"}]})"),
                  R"(/layers/0/defaultState: no state "Idle")"},
        FaultCase{"StateListedTwice", Controller(R"({"states": [{"name": "A"}, {"name": "A"}]})"),
                  R"(/layers/0/states/1/name: state "A" is listed twice)"},
        FaultCase{"ZeroLength", Controller(R"({"states": [{"name": "A", "length": 0}]})"),
                  "/layers/0/states/0/length: expected a length above 0 seconds"},
        FaultCase{
            "KeyOfWrongSize",
            Controller(
                R"({"states": [{"name": "A", "tracks": [{"property": "LocalScale", "keys": [{"time": 0, "value": [1]}]}]}]})"),
            "/layers/0/states/0/tracks/0/keys/0/value: expected 3 numbers"},
        FaultCase{"KeysOutOfOrder",
                  Controller(R"({"states": [{"name": "A", "tracks": [{"property": "GraphicAlpha",
                      "keys": [{"time": 0.5, "value": [1]}, {"time": 0.1, "value": [0]}]}]}]})"),
                  "/layers/0/states/0/tracks/0/keys/1/time: keys must be in increasing time"},
        FaultCase{
            "EventAfterTheEnd",
            Controller(
                R"({"states": [{"name": "A", "length": 0.5, "events": [{"time": 0.2, "functionName": "Hit"},
                      {"time": 0.75, "functionName": "DisableNow"}]}]})"),
            "/layers/0/states/0/events/1/time: expected a time from 0 to the state's length (0.5)"},
        FaultCase{
            "UnknownProperty",
            Controller(
                R"({"states": [{"name": "A", "tracks": [{"property": "Colour", "keys": [{"time": 0, "value": [1, 1, 1]}]}]}]})"),
            R"(/layers/0/states/0/tracks/0/property: unknown value "Colour")"},
        FaultCase{"WrongJsonType", Controller(R"({"states": [{"name": "A", "loop": "yes"}]})"),
                  "/layers/0/states/0/loop: expected true or false"},
        FaultCase{"UnknownWeightParameter",
                  Controller(R"({"weightParameter": "Ratio", "states": [{"name": "A"}]})"),
                  R"(/layers/0/weightParameter: no parameter "Ratio")"},
        FaultCase{"WeightParameterNotAFloat",
                  Controller(R"({"weightParameter": "Go", "states": [{"name": "A"}]})"),
                  R"(/layers/0/weightParameter: "Go" is not a Float parameter)"}),
    [](const auto& p) { return p.param.name; });

}  // namespace
