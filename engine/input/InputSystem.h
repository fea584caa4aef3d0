#pragma once
// The world system that reads the input at the start of every frame: it asks its driver for the frame's
// record, publishes it through Input, hands it to the recorder when one is set, then sends the recorded
// application notices (pause, focus) to the world's behaviours. Without a driver every frame has no touch.
//
//   auto& input = world.GetSystem<engine::InputSystem>();
//   input.SetDriver(&touchInput);
#include <cstdint>
#include <vector>

#include "engine/input/InputDriver.h"
#include "engine/scene/World.h"

namespace engine {

/// One frame of a recording: the frame time given to World::Tick and the input read at its start.
struct RecordedFrame {
    float dt = 0.f;
    InputFrame input;

    friend bool operator==(const RecordedFrame&, const RecordedFrame&) = default;
};

class InputSystem final : public WorldSystem {
public:
    InputSystem();
    ~InputSystem() override;

    /// The single source of input from the next frame on (null: none). Not owned.
    void SetDriver(InputDriver* driver) { driver_ = driver; }
    InputDriver* driver() const { return driver_; }
    /// Appends every frame read from now on to `frames` (null stops recording). Not owned.
    void SetRecorder(std::vector<RecordedFrame>* frames) { recording_ = frames; }

    void BeginFrame() override;

private:
    InputDriver* driver_ = nullptr;
    std::vector<RecordedFrame>* recording_ = nullptr;
    InputFrame frame_;
};

}  // namespace engine
