/*
 * Checks that JSON files become assets, templates and scenes with their references resolved, and
 * that faulty content is reported with its file and a pointer to the faulty value. Small test
 * types declare their fields through a visitor, which gives the loader the names, bounds and rules
 * it applies. The fixture writes files into a memory file system and loads them under a reduced
 * object limit. One parameterised test runs the table of faults, some of whose inputs come from
 * helpers that build deep or wide trees, while the remaining tests look at loaded objects
 * directly.
 */
#include <map>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/content/ContentLoader.h"
#include "engine/core/LayerMask.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/Asset.h"
#include "engine/data/Assets.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "support/LogCapture.h"

namespace loader_test {

// The namespace is named because its name is part of expected messages such as "is not a
// loader_test::TestDef"; renaming it or moving the types breaks those cases.
enum class Kind { KIND_SLOW, KIND_FAST };

// The argument is unnamed because only its type matters: it selects this overload for Kind. The
// array is static so that the returned span stays valid after the call. Its order is also the
// order in which the unknown-value message lists the names.
inline std::span<const engine::EnumName> EnumNames(Kind) {
    // The numbers are written by hand and must stay equal to the enumerators' values, or a name
    // would load as the wrong kind.
    static constexpr engine::EnumName names[] = {{"KIND_SLOW", 0}, {"KIND_FAST", 1}};
    return names;
}

class TestDef : public engine::Asset {
public:
    // The defaults differ from zero and empty so that a field missing from the JSON can be told
    // apart from one that was reset: a file that sets only count must still show speed 1.5 and
    // label "none".
    int count = 3;
    float speed = 1.5f;
    std::string label = "none";
    engine::Ref<engine::GameObject> enemyTemplate;
    std::vector<int> list;

    // The strings are the keys used in the JSON, and they also appear in the reported pointers, as
    // in /speed. A key that no call here names is reported as an unknown field, which is only a
    // warning.
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("speed", speed);
        v("label", label);
        v("enemyTemplate", enemyTemplate);
        v("list", list);
    }
};

// Brings together the conversions that need more than a plain copy: an enum by name, a colour from
// hex text, and references to an object, a component and an asset.
class Mover final : public engine::Behaviour {
public:
    float maxSpeed = 2.f;
    Kind kind = Kind::KIND_SLOW;
    engine::Ref<engine::GameObject> target;
    // The text names an object, as in "#Body/Gun", but the reference is to the Mover on that
    // object. An object that exists without such a component is an error.
    engine::Ref<Mover> buddy;
    engine::Ref<TestDef> def;
    engine::Color tint = engine::Color::White();

    template <class V>
    void Fields(V& v) {
        v("maxSpeed", maxSpeed);
        v("kind", kind);
        v("target", target);
        v("buddy", buddy);
        v("def", def);
        v("tint", tint);
    }
};

/// Fields with bounds and a rule across two of them.
class BoundedDef : public engine::Asset {
public:
    int count = 1;
    float ratio = 0.5f;
    std::vector<float> marks;
    // Starts with one entry because the length rule below asks for 1 to 3; the empty-list case has
    // to write "keys": [] explicitly.
    std::vector<int> keys{1};
    engine::Vector2 span{0.f, 1.f};

    template <class V>
    void Fields(V& v) {
        v("count", count, engine::Range{0, 100});
        v("ratio", ratio, engine::Range{0, 1});
        // On a list, the range applies to the elements and not to the list's size, so [0.5, 2] is
        // reported at /marks/1.
        v("marks", marks, engine::Range{0, 1});
        // Length bounds the number of entries, so the error points at /keys itself rather than at
        // an element.
        v("keys", keys, engine::Length{1, 3});
        // Both components are checked separately: [0, -3] fails at /span/1, the y value.
        v("span", span, engine::Range::AtLeast(0));
        // This has to come after the call that visits span, because the condition is evaluated
        // right here; placed earlier, it would test the defaults 0 and 1. The value [5, 2] passes
        // the range rule, as both numbers are at least 0, and only this comparison rejects it.
        v.Check(span.x <= span.y, "span", "expected the minimum (x) not above the maximum (y)");
    }
};

}  // namespace loader_test

