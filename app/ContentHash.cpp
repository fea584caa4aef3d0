#include "app/ContentHash.h"

#include <vector>

#include "engine/storage/FileSystem.h"

namespace app {

namespace {

void Mix(std::uint64_t& h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
}

}  // namespace

std::uint64_t HashContent(engine::FileSystem& fs, const std::string& root) {
    std::uint64_t h = 1469598103934665603ull;
    // What cannot be listed or read is the content loader's to report; here it only changes the hash.
    std::vector<engine::FileProblem> problems;
    for (const std::string& path : fs.ListFiles(root, problems)) {
        Mix(h, path);
        // A separator after the name and after the bytes keeps "a" + "bc" apart from "ab" + "c".
        Mix(h, std::string_view("\0", 1));
        Mix(h, fs.ReadText(engine::JoinPath(root, path)).value_or(std::string()));
        Mix(h, std::string_view("\0", 1));
    }
    return h;
}

}  // namespace app
