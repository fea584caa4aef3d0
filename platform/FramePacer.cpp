#include "platform/FramePacer.h"

#include <algorithm>

#include <SDL.h>

namespace platform {

FramePacer::FramePacer() : last_(SDL_GetPerformanceCounter()) {}

double FramePacer::Since() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - last_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void FramePacer::Wait(int fps) {
    if (fps > 0) {
        const double target = 1.0 / fps;
        // Whole milliseconds of sleep: a frame may run up to one late, which 60 frames per second absorbs,
        // and the loop never spins.
        for (double left = target - Since(); left > 0.0; left = target - Since()) {
            SDL_Delay(std::max<Uint32>(1, static_cast<Uint32>(left * 1000.0)));
        }
    }
    lastFrame_ = Since();
    last_ = SDL_GetPerformanceCounter();
}

}  // namespace platform