namespace {

using loader_test::BoundedDef;
using loader_test::Kind;
using loader_test::Mover;
using loader_test::TestDef;
using Files = std::map<std::string, std::string>;

class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The string is what "$type" must say in a file. Mover is registered as well but is a
        // component, so using it as the type of a definition file is still an error.
        engine::TypeRegistry::Register<TestDef>("TestDef");
        engine::TypeRegistry::Register<Mover>("Mover");
        engine::TypeRegistry::Register<BoundedDef>("BoundedDef");
        engine::Assets::Clear();
    }
    void TearDown() override {
        engine::Assets::Clear();
        // Layer names are global too, and a project.json loaded by one test would otherwise leave
        // its names for the next.
        engine::LayerMask::ResetNames();
    }
    /// Loads `files` under the game's bounds, except for a tighter object count that keeps the test of
    /// that bound quick.
    engine::ContentReport Load(const Files& files) {
        // Paths in `files` are relative to the content folder. Files and broken folders that a
        // test placed in fs beforehand stay there and are part of the same load.
        for (const auto& [path, text] : files) fs.files["content/" + path] = text;
        engine::ContentLimits limits;
        limits.maxObjects = 1000;
        return engine::ContentLoader::LoadAll(fs, "content", limits);
    }
    engine::MemoryFileSystem fs;
};

TEST_F(ContentLoaderTest, LoadsDefinitionsTemplatesAndReferences) {
    testing_support::LogCapture log;
    // The definition refers to the Enemy template, and that template's Mover refers back to the
    // definition. Such a loop through ordinary references is allowed, and it means neither asset
    // can be complete before the other exists. A loop of templates embedding one another is an
    // error instead.
    const auto report = Load({
        {"project.json", R"({"layers": {"Enemy": 9}})"},
        {"defs/Tuning.json",
         R"({"$type": "TestDef", "count": 5, "enemyTemplate": "templates/Enemy", "list": [1, 2]})"},
        {"templates/Gun.json", R"({"name": "Gun", "components": [{"$type": "Mover", "maxSpeed": 9}]})"},
        {"templates/Enemy.json", R"({
            "layer": "Enemy", "position": [1, 2, 3], "scale": [2, 2, 2],
            "components": [{"$type": "Mover", "kind": "KIND_FAST", "target": "#Body", "buddy": "#Body/Gun",
                            "def": "defs/Tuning", "tint": "#FF000080"}],
            "children": [{"name": "Body", "active": false,
                          "children": [{"template": "templates/Gun", "position": [0, 1, 0]}]}]})"},
    });
    EXPECT_TRUE(report.ok()) << report.Summary();
    EXPECT_EQ(report.warnings, 0);
    // The definition and the two templates count as assets; project.json does not.
    EXPECT_EQ(report.assets, 3);

    auto* def = engine::Assets::Get<TestDef>("defs/Tuning");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->count, 5);
    EXPECT_EQ(def->speed, 1.5f);  // left out: default kept
    EXPECT_EQ(def->label, "none");
    EXPECT_EQ(def->list, (std::vector<int>{1, 2}));
    auto* enemy = engine::Assets::Get<engine::GameObject>("templates/Enemy");
    EXPECT_EQ(def->enemyTemplate.get(), enemy);

    // Enemy.json gives no name, so the object takes the last part of its asset path.
    EXPECT_EQ(enemy->name, "Enemy");
    // The layer is written by name, so the number 9 can only come from the table in project.json.
    EXPECT_EQ(enemy->layer, 9);
    EXPECT_EQ(enemy->transform().localPosition(), engine::Vector3(1.f, 2.f, 3.f));
    auto* mover = enemy->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->kind, Kind::KIND_FAST);
    EXPECT_EQ(mover->target.get(), enemy->Find("Body"));
    EXPECT_FALSE(enemy->Find("Body")->activeSelf());
    engine::GameObject* gun = enemy->Find("Body/Gun");
    ASSERT_NE(gun, nullptr);
    // The reference reaches into the embedded Gun and must find the copy inside this tree, not the
    // separate templates/Gun asset.
    EXPECT_EQ(mover->buddy.get(), gun->GetComponent<Mover>());
    EXPECT_EQ(gun->GetComponent<Mover>()->maxSpeed, 9.f);
    // The position is written beside "template" in Enemy.json and lands on the embedded object's
    // root, while the maxSpeed of 9 still comes from Gun.json.
    EXPECT_EQ(gun->transform().localPosition(), engine::Vector3(0.f, 1.f, 0.f));
    EXPECT_EQ(mover->def.get(), def);
    // The last hex pair, 80, is the alpha: 128 of 255.
    EXPECT_NEAR(mover->tint.a, 128.f / 255.f, 1e-6f);

    engine::World world;
    engine::GameObject* copy = engine::Instantiate(*enemy);
    // References inside the tree must follow the copy. If they kept their old targets, the copied
    // enemy would still point at the Gun in the template.
    EXPECT_EQ(copy->GetComponent<Mover>()->buddy.get(), copy->Find("Body/Gun")->GetComponent<Mover>());
}

