/*
 * Rasterizes sprite shapes into an RGBA byte buffer and probes single pixels, then checks glyph
 * decoding, sliced borders and the errors logged for faulty sprite content. The shape cases carry
 * a factory and a list of probes; the parameterized test builds the sprite, rasterizes it and
 * indexes the buffer. The content cases put one JSON text into an in-memory file system, load it
 * and look for an error line. Loaded assets live in a static registry, so the content fixture
 * clears it around every case.
 */
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/data/Assets.h"
#include "engine/storage/MemoryFileSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteRaster.h"
#include "support/LogCapture.h"

namespace {

using engine::Sprite;
using engine::SpriteShape;

struct Probe {
    int col, row;  // rows from the top
    // Compared exactly. The table uses just 0 and 255, so its points lie fully outside or fully
    // inside the shape, not on a partly covered edge.
    int alpha;
};

// Sprites are engine objects and cannot outlive the test, so cases hold what makes them.
struct RasterCase {
    const char* name;
    std::function<Sprite()> make;
    std::vector<Probe> probes;
    // GoogleTest finds this by argument-dependent lookup and prints the case name instead of raw
    // bytes.
    friend void PrintTo(const RasterCase& c, std::ostream* os) { *os << c.name; }
};

Sprite Shape(SpriteShape shape, int w = 64, int h = 64) {
    Sprite s;
    s.shape = shape;
    s.width = w;
    s.height = h;
    return s;
}

class SpriteRasterTest : public ::testing::TestWithParam<RasterCase> {};

TEST_P(SpriteRasterTest, CoverageWhereTheShapeIs) {
    const RasterCase& c = GetParam();
    const Sprite sprite = c.make();
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(engine::RasterizeSprite(sprite, rgba));
    // Four bytes per pixel, so 64 x 64 gives 16384. This is an ASSERT because the loop below
    // indexes the buffer without bounds checks.
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(sprite.width * sprite.height * 4));
    for (const Probe& p : c.probes) {
        // Column 61, row 32 of a 64-wide sprite starts at byte (32 * 64 + 61) * 4 = 8436.
        const std::uint8_t* px = &rgba[static_cast<std::size_t>((p.row * sprite.width + p.col) * 4)];
        // Red is full even where alpha is 0: the shape is carried by alpha, not by the colour.
        EXPECT_EQ(px[0], 255);
        EXPECT_EQ(px[3], p.alpha) << "at column " << p.col << ", row " << p.row;
    }
}

Sprite Ring() {
    Sprite s = Shape(SpriteShape::Ring);
    // With an outer radius of 32 the band runs from 24 to 32. Column 20 is about 11.5 from the
    // centre, in the hole; column 3 is about 28.5 away, on the band.
    s.thickness = 8.f;
    return s;
}

Sprite Rounded() {
    Sprite s = Shape(SpriteShape::RoundedRectangle);
    // The top-left corner arc is centred on (16, 16). Pixel (2, 2) is about 19.1 from it, so it is
    // cut off, while (8, 8) is about 10.6 away and stays covered.
    s.cornerRadius = 16.f;
    return s;
}

// The last argument turns case names into test names, so they must be unique and free of spaces.
// For the 64 x 32 ellipse, pixel (8, 2) gives about 0.54 + 0.71 = 1.25 in the ellipse equation,
// above 1 and so outside.
INSTANTIATE_TEST_SUITE_P(
    Shapes, SpriteRasterTest,
    ::testing::Values(
        RasterCase{"Circle",
                   [] { return Shape(SpriteShape::Circle); },
                   {{32, 32, 255}, {0, 0, 0}, {61, 32, 255}, {32, 2, 255}, {4, 4, 0}}},
        RasterCase{"Ellipse",
                   [] { return Shape(SpriteShape::Circle, 64, 32); },
                   {{2, 16, 255}, {32, 1, 255}, {8, 2, 0}}},
        RasterCase{"Ring", Ring, {{32, 32, 0}, {20, 32, 0}, {3, 32, 255}, {32, 60, 255}, {0, 0, 0}}},
        RasterCase{
            "RoundedRectangle", Rounded, {{8, 8, 255}, {2, 2, 0}, {32, 0, 255}, {0, 32, 255}, {61, 61, 0}}},
        RasterCase{
            "ArrowPointsRight",
            [] { return Shape(SpriteShape::Arrow); },
            {{62, 32, 255}, {2, 32, 255}, {2, 5, 0}, {62, 3, 0}, {36, 2, 255}, {20, 22, 255}, {20, 16, 0}}}),
    [](const auto& p) { return p.param.name; });

