// Sprites reach the frame as camera-facing pictures with the other blended draws: sized by the sprite's
// aspect, moved by their offset, ordered by their sorting order, and neighbours of one picture share a draw.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderScene.h"

namespace {

using engine::SpriteRenderer;

class SpriteRendererTest : public render_test::RenderScene {
protected:
    SpriteRendererTest() {
        badge.shape = engine::SpriteShape::Circle;
        wide.shape = engine::SpriteShape::RoundedRectangle;
        wide.width = 128;
        wide.height = 64;
        glyph.shape = engine::SpriteShape::Icon;
        glyph.glyph = "\xef\x83\xa7";
    }
    SpriteRenderer* Sprite(const engine::Vector3& at, engine::Sprite* picture, int order = 0) {
        auto* s = Add<SpriteRenderer>(at);
        s->sprite = picture;
        s->sortingOrder = order;
        return s;
    }

    engine::Sprite badge, wide, glyph;
};

TEST_F(SpriteRendererTest, TakesTheSpritesAspectItsObjectsScaleAndItsOffset) {
    SpriteRenderer* s = Sprite({1.f, 0.f, 2.f}, &wide);
    s->size = 0.5f;
    s->offset = {0.f, 1.5f, 0.f};
    s->color = {1.f, 0.f, 0.f, 0.5f};
    s->transform()->SetLocalScale({2.f, 2.f, 2.f});
    s->transform()->SetEulerAngles({0.f, 90.f, 0.f});
    Build();
    ASSERT_EQ(frame.spriteBatches.size(), 1u);
    ASSERT_EQ(frame.sprites.size(), 1u);
    const engine::SpriteInstance& drawn = frame.sprites[0];
    EXPECT_EQ(drawn.position, (engine::Vector3{1.f, 1.5f, 2.f})) << "along the world axes";
    EXPECT_FLOAT_EQ(drawn.height, 1.f);
    EXPECT_FLOAT_EQ(drawn.width, 2.f);
    EXPECT_EQ(drawn.color, s->color);
    EXPECT_EQ(frame.spriteBatches[0].sprite, &wide);
    EXPECT_EQ(frame.spriteBatches[0].blend, engine::BlendMode::Alpha);
    s->sprite = &glyph;
    Build();
    EXPECT_FLOAT_EQ(frame.sprites[0].width, frame.sprites[0].height) << "a glyph fits a square";
    s->sprite = nullptr;
    Build();
    EXPECT_TRUE(frame.transparent.empty());
}

// Two icons, each a glyph over a badge: the badges (order 0) draw first, together, then each glyph.
TEST_F(SpriteRendererTest, SortingOrderPutsGlyphsOverBadgesAndOnePictureSharesADraw) {
    engine::Sprite other = glyph;
    Sprite({-2.f, 0.f, 0.f}, &glyph, 1);
    Sprite({-2.f, 0.f, 0.f}, &badge);
    Sprite({2.f, 0.f, 5.f}, &other, 1);
    Sprite({2.f, 0.f, 5.f}, &badge);
    Build();
    ASSERT_EQ(frame.spriteBatches.size(), 3u);
    EXPECT_EQ(frame.spriteBatches[0].sprite, &badge);
    EXPECT_EQ(frame.spriteBatches[0].count, 2u);
    EXPECT_EQ(frame.spriteBatches[1].sprite, &other) << "back to front within an order";
    EXPECT_EQ(frame.spriteBatches[2].sprite, &glyph);
    EXPECT_EQ(frame.sprites.size(), 4u);
}

}  // namespace
