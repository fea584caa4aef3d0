#pragma once
// Lines of text rendered with SDL2_ttf into GL textures, cached by face, text and size: DejaVu Sans and
// DejaVu Sans Bold (fonts-dejavu-core) for text, Font Awesome (fonts-font-awesome) for icons. Entries
// unused for a few seconds of frames are dropped.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace platform {

enum class FontFace : std::uint8_t { Regular, Bold, Icon };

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

    /// Opens the regular text font; false with `error` set when SDL2_ttf or the font is missing.
    bool Init(std::string& error);
    /// White text on a clear background, `size` pixels high; an empty texture for empty text, a missing
    /// font or a failure.
    Texture Get(const std::string& text, int size, FontFace face = FontFace::Bold);
    /// Width in pixels of `text` at `size`; 0 without the font.
    int Measure(const std::string& text, int size, FontFace face) const;
    /// Distance between the baselines of two lines at `size`.
    int LineSkip(int size, FontFace face) const;
    /// Ages the cache by one frame.
    void EndFrame();

private:
    struct Entry {
        Texture texture;
        std::int64_t lastUsed = 0;
    };
    void* Font(int size, FontFace face) const;

    mutable std::map<std::pair<int, FontFace>, void*> fonts_;
    std::map<std::tuple<FontFace, int, std::string>, Entry> cache_;
    std::int64_t frame_ = 0;
    bool ready_ = false;
};

}  // namespace platform