TEST(SpriteTest, GradientRunsAlongItsAngle) {
    Sprite s = Shape(SpriteShape::Gradient, 4, 16);
    s.gradient.keys = {{0.f, {0.f, 0.f, 0.f, 1.f}}, {1.f, {1.f, 1.f, 1.f, 0.5f}}};
    s.gradientAngle = 90.f;  // bottom to top
    std::vector<std::uint8_t> rgba;
    ASSERT_TRUE(engine::RasterizeSprite(s, rgba));
    const auto at = [&](int col, int row, int channel) {
        return rgba[static_cast<std::size_t>((row * 4 + col) * 4 + channel)];
    };
    // Sampled at pixel centres, the top of 16 rows is at 15.5 / 16 = 0.969 of the gradient, about
    // 247 in red, and the bottom row at 0.031, about 8. Neither end reaches the key's exact
    // colour.
    EXPECT_GT(at(0, 0, 0), 240) << "top row is the end of the gradient";
    EXPECT_LT(at(3, 15, 0), 15) << "bottom row is its start";
    EXPECT_EQ(at(0, 0, 0), at(3, 0, 0)) << "constant across";
    // Alpha runs from 1 down to 0.5, so the top row has 1 - 0.5 * 0.969 = 0.516, about 132 of 255.
    EXPECT_NEAR(at(0, 0, 3), 132, 4);
    EXPECT_NEAR(at(0, 15, 3), 251, 4);
}

TEST(SpriteTest, IconsAreLeftToTheFontRenderer) {
    Sprite s = Shape(SpriteShape::Icon);
    s.glyph = "\xEF\x80\x93";
    // Starts with bytes in it, so the emptiness check below shows that a refused sprite also
    // clears the caller's buffer.
    std::vector<std::uint8_t> rgba{1, 2, 3};
    EXPECT_FALSE(engine::RasterizeSprite(s, rgba));
    EXPECT_TRUE(rgba.empty());
}

TEST(SpriteTest, GlyphCodePointDecodesTheFirstCharacter) {
    // The bytes C3 A9 decode as (0x03 << 6) | 0x29 = 0xE9. Text after the first character is
    // ignored; an empty glyph, a cut-off sequence, a lone continuation byte and a wrong second
    // byte all give 0.
    const std::pair<std::string, std::uint32_t> cases[] = {
        {"A", 0x41}, {"\xC3\xA9", 0xE9}, {"\xEF\x80\x93", 0xF013}, {"\xF0\x9F\x98\x80x", 0x1F600}, {"", 0},
        {"\xC3", 0}, {"\x80", 0},        {"\xE2\x28\xA1", 0}};
    for (const auto& [text, expected] : cases) {
        Sprite s;
        s.glyph = text;
        EXPECT_EQ(s.glyphCodePoint(), expected) << "glyph of " << text.size() << " bytes";
    }
}

TEST(SpriteTest, SlicedBorderOfARoundedRectangleIsItsRadius) {
    Sprite s = Rounded();
    EXPECT_EQ(s.slicedBorder(), engine::Vector4(16.f));
    // An explicit border takes precedence over the radius of 16.
    s.border = {1.f, 2.f, 3.f, 4.f};
    EXPECT_EQ(s.slicedBorder(), engine::Vector4(1.f, 2.f, 3.f, 4.f));
    EXPECT_EQ(Shape(SpriteShape::Circle).slicedBorder(), engine::Vector4(0.f));
}

struct SpriteFaultCase {
    const char* name;
    const char* text;
    // What follows the file path in the log: the JSON pointer to the faulty field, then the
    // message.
    const char* line;
    friend void PrintTo(const SpriteFaultCase& c, std::ostream* os) { *os << c.name; }
};

class SpriteContentTest : public ::testing::TestWithParam<SpriteFaultCase> {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        engine::Assets::Clear();
    }
    void TearDown() override { engine::Assets::Clear(); }
};

TEST_P(SpriteContentTest, FaultsNameFileAndPointer) {
    testing_support::LogCapture log;
    engine::MemoryFileSystem fs;
    fs.files["content/sprites/S.json"] = GetParam().text;
    const auto report = engine::ContentLoader::LoadAll(fs, "content");
    // Exactly one error, so a fault must not set off further ones in the same file.
    EXPECT_EQ(report.errors, 1) << report.Summary();
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, std::string("content/sprites/S.json: ") + GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteContentTest,
    ::testing::Values(SpriteFaultCase{"IconWithoutGlyph", R"({"$type": "Sprite", "shape": "Icon"})",
                                      "/glyph: an icon needs one character of the icon font"},
                      SpriteFaultCase{"ZeroWidth", R"({"$type": "Sprite", "width": 0})",
                                      "/width: expected a size from 1 to 4096 pixels"},
                      SpriteFaultCase{"RingWithoutBand",
                                      R"({"$type": "Sprite", "shape": "Ring", "thickness": 0})",
                                      "/thickness: expected more than 0"},
                      SpriteFaultCase{"UnknownShape", R"({"$type": "Sprite", "shape": "Star"})",
                                      "/shape: unknown value \"Star\""}),
    [](const auto& p) { return p.param.name; });

}  // namespace
