/*
 * Registers the types, copies the content files into memory and has the loader read them from
 * there; no result is kept, so a second call repeats all of it.
 */
#include "bench/support/ShippedContent.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/EngineTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/storage/MemoryFileSystem.h"
#include "game/GameTypes.h"
#include "toolkit/ToolkitTypes.h"

namespace bench {

bool LoadShippedContent() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    engine::RegisterEngineTypes();
    Pelk::Toolkit::RegisterToolkitTypes();
    Tolvane::RegisterGameTypes();
    engine::MemoryFileSystem fs;
    const std::filesystem::path root(CONTENT_DIR);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().filename().string().starts_with("Demo")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // Keys use forward slashes under the folder name passed to LoadAll: defs/a.json below root
        // becomes content/defs/a.json.
        fs.files["content/" + std::filesystem::relative(entry.path(), root).generic_string()] = text.str();
    }
    return engine::ContentLoader::LoadAll(fs, "content").ok();
}

}  // namespace bench
