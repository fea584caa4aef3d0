#pragma once
// Keeps a loop at a target frame rate by sleeping out what is left of each frame, for windows whose
// presentation does not wait for the display (no vsync, offscreen), and measures the frame time.
namespace platform {

class FramePacer {
public:
    FramePacer();

    /// Ends a frame: sleeps until 1 / `fps` seconds have passed since the previous call (no sleep when the
    /// frame already took longer or `fps` <= 0), then notes how long the frame took.
    void Wait(int fps);
    /// Seconds between the last two Wait calls: the time the next frame should advance by. 1/60 before
    /// the first frame ends.
    double lastFrameSeconds() const { return lastFrame_; }

private:
    double Since() const;
    unsigned long long last_;
    double lastFrame_ = 1.0 / 60.0;
};

}  // namespace platform
