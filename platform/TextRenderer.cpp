/*
 * Turns lines of text into white GL textures and remembers both the opened fonts and the finished
 * textures. Until Init has started SDL2_ttf, the other methods give only empty or fallback
 * results. Get goes from cache to font to surface to upload, while Measure and LineSkip ask the
 * font alone. Get stamps entries with the frame counter that EndFrame advances, so textures age
 * only while EndFrame is called. The GL context must be current for uploads, for EndFrame and for
 * destruction.
 */
#include "platform/TextRenderer.h"

#include <algorithm>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <SDL_ttf.h>

namespace platform {
namespace {

const char* FontPath(FontFace face) {
    switch (face) {
        case FontFace::Regular: return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        case FontFace::Bold: return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        case FontFace::Icon: return "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
    }
    return "";
}

constexpr std::int64_t kKeepFrames = 240;
constexpr int kLargestSize = 512;

}  // namespace

// Fonts are closed before TTF_Quit ends the library they belong to. ready_ pairs that call with a
// TTF_Init that succeeded, even if Init then failed on the font.
TextRenderer::~TextRenderer() {
    for (auto& [key, e] : cache_) glDeleteTextures(1, &e.texture.id);
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
    }
    if (ready_) TTF_Quit();
}

bool TextRenderer::Init(std::string& error) {
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return false;
    }
    ready_ = true;
    if (!Font(32, FontFace::Regular)) {
        error = std::string("cannot open ") + FontPath(FontFace::Regular) + ": " + TTF_GetError();
        return false;
    }
    return true;
}

void* TextRenderer::Font(int size, FontFace face) const {
    if (!ready_) return nullptr;
    size = std::clamp(size, 1, kLargestSize);
    const auto key = std::make_pair(size, face);
    if (const auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A missing face is remembered as null so that it is not looked for every frame.
    return fonts_[key] = TTF_OpenFont(FontPath(face), size);
}

int TextRenderer::Measure(const std::string& text, int size, FontFace face) const {
    auto* font = static_cast<TTF_Font*>(Font(size, face));
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextRenderer::LineSkip(int size, FontFace face) const {
    auto* font = static_cast<TTF_Font*>(Font(size, face));
    return font ? TTF_FontLineSkip(font) : size;
}

TextRenderer::Texture TextRenderer::Get(const std::string& text, int size, FontFace face) {
    if (!ready_ || text.empty() || size <= 0) return {};
    // The key holds no colour: the texture is white and is tinted when drawn, so one entry serves
    // every colour.
    auto key = std::make_tuple(face, size, text);
    if (const auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    auto* font = static_cast<TTF_Font*>(Font(size, face));
    if (!font) return {};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return {};
    // On a little-endian machine this format lies in memory as R, G, B, A, the byte order the
    // upload below reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return {};
    Texture t;
    t.width = rgba->w;
    t.height = rgba->h;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad rows, so GL is told the real row length in pixels: a pitch of 416 bytes gives
    // 104, even for 101 visible pixels. It goes back to 0 afterwards because other uploads expect
    // packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    cache_[std::move(key)] = {t, frame_};
    return t;
}

void TextRenderer::EndFrame() {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // A texture last used in frame 10 survives until the counter reads 250 and is deleted at
        // 251.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture.id);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