// One faulty set of files with the log line it must cause. The message may be just a part of the
// line: some cases give the full path, others start at the pointer. The level also decides whether
// the load as a whole has to fail.
struct FaultCase {
    const char* name;
    Files files;
    engine::LogLevel level;
    std::string message;
    // GoogleTest finds this function when it prints a parameter, and so shows the case's name
    // instead of raw bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class ContentFaultTest : public ContentLoaderTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentFaultTest, ReportsFileAndPointer) {
    testing_support::LogCapture log;
    const auto report = Load(GetParam().files);
    // The lambda is called on the spot, but only when the check fails, and lists all captured
    // lines so that a changed message can be seen next to the expected one.
    EXPECT_TRUE(log.Contains(GetParam().level, GetParam().message)) << [&] {
        std::string all;
        for (const auto& l : log.lines) all += l.message + "\n";
        return all;
    }();
    // A single error makes the report not ok, while a warning is counted and leaves it ok.
    if (GetParam().level == engine::LogLevel::Error) {
        EXPECT_FALSE(report.ok());
    } else {
        EXPECT_TRUE(report.ok());
        EXPECT_GE(report.warnings, 1);
    }
}

/// An object tree `levels` deep whose deepest object is `inner`.
std::string Nested(int levels, const std::string& inner = "{}") {
    std::string open, close;
    // `inner` is itself one of the levels, so the loop adds levels - 1 wrappers: Nested(3) gives
    // two objects with children around "{}".
    for (int i = 1; i < levels; ++i) {
        open += R"({"children": [)";
        close += "]}";
    }
    return open + inner + close;
}

/// The pointer of the object at `level` down the first children.
std::string FirstChildAt(int level) {
    std::string pointer;
    // Level 1 is the root, whose pointer is empty; level 3 gives /children/0/children/0. The
    // numbering matches Nested, so FirstChildAt(65) names the deepest object of Nested(65).
    for (int i = 1; i < level; ++i) pointer += "/children/0";
    return pointer;
}

/// `count` templates, each embedding the next.
Files EmbeddingChain(int count) {
    Files files;
    // Stops one short of the end, because the last template embeds nothing and is written after
    // the loop. With 70 templates, T0 to T63 are the 64 allowed, so the error appears in T63,
    // where it embeds T64.
    for (int i = 0; i + 1 < count; ++i) {
        // Doubled braces are fmt's way to write one literal brace, which the JSON needs.
        files[fmt::format("templates/T{}.json", i)] =
            fmt::format(R"({{"children": [{{"template": "templates/T{}"}}]}})", i + 1);
    }
    files[fmt::format("templates/T{}.json", count - 1)] = "{}";
    return files;
}

/// templates/Wide holds `width` objects; templates/Many embeds it `copies` times.
Files Embeds(int width, int copies) {
    std::string children, embeds;
    // The root counts towards the width, so only width - 1 children are added.
    for (int i = 0; i < width - 1; ++i) children += std::string(i ? "," : "") + "{}";
    for (int i = 0; i < copies; ++i)
        embeds += std::string(i ? "," : "") + R"({"template": "templates/Wide"})";
    // Embeds(100, 10) makes 1 + 10 * 100 = 1001 objects, one above the fixture's limit. Nine
    // copies reach 901, so it is the tenth, /children/9, that is reported.
    return {{"templates/Wide.json", R"({"children": [)" + children + "]}"},
            {"templates/Many.json", R"({"children": [)" + embeds + "]}"}};
}

