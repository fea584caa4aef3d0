/*
 * Feeds small JSON files to the content loader through a file system in memory and checks the
 * assets, references and log messages that result. Two test types stand for a definition and a
 * component; both list their fields by name in Fields, which is what the JSON keys are matched to.
 * The fixture registers them and empties the shared asset store around each test. One test follows
 * a valid set of files into a world, a table of broken files checks the reported place and
 * wording, and the last loads a scene.
 */
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Asset.h"
#include "engine/assets/Assets.h"
#include "engine/assets/ContentLoader.h"
#include "engine/core/LayerMask.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryFileSystem.h"
#include "support/LogCapture.h"

namespace loader_test {

enum class Kind { KIND_SLOW, KIND_FAST };

// Found through the namespace of Kind by argument-dependent lookup, so it must stay in
// loader_test. The array is static because the returned span only points at it, and each name must
// carry the value of its enumerator.
inline std::span<const engine::EnumName> EnumNames(Kind) {
    static constexpr engine::EnumName names[] = {{"KIND_SLOW", 0}, {"KIND_FAST", 1}};
    return names;
}

class TestDef : public engine::Asset {
public:
    // The initial values are the defaults a file gets for keys it leaves out; the first test
    // relies on 1.5 and "none".
    int count = 3;
    float speed = 1.5f;
    std::string label = "none";
    engine::Ref<engine::GameObject> enemyTemplate;
    std::vector<int> list;

    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("speed", speed);
        v("label", label);
        v("enemyTemplate", enemyTemplate);
        v("list", list);
    }
};

class Mover final : public engine::Behaviour {
public:
    float maxSpeed = 2.f;
    Kind kind = Kind::KIND_SLOW;
    engine::Ref<engine::GameObject> target;
    // Refers to a component, not an object: the path in the JSON names an object and the loader
    // takes the Mover on it.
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

}  // namespace loader_test

namespace {

using loader_test::Kind;
using loader_test::Mover;
using loader_test::TestDef;
using Files = std::map<std::string, std::string>;

class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These names are what $type is matched to. The kind of class counts too: Mover is
        // registered, yet a file under defs that names it is refused.
        engine::TypeRegistry::Register<TestDef>("TestDef");
        engine::TypeRegistry::Register<Mover>("Mover");
        engine::Assets::Clear();
    }
    void TearDown() override {
        engine::Assets::Clear();
        // Layer names set by a project.json would otherwise carry over into the next test.
        engine::LayerMask::ResetNames();
    }
    engine::ContentReport Load(const Files& files) {
        // Adds to fs, so a second call in one test would load the earlier files as well.
        for (const auto& [path, text] : files) fs.files["content/" + path] = text;
        return engine::ContentLoader::LoadAll(fs, "content");
    }
    engine::MemoryFileSystem fs;
};

