/*
 * Pins down who shares a material and who owns one. Two renderers start on the same shared
 * material; material() gives a renderer a private copy, while sharedMaterial() returns whatever it
 * currently draws with. The tests write through one route and look for the effect, or its absence,
 * through the other renderer, a clone or the original.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/World.h"

namespace {

using engine::Color;
using engine::Material;
using engine::MeshRenderer;

struct MaterialFixture : ::testing::Test {
    engine::World world;
    Material shared;
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;

    void SetUp() override {
        shared.name = "Enemy";
        shared.color = {1.f, 0.f, 0.f, 1.f};
        a = world.CreateGameObject("A")->AddComponent<MeshRenderer>();
        b = world.CreateGameObject("B")->AddComponent<MeshRenderer>();
        a->SetSharedMaterial(&shared);
        b->SetSharedMaterial(&shared);
    }
};

TEST_F(MaterialFixture, MaterialCopiesOnFirstUseAndLeavesTheSharedOneAlone) {
    Material* own = a->material();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(own, a->material()) << "later calls return the same copy";
    EXPECT_EQ(own->name, "Enemy (Instance)");
    own->SetColor("_Color", {0.f, 1.f, 0.f, 1.f});
    EXPECT_EQ(shared.color, (Color{1.f, 0.f, 0.f, 1.f}));
    // The copy takes the shared material's place in this renderer, so sharedMaterial() no longer
    // leads to the original.
    EXPECT_EQ(a->sharedMaterial(), own) << "the renderer draws its copy from now on";
    EXPECT_EQ(b->sharedMaterial(), &shared);
}

TEST_F(MaterialFixture, WritingTheSharedMaterialReachesEveryRendererWithoutACopy) {
    a->sharedMaterial()->SetColor("_Color", Color::White());
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(b->sharedMaterial()->color, Color::White());
}

TEST_F(MaterialFixture, SettingASharedMaterialDropsTheCopy) {
    a->material()->color = Color::Black();
    Material other;
    a->SetSharedMaterial(&other);
    EXPECT_FALSE(a->hasOwnMaterial());
    EXPECT_EQ(a->sharedMaterial(), &other);
}

TEST_F(MaterialFixture, InstantiateGivesTheCopyItsOwnCopy) {
    a->material()->color = {0.f, 0.f, 1.f, 1.f};
    engine::GameObject* clone = engine::Instantiate(*a->gameObject());
    auto* c = clone->GetComponent<MeshRenderer>();
    // The clone has a copy before material() is called on it, so Instantiate itself must have made
    // one.
    ASSERT_TRUE(c->hasOwnMaterial());
    EXPECT_NE(c->sharedMaterial(), a->sharedMaterial());
    c->material()->color = Color::White();
    // Still blue after the clone turned white, which shows that the two copies hold separate data.
    EXPECT_EQ(a->sharedMaterial()->color, (Color{0.f, 0.f, 1.f, 1.f}));
}

TEST(MaterialTest, UnsetPropertiesAnswerNeutralValuesAndWritesChangeTheVersion) {
    Material m;
    EXPECT_EQ(m.GetFloat("_Mode"), 0.f);
    EXPECT_EQ(m.GetColor("_EmissionColor"), Color::White());
    const auto v0 = m.version();
    m.SetInt("_ZWrite", 0);
    m.EnableKeyword("_ALPHABLEND_ON");
    // Enabling a keyword twice keeps a single entry.
    m.EnableKeyword("_ALPHABLEND_ON");
    EXPECT_EQ(m.keywords.size(), 1u);
    // Only growth is checked, so a write may raise the version by more than one.
    EXPECT_GT(m.version(), v0);
    // The queue alone makes the material transparent here; the blend mode was not touched.
    m.renderQueue = Material::kTransparentQueue;
    EXPECT_TRUE(m.isTransparent());
}

}  // namespace
