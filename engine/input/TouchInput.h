#pragma once
// The input driver fed by the platform's events. The mouse (its left button) or the first real touch
// is the finger. Keyboard arrows / WASD and a gamepad stick move a virtual finger around the centre of
// the screen, so game code keeps one input path: the stick's direction and deflection become the
// finger's offset from the centre, `virtualFingerRadius` screen heights at full deflection. The virtual
// finger goes down at the centre (Began there) and reaches its offset on the next frame, so a relative
// stick that takes the touch-down point as its reference reads the keys' direction. While the pointer is
// down the stick is ignored.
//
// Phases follow the finger between two frames: a finger that goes down and up within one frame still
// reports Began, then Ended on the next frame; a lift and a new press within one frame report Ended, then
// Began. Pausing the application or losing focus cancels the touch in progress (Canceled on the next
// frame); the finger that was held then counts again only after it has been lifted.
#include <cstdint>

#include "engine/input/InputDriver.h"

namespace engine {

class TouchInput : public InputDriver {
public:
    /// Offset of the virtual finger at full stick deflection, in screen heights. For a game's relative
    /// stick it lies beyond the stick's full deflection and within the distance at which its reference
    /// starts to follow the finger, so that keys give full deflection in their exact direction.
    float virtualFingerRadius = 0.15f;

    void SetScreenSize(const Vector2& size) { screen_ = size; }
    const Vector2& screenSize() const { return screen_; }

    /// Pointer events, positions in screen pixels (origin bottom-left, y up).
    void PointerDown(const Vector2& position);
    void PointerMove(const Vector2& position);
    void PointerUp();
    /// Keys or gamepad stick: x right, y up, each in [-1, 1]; longer vectors are cut to length 1; zero
    /// lifts the virtual finger.
    void SetStick(const Vector2& direction);
    /// The system takes the touch in progress away.
    void CancelTouch();
    /// The back key was released.
    void BackReleased() { appEvents_ |= InputFrame::BACK_RELEASED; }
    /// Application notices; pausing and losing focus also cancel the touch.
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    void ReadFrame(InputFrame& frame) override;

private:
    void Refresh();

    Vector2 screen_{720.f, 1280.f};
    bool pointerDown_ = false;
    Vector2 pointer_{0.f};
    Vector2 stick_{0.f};
    // The finger that results from the pointer and the stick.
    bool fingerDown_ = false;
    Vector2 finger_{0.f};
    // Where the finger went down since the last frame, if it did.
    bool beganPending_ = false;
    Vector2 beganAt_{0.f};
    bool cancelPending_ = false;
    // After a cancel the held finger is ignored until it lifts.
    bool suppressed_ = false;
    // A touch has been reported and has not ended yet.
    bool reported_ = false;
    Vector2 lastReported_{0.f};
    std::uint8_t appEvents_ = 0;
};

}  // namespace engine
