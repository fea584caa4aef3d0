#pragma once
// `--autoplay --level L`: the run plays in a data folder held in memory (the player's data folder is never
// read nor written) from a fresh saved record at player level L, with the weapons and buffs of the levels up
// to L unlocked as the wins up to there would have unlocked them. The same seed and level thus always play
// the same way; the record, settings and event lines of the run are dropped when it ends.
#include <cstdint>

namespace engine {
class GameObject;
}

namespace app {

/// Replaces the saved record of the scene's application controller with a fresh one at player level
/// `level` and saves it (into the run's data folder). Must run before the scene's first frame, when the
/// application controller prepares its first level. False when the scene has no application controller.
bool StartFromLevel(engine::GameObject& scene, std::int64_t level);

}  // namespace app
