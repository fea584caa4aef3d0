#pragma once
// Fingerprint of a world's state for determinism checks: every object's name, active flag, layer and
// local position, rotation and scale bits, in hierarchy order.
#include <cstdint>

namespace engine {

class World;

std::uint64_t HashWorld(const World& world);

}  // namespace engine
