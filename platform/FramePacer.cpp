#include "platform/FramePacer.h"

#include <SDL.h>

namespace platform {

std::uint64_t FramePacer::Now() { return SDL_GetPerformanceCounter(); }

double FramePacer::Elapsed() const {
    return static_cast<double>(Now() - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void FramePacer::Wait(int fps) {
    if (fps > 0) {
        const double target = 1.0 / fps;
        // SDL_Delay sleeps whole milliseconds; the last one is spun off so frames stay even.
        for (double left = target - Elapsed(); left > 0.0; left = target - Elapsed()) {
            if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
        }
    }
    last_ = Now();
}

}  // namespace platform