// Several values sit just past a limit. The layer 4294967304 is 2^32 + 8 and would pass as layer 8
// if cut to 32 bits; 1e39 fits a double but not a float. An embedded root takes the place of the
// object that embeds it, so 26 levels around a template of 40 make 26 + 40 - 1 = 65, one too many,
// reported at the embedding object. Case names become test names, so they must be unique and
// contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Faults, ContentFaultTest,
    ::testing::Values(
        FaultCase{"MalformedJson",
                  {{"templates/Bad.json", "{\n  \"name\": \"Bad\",\n"}},
                  engine::LogLevel::Error,
                  "content/templates/Bad.json: /: malformed JSON at line 3"},
        FaultCase{"WrongType",
                  {{"templates/Enemy.json", R"({"components": [{"$type": "Mover", "maxSpeed": "fast"}]})"}},
                  engine::LogLevel::Error,
                  "content/templates/Enemy.json: /components/0/maxSpeed: expected a number"},
        FaultCase{"UnknownComponentType",
                  {{"templates/Enemy.json", R"({"components": [{"$type": "Mover"}, {"$type": "Nope"}]})"}},
                  engine::LogLevel::Error,
                  "content/templates/Enemy.json: /components/1/$type: unknown component type \"Nope\""},
        FaultCase{"UnknownDefinitionType",
                  {{"defs/X.json", R"({"$type": "Mover"})"}},
                  engine::LogLevel::Error,
                  "content/defs/X.json: /$type: unknown definition type \"Mover\""},
        FaultCase{"UnknownField",
                  {{"templates/Enemy.json", R"({"components": [{"$type": "Mover", "maxSpeeed": 3}]})"}},
                  engine::LogLevel::Warning,
                  "content/templates/Enemy.json: /components/0/maxSpeeed: unknown field"},
        FaultCase{"UnknownEnumValue",
                  {{"templates/Enemy.json", R"({"components": [{"$type": "Mover", "kind": "KIND_WARP"}]})"}},
                  engine::LogLevel::Error,
                  "/components/0/kind: unknown value \"KIND_WARP\" (expected one of KIND_SLOW, KIND_FAST)"},
        FaultCase{"DanglingAssetReference",
                  {{"defs/T.json", R"({"$type": "TestDef", "enemyTemplate": "templates/Gone"})"}},
                  engine::LogLevel::Error,
                  "content/defs/T.json: /enemyTemplate: no asset \"templates/Gone\""},
        FaultCase{"DanglingObjectPath",
                  {{"templates/Enemy.json", R"({"components": [{"$type": "Mover", "target": "#Missing"}]})"}},
                  engine::LogLevel::Error,
                  "/components/0/target: no object \"Missing\" in templates/Enemy"},
        FaultCase{
            "ReferenceOfTheWrongType",
            {{"templates/Enemy.json", R"({"components": [{"$type": "Mover", "def": "templates/Enemy"}]})"}},
            engine::LogLevel::Error,
            "/components/0/def: \"templates/Enemy\" is not a loader_test::TestDef"},
        FaultCase{"MissingComponentOnTarget",
                  {{"templates/Enemy.json", R"({"components": [{"$type": "Mover", "buddy": "#Body"}],
                                                "children": [{"name": "Body"}]})"}},
                  engine::LogLevel::Error,
                  "/components/0/buddy: \"#Body\" has no loader_test::Mover component"},
        FaultCase{"NumberBeyondDouble",
                  {{"defs/X.json", "{\"$type\": \"TestDef\",\n \"speed\": 1e400}"}},
                  engine::LogLevel::Error,
                  "content/defs/X.json: /: number out of range at line 2, column 11"},
        FaultCase{"NegativeNumberBeyondDouble",
                  {{"defs/X.json", R"({"$type": "TestDef", "list": [-1e999]})"}},
                  engine::LogLevel::Error,
                  "content/defs/X.json: /: number out of range at line 1, column 31"},
        FaultCase{"HugeExponent",
                  {{"templates/X.json", R"({"position": [123123e100000, 0, 0]})"}},
                  engine::LogLevel::Error,
                  "content/templates/X.json: /: number out of range at line 1"},
        FaultCase{"NulByte",
                  {{"templates/X.json", std::string("{}\0{\"name\": 1}", 15)}},
                  engine::LogLevel::Error,
                  "content/templates/X.json: /: malformed JSON at line 1, column 3 (a NUL byte)"},
        FaultCase{"NumberBeyondFloat",
                  {{"defs/X.json", R"({"$type": "TestDef", "speed": 1e39})"}},
                  engine::LogLevel::Error,
                  "content/defs/X.json: /speed: expected a number within the range of a 32-bit float"},
        FaultCase{"IntegerBeyond64Bits",
                  {{"defs/X.json", R"({"$type": "TestDef", "count": 18446744073709551615})"}},
                  engine::LogLevel::Error,
                  "content/defs/X.json: /count: expected a 32-bit integer"},
        FaultCase{
            "LayerBeyond32Bits",
            {{"templates/X.json", R"({"layer": 4294967304})"}},
            engine::LogLevel::Error,
            "content/templates/X.json: /layer: expected a layer name from content/project.json or 0 to 31"},
        FaultCase{
            "DuplicateKey",
            {{"templates/X.json", R"({"components": [{"$type": "Mover", "maxSpeed": 1, "maxSpeed": 2}]})"}},
            engine::LogLevel::Warning,
            "content/templates/X.json: /components/0/maxSpeed: duplicate key; the last value is used"},
        FaultCase{"JsonNestedTooDeep",
                  {{"defs/X.json", R"({"$type": "TestDef", "list": )" + std::string(300, '[') +
                                       std::string(300, ']') + "}"}},
                  engine::LogLevel::Error,
                  "content/defs/X.json: /: arrays and objects nested deeper than 256 levels"},
        FaultCase{
            "ObjectsNestedTooDeep",
            {{"templates/Deep.json", Nested(65)}},
            engine::LogLevel::Error,
            "content/templates/Deep.json: " + FirstChildAt(65) + ": objects nested deeper than 64 levels"},
        FaultCase{
            "EmbeddingMakesTreeTooDeep",
            {{"templates/Deep.json", Nested(40)},
             {"templates/Outer.json", Nested(26, R"({"template": "templates/Deep"})")}},
            engine::LogLevel::Error,
            "content/templates/Outer.json: " + FirstChildAt(26) + ": objects nested deeper than 64 levels"},
        FaultCase{
            "TemplatesEmbeddedTooDeep", EmbeddingChain(70), engine::LogLevel::Error,
            "content/templates/T63.json: /children/0/template: templates embed or reference one another more "
            "than 64 deep (from templates/T0 to templates/T63)"},
        FaultCase{
            "TooManyObjects", Embeds(100, 10), engine::LogLevel::Error,
            "content/templates/Many.json: /children/9: more than 1000 objects in one tree, embedded ones "
            "included"},
        FaultCase{"CountAboveItsBound",
                  {{"defs/B.json", R"({"$type": "BoundedDef", "count": 2000000000})"}},
                  engine::LogLevel::Error,
                  "content/defs/B.json: /count: expected a whole number from 0 to 100"},
        FaultCase{"NegativeCount",
                  {{"defs/B.json", R"({"$type": "BoundedDef", "count": -1})"}},
                  engine::LogLevel::Error,
                  "content/defs/B.json: /count: expected a whole number from 0 to 100"},
        FaultCase{"ChanceAboveOne",
                  {{"defs/B.json", R"({"$type": "BoundedDef", "ratio": 1.5})"}},
                  engine::LogLevel::Error,
                  "content/defs/B.json: /ratio: expected a number from 0 to 1"},
        FaultCase{"ListElementOutOfBounds",
                  {{"defs/B.json", R"({"$type": "BoundedDef", "marks": [0.5, 2]})"}},
                  engine::LogLevel::Error,
                  "content/defs/B.json: /marks/1: expected a number from 0 to 1"},
        FaultCase{"VectorComponentOutOfBounds",
                  {{"defs/B.json", R"({"$type": "BoundedDef", "span": [0, -3]})"}},
                  engine::LogLevel::Error,
                  "content/defs/B.json: /span/1: expected a number of at least 0"},
        FaultCase{"EmptyList",
                  {{"defs/B.json", R"({"$type": "BoundedDef", "keys": []})"}},
                  engine::LogLevel::Error,
                  "content/defs/B.json: /keys: expected 1 to 3 entries"},
        FaultCase{"RuleAcrossFields",
                  {{"defs/B.json", R"({"$type": "BoundedDef", "span": [5, 2]})"}},
                  engine::LogLevel::Error,
                  "content/defs/B.json: /span: expected the minimum (x) not above the maximum (y)"},
        FaultCase{"EmptyFolder",
                  {{"notes.txt", "not content"}},
                  engine::LogLevel::Error,
                  "content: the content folder holds no .json files"},
        FaultCase{
            "TemplateCycle",
            {{"templates/A.json", R"({"children": [{"template": "templates/B"}]})"},
             {"templates/B.json", R"({"children": [{"template": "templates/A"}]})"}},
            engine::LogLevel::Error,
            "content/templates/B.json: /children/0/template: reference cycle: templates/A -> templates/B -> "
            "templates/A"}),
    [](const ::testing::TestParamInfo<FaultCase>& p) { return std::string(p.param.name); });

// A folder the scan cannot enter is an error naming it; the rest of the content still loads.
TEST_F(ContentLoaderTest, UnreadableFolderIsAnErrorAndTheRestLoads) {
    testing_support::LogCapture log;
    fs.broken["content/templates/locked"] = "cannot be read (Permission denied)";
    // A file below the unreadable folder must not cause an error of its own, which is why exactly
    // one error is expected.
    fs.files["content/templates/locked/Gun.json"] = "{}";
    const auto report =
        Load({{"project.json", R"({"layers": {"Enemy": 9}})"}, {"templates/Enemy.json", "{}"}});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "content/templates/locked: cannot be read (Permission denied)"));
    EXPECT_EQ(report.errors, 1);
    EXPECT_NE(engine::Assets::Find("templates/Enemy"), nullptr);
    // project.json was read as well, so its layer names apply despite the error.
    EXPECT_EQ(engine::LayerMask::NameToLayer("Enemy"), 9);
}

