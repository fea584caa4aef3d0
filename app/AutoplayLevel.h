#pragma once
// `--autoplay --level L`: the run plays from a fresh saved record that lives in memory only and starts
// at player level L, with the weapons and buffs of levels up to L unlocked as the wins up to there would
// have unlocked them. The data folder's record is neither read nor written, so a player's progress is
// never touched and the same seed always plays the same levels; the settings and the SDK stand-ins'
// event files still live in the data folder.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace app {

/// Must run before the scene's first frame (the application controller prepares its first level then).
/// False when the scene has no application controller.
bool StartFromLevelInMemory(engine::GameObject& scene, std::int64_t level);

}  // namespace app
