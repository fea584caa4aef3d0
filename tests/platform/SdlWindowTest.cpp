#include "platform/SdlWindow.h"

#include <gtest/gtest.h>

namespace {

// A window size is scaled down to the display's usable area (95 % of its height, for the title bar),
// keeping its aspect; a size that fits is kept.
struct FitCase {
    const char* name;
    int width, height, usableWidth, usableHeight;
    bool scaled;
    int fitWidth, fitHeight;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, KeepsTheAspectWithinTheUsableArea) {
    const FitCase& c = GetParam();
    int w = c.width, h = c.height;
    EXPECT_EQ(platform::FitWindowSize(w, h, c.usableWidth, c.usableHeight), c.scaled);
    EXPECT_EQ(w, c.fitWidth);
    EXPECT_EQ(h, c.fitHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFit,
    ::testing::Values(FitCase{"PortraitOnALaptop", 1080, 1920, 1920, 1040, true, 555, 988},
                      FitCase{"FitsAsItIs", 720, 1280, 1920, 1400, false, 720, 1280},
                      FitCase{"TooWide", 3000, 1000, 1500, 2000, true, 1500, 500},
                      FitCase{"TinyDisplayKeepsAFloor", 1080, 1920, 50, 60, true, 90, 160}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
