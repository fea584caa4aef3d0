#pragma once
// The input driver that plays a recording back: frame i of the run reads frame i of the recording. Past
// its end every frame has no touch. The frame times live in the recording too; the caller ticks the world
// with them.
#include <cstddef>
#include <vector>

#include "engine/input/InputSystem.h"

namespace engine {

class ReplayInput final : public InputDriver {
public:
    /// `frames` must outlive the driver.
    explicit ReplayInput(const std::vector<RecordedFrame>& frames) : frames_(frames) {}

    std::size_t framesRead() const { return next_; }
    bool finished() const { return next_ >= frames_.size(); }

    void ReadFrame(InputFrame& frame) override {
        if (next_ < frames_.size()) {
            frame = frames_[next_++].input;
            return;
        }
        frame.hasTouch = false;
        frame.touch = {};
        frame.appEvents = 0;
    }

private:
    const std::vector<RecordedFrame>& frames_;
    std::size_t next_ = 0;
};

}  // namespace engine
