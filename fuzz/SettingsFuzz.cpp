// Fuzz target: the readers of the data folder on a damaged file. The input is the settings file
// (PlayerPrefs.json): it is opened, read, changed and opened again; the same text is also read as a
// saved record through JsonUtility.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/JsonUtility.h"
#include "engine/storage/MemoryFileSystem.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

struct Record {
    std::int32_t level = 0;
    std::int64_t coins = 0;
    float volume = 1.f;
    std::string name;
    std::vector<std::int32_t> unlocked;

    template <class V>
    void Fields(V& v) {
        v("level", level);
        v("coins", coins);
        v("volume", volume);
        v("name", name);
        v("unlocked", unlocked);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::MemoryFileSystem fs;
    fs.files["data/PlayerPrefs.json"] = text;
    engine::PlayerPrefs::Open(fs, "data");
    engine::PlayerPrefs::GetInt("level");
    engine::PlayerPrefs::GetFloat("volume");
    engine::PlayerPrefs::GetString("cohort");
    engine::PlayerPrefs::SetInt("level", engine::PlayerPrefs::GetInt("level") + 1);
    engine::PlayerPrefs::Open(fs, "data");
    engine::PlayerPrefs::Close();

    Record record;
    engine::JsonUtility::FromJsonOverwrite(text, record, "save.json");
    return 0;
}
