#pragma once
// The input driver of tests and headless runs: a TouchInput whose events come from code. Tests call the
// pointer methods between frames (PointerDown, PointerMove, PointerUp, ...); a script, when set, is called
// at the start of every frame with the number of frames read so far and drives the same methods, so a
// whole run can be described as a function of the frame.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/input/TouchInput.h"

namespace engine {

class ScriptedInput final : public TouchInput {
public:
    using Script = std::function<void(std::int64_t frame, ScriptedInput& input)>;

    ScriptedInput() = default;
    explicit ScriptedInput(Script script) : script_(std::move(script)) {}

    void SetScript(Script script) { script_ = std::move(script); }
    std::int64_t framesRead() const { return framesRead_; }

    void ReadFrame(InputFrame& frame) override {
        if (script_) script_(framesRead_, *this);
        ++framesRead_;
        TouchInput::ReadFrame(frame);
    }

private:
    Script script_;
    std::int64_t framesRead_ = 0;
};

}  // namespace engine
