#pragma once
// Keeps a loop at a target frame rate by sleeping out what is left of each frame, for windows whose
// presentation does not wait for the display (no vsync, offscreen).
#include <cstdint>

namespace platform {

class FramePacer {
public:
    /// Sleeps until 1 / `fps` seconds have passed since the previous call returned; no sleep when the
    /// frame already took longer or `fps` <= 0.
    void Wait(int fps);
    /// Seconds since the previous Wait (or since construction), for the frame time.
    double Elapsed() const;

private:
    std::uint64_t last_ = Now();
    static std::uint64_t Now();
};

}  // namespace platform
