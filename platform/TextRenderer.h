#pragma once
// Lines of text rendered with SDL2_ttf (DejaVu Sans Bold from fonts-dejavu-core) into GL textures,
// cached by text and size. Entries unused for a few seconds of frames are dropped.
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace platform {

class TextRenderer {
public:
    struct Texture {
        unsigned id = 0;
        int width = 0;
        int height = 0;
    };

    TextRenderer() = default;
    TextRenderer(const TextRenderer&) = delete;
    ~TextRenderer();

    /// Opens the font; false with `error` set when SDL2_ttf or the font is missing.
    bool Init(std::string& error);
    /// White text on a clear background, `size` pixels high; an empty texture for empty text or on failure.
    Texture Get(const std::string& text, int size);
    /// Ages the cache by one frame.
    void EndFrame();

private:
    struct Entry {
        Texture texture;
        std::int64_t lastUsed = 0;
    };
    void* Font(int size);

    std::map<int, void*> fonts_;
    std::map<std::pair<std::string, int>, Entry> cache_;
    std::int64_t frame_ = 0;
    bool ready_ = false;
};

}  // namespace platform
