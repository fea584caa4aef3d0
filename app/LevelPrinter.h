#pragma once
// Builds one level of the game scene headless and prints it: the section template names in play order,
// then whether it is a boss level and how many weapon boxes were placed.
#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace app {

/// Lines for level `levelIdx` of the scene whose root is `scene`; false (with `error`) when the scene has
/// no core controller or the content has no meta definition.
bool DescribeLevel(engine::GameObject& scene, std::int64_t levelIdx, std::string& lines, std::string& error);

}  // namespace app
