#pragma once
// The finger of headless runs: a fixed, repeating pattern, so that a seeded run always plays the same
// way and exercises the whole control scheme. Every 4 s the finger goes down a third of the way up the
// screen, steers for 2.5 s at half deflection in a direction that turns slowly (a different one each
// cycle), then lifts for 1.5 s (the special wave goes out; the weapons keep firing once it is done).
#include <cstdint>

namespace engine {
class ScriptedInput;
}

namespace app {

void AutoplayFinger(std::int64_t frame, engine::ScriptedInput& input);

}  // namespace app
