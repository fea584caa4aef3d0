#pragma once
// Game clocks. The running World advances them once per frame; game logic reads them and never the wall
// clock. During FixedUpdate and the physics step, deltaTime() returns fixedDeltaTime().
#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    double time = 0.0;
    float deltaTime = 0.f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    float timeScale = 1.f;
    double unscaledTime = 0.0;
    float unscaledDeltaTime = 0.f;
    float maximumDeltaTime = 1.f / 3.f;
    double fixedAccumulator = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};
}  // namespace detail

class Time {
public:
    /// Scaled seconds since the world started, at the start of the current frame; the time of the fixed
    /// step during FixedUpdate and the physics step.
    static float time() { return static_cast<float>(timeAsDouble()); }
    static double timeAsDouble() { return s_.inFixedStep ? s_.fixedTime : s_.time; }
    static float deltaTime() { return s_.inFixedStep ? s_.fixedDeltaTime : s_.deltaTime; }
    static float fixedDeltaTime() { return s_.fixedDeltaTime; }
    /// Scaled time of the current fixed step.
    static float fixedTime() { return static_cast<float>(s_.fixedTime); }
    static float timeScale() { return s_.timeScale; }
    static float unscaledTime() { return static_cast<float>(s_.unscaledTime); }
    static double unscaledTimeAsDouble() { return s_.unscaledTime; }
    static float unscaledDeltaTime() { return s_.unscaledDeltaTime; }
    static std::int64_t frameCount() { return s_.frameCount; }
    /// Longest scaled frame time used for fixed steps, so that a stall does not run a burst of steps.
    static float maximumDeltaTime() { return s_.maximumDeltaTime; }
    static bool inFixedTimeStep() { return s_.inFixedStep; }

    /// 0 pauses game time and fixed steps; negative values are clamped to 0.
    static void SetTimeScale(float scale) { s_.timeScale = scale < 0.f ? 0.f : scale; }
    static void SetFixedDeltaTime(float dt) { s_.fixedDeltaTime = dt; }

private:
    friend class World;
    using State = detail::TimeState;
    static inline State s_{};
};

}  // namespace engine