TEST_F(ContentLoaderTest, LoadsDefinitionsTemplatesAndReferences) {
    testing_support::LogCapture log;
    const auto report = Load({
        {"project.json", R"({"layers": {"Enemy": 9}})"},
        {"defs/Tuning.json", R"({"$type": "TestDef", "count": 5, "enemyTemplate": "templates/Enemy", "list": [1, 2]})"},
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
    // Four files but three assets: project.json sets the layer names and is not counted.
    EXPECT_EQ(report.assets, 3);

    auto* def = engine::Assets::Get<TestDef>("defs/Tuning");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->count, 5);
    EXPECT_EQ(def->speed, 1.5f);  // left out: default kept
    EXPECT_EQ(def->label, "none");
    EXPECT_EQ(def->list, (std::vector<int>{1, 2}));
    auto* enemy = engine::Assets::Get<engine::GameObject>("templates/Enemy");
    // The same object, not a copy, though the definition refers to a template in another file.
    EXPECT_EQ(def->enemyTemplate.get(), enemy);

    // The JSON gives no name, so the file name is used.
    EXPECT_EQ(enemy->name, "Enemy");
    EXPECT_EQ(enemy->layer, 9);
    EXPECT_EQ(enemy->transform().localPosition(), engine::Vector3(1.f, 2.f, 3.f));
    auto* mover = enemy->GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->kind, Kind::KIND_FAST);
    EXPECT_EQ(mover->target.get(), enemy->Find("Body"));
    EXPECT_FALSE(enemy->Find("Body")->activeSelf());
    engine::GameObject* gun = enemy->Find("Body/Gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(mover->buddy.get(), gun->GetComponent<Mover>());
    // The speed comes from the Gun template, while the position was given where the template is
    // used.
    EXPECT_EQ(gun->GetComponent<Mover>()->maxSpeed, 9.f);
    EXPECT_EQ(gun->transform().localPosition(), engine::Vector3(0.f, 1.f, 0.f));
    EXPECT_EQ(mover->def.get(), def);
    // The last two hex digits are alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(mover->tint.a, 128.f / 255.f, 1e-6f);

    engine::World world;
    engine::GameObject* copy = engine::Instantiate(*enemy);
    // The reference must point into the copy; if it still led to the template's gun, the two
    // pointers would differ.
    EXPECT_EQ(copy->GetComponent<Mover>()->buddy.get(), copy->Find("Body/Gun")->GetComponent<Mover>());
}

struct FaultCase {
    const char* name;
    Files files;
    engine::LogLevel level;
    const char* message;
    // Lets GoogleTest print a case by its name instead of its raw bytes.
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ContentFaultTest : public ContentLoaderTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentFaultTest, ReportsFileAndPointer) {
    testing_support::LogCapture log;
    const auto report = Load(GetParam().files);
    EXPECT_TRUE(log.Contains(GetParam().level, GetParam().message)) << [&] {
        std::string all;
        for (const auto& l : log.lines) all += l.message + "\n";
        return all;
    }();
    // An error must make the report not ok, while a warning leaves it ok and is only counted.
    if (GetParam().level == engine::LogLevel::Error) {
        EXPECT_FALSE(report.ok());
    } else {
        EXPECT_TRUE(report.ok());
        EXPECT_GE(report.warnings, 1);
    }
}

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
        FaultCase{"ReferenceOfTheWrongType",
                  {{"templates/Enemy.json", R"({"components": [{"$type": "Mover", "def": "templates/Enemy"}]})"}},
                  engine::LogLevel::Error,
                  "/components/0/def: \"templates/Enemy\" is not a loader_test::TestDef"},
        FaultCase{"MissingComponentOnTarget",
                  {{"templates/Enemy.json", R"({"components": [{"$type": "Mover", "buddy": "#Body"}],
                                                "children": [{"name": "Body"}]})"}},
                  engine::LogLevel::Error,
                  "/components/0/buddy: \"#Body\" has no loader_test::Mover component"},
        FaultCase{"TemplateCycle",
                  {{"templates/A.json", R"({"children": [{"template": "templates/B"}]})"},
                   {"templates/B.json", R"({"children": [{"template": "templates/A"}]})"}},
                  engine::LogLevel::Error,
                  "content/templates/B.json: /children/0/template: reference cycle: templates/A -> templates/B -> "
                  "templates/A"}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(ContentLoaderTest, SceneLoadsIntoWorld) {
    const auto report = Load({{"scenes/Main.json", R"({"objects": [{"name": "A"}, {"name": "B",
        "components": [{"$type": "Mover", "target": "#A"}]}]})"}});
    ASSERT_TRUE(report.ok());
    engine::World world;
    engine::GameObject* scene = engine::LoadScene(world, "scenes/Main");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name, "Main");
    // "#A" is looked up from the scene's root, so a sibling is found without naming the scene,
    // while the world's path below starts with it.
    EXPECT_EQ(scene->Find("B")->GetComponent<Mover>()->target.get(), scene->Find("A"));
    EXPECT_EQ(world.Find("Main/A"), scene->Find("A"));
}

}  // namespace
