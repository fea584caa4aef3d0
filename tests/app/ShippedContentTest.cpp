#include <gtest/gtest.h>

#include "app/demo/DemoTypes.h"
#include "engine/assets/Assets.h"
#include "engine/EngineTypes.h"
#include "engine/assets/ContentLoader.h"
#include "game/GameTypes.h"
#include "platform/DiskFileSystem.h"
#include "support/LogCapture.h"
#include "toolkit/ToolkitTypes.h"

namespace {

// Every file under content/ loads without an error or a warning.
TEST(ShippedContentTest, EveryAssetLoadsCleanly) {
    engine::RegisterEngineTypes();
    Pelk::Toolkit::RegisterToolkitTypes();
    Tolvane::RegisterGameTypes();
    app::RegisterDemoTypes();
    testing_support::LogCapture log;
    platform::DiskFileSystem fs;
    const engine::ContentReport report = engine::ContentLoader::LoadAll(fs, CONTENT_DIR);
    std::string lines;
    for (const auto& l : log.lines) lines += l.message + "\n";
    EXPECT_EQ(report.errors, 0) << lines;
    EXPECT_EQ(report.warnings, 0) << lines;
    EXPECT_GT(report.assets, 0);
    EXPECT_NE(engine::Assets::Find("scenes/Demo"), nullptr);
    engine::Assets::Clear();
}

}  // namespace
