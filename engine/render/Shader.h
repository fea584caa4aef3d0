#pragma once
// Global shader keywords: switches that every material's shaders see, next to the materials' own
// keywords. Game code sets them when a scene's set-up changes (the camera rig sets "DEPTH_PASS" from its
// camera's depth texture mode); they are process-wide and stay until changed.
#include <string_view>

namespace engine {

class Shader {
public:
    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
};

}  // namespace engine
