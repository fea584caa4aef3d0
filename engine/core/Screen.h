#pragma once
// Size of the screen (the window's drawable area) in pixels. The platform sets it every frame; headless
// runs keep the portrait default of 720 x 1280.
namespace engine {

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    /// Sizes below one pixel are raised to one.
    static void SetSize(int w, int h) {
        s_width = w < 1 ? 1 : w;
        s_height = h < 1 ? 1 : h;
    }

private:
    static inline int s_width = 720;
    static inline int s_height = 1280;
};

}  // namespace engine