// A missing scene is named with the scenes that exist.
TEST_F(ContentLoaderTest, MissingSceneListsTheScenes) {
    // This load runs before the log capture starts, so the capture holds only what LoadScene
    // reports.
    ASSERT_TRUE(
        Load({{"scenes/Main.json", R"({"objects": []})"}, {"scenes/Menu.json", R"({"objects": []})"}}).ok());
    testing_support::LogCapture log;
    engine::World world;
    EXPECT_EQ(engine::LoadScene(world, "scenes/Gone"), nullptr);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "No scene \"scenes/Gone\"; scenes: scenes/Main, scenes/Menu"));
}

TEST_F(ContentLoaderTest, SceneLoadsIntoWorld) {
    const auto report = Load({{"scenes/Main.json", R"({"objects": [{"name": "A"}, {"name": "B",
        "components": [{"$type": "Mover", "target": "#A"}]}]})"}});
    ASSERT_TRUE(report.ok());
    engine::World world;
    engine::GameObject* scene = engine::LoadScene(world, "scenes/Main");
    ASSERT_NE(scene, nullptr);
    // The scene becomes one root object named after the last part of its path, and the entries of
    // "objects" become its children.
    EXPECT_EQ(scene->name, "Main");
    // The Mover sits on B, yet "#A" finds B's sibling: object paths start at the root of the tree,
    // not at the object that holds the reference.
    EXPECT_EQ(scene->Find("B")->GetComponent<Mover>()->target.get(), scene->Find("A"));
    // A search from the world has to begin with the root's name, whereas a search from the scene
    // object leaves it out.
    EXPECT_EQ(world.Find("Main/A"), scene->Find("A"));
}

}  // namespace
