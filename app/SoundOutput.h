#pragma once
// The game's sound: an SDL output of the world's playing sources, opened with the window.
#include <memory>

namespace engine {
class World;
class WorldSystem;
}  // namespace engine

namespace app {

/// Starts playing `world`'s sound; it plays while the returned system lives. Without an audio device
/// the game runs silently after one log line.
std::unique_ptr<engine::WorldSystem> StartSoundOutput(engine::World& world);

}  // namespace app
