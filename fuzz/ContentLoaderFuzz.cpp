// Fuzz target: the content loader on hostile files. The input is up to four files separated by 0x01
// bytes, loaded as templates/A.json, templates/B.json, defs/C.json and scenes/D.json beside a fixed
// project.json, so that inputs can embed and reference one another ("templates/B", "templates/A#Child").
// Every registered type is known, as in the game.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/demo/DemoTypes.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/physics/Physics.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/GameTypes.h"
#include "toolkit/ToolkitTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    engine::RegisterEngineTypes();
    Pelk::Toolkit::RegisterToolkitTypes();
    Tolvane::RegisterGameTypes();
    app::RegisterDemoTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static constexpr const char* kNames[] = {"content/templates/A.json", "content/templates/B.json",
                                             "content/defs/C.json", "content/scenes/D.json"};
    engine::MemoryFileSystem fs;
    fs.files["content/project.json"] =
        R"({"layers": {"Player": 8, "Enemy": 9, "Projectile": 10}, "ignoreLayerCollisions": [["Enemy", "Enemy"]]})";
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (const char* name : kNames) {
        const std::size_t end = std::min(input.find('\x01', start), input.size());
        fs.files[name] = std::string(input.substr(start, end - start));
        if (end == input.size()) break;
        start = end + 1;
    }
    engine::ContentLoader::LoadAll(fs, "content");
    engine::Assets::Clear();
    engine::LayerMask::ResetNames();
    engine::Physics::ResetLayerCollisionMatrix();
    return 0;
}
