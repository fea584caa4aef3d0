#pragma once
// The desktop window: an SDL window with an OpenGL ES 3.0 context. As a world system it pumps the
// platform's events at the start of each frame (closing the window asks the application to quit) and
// presents the frame after LateUpdate.
#include <string>

#include "engine/scene/World.h"

namespace platform {

class SdlWindow final : public engine::WorldSystem {
public:
    SdlWindow() = default;
    SdlWindow(const SdlWindow&) = delete;
    ~SdlWindow() override;

    /// Opens the window; false (with `error` set) when there is no display or no GL ES 3.0 context.
    bool Open(const std::string& title, int width, int height, std::string& error);

    /// Ticks `world` with the measured frame time until the application is asked to quit.
    void RunLoop(engine::World& world);

    void BeginFrame() override;
    void Render() override;

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace platform
