#pragma once
// Particles simulated on the CPU and drawn as camera-facing squares with the renderer's material (its
// blend mode; the colour multiplies each particle's). One system does what the usual engine's main,
// emission, shape, colour-over-lifetime and size-over-lifetime modules do:
//   - a cycle of `duration` seconds after `startDelay`, repeated when `looping`; bursts are placed in it
//   - `rateOverTime` particles per second while emitting, plus the bursts
//   - each particle starts with a lifetime, speed, size and colour drawn in their ranges ([min, max])
//   - shapes: Cone (from a disc of `shapeRadius`, spreading by `shapeAngle` degrees around local +z),
//     Sphere (from inside a ball, outwards), Circle (from a disc in the local x–y plane, outwards in it)
//   - gravity pulls along world -y by 9.81 x `gravityModifier`
//   - Local space particles move with the object; World space ones stay where they were emitted
// Particles face the camera (Billboard) or lie flat on the horizontal plane (HorizontalBillboard: a disc on
// the ground, such as a shock wave's front seen from any angle).
// Time runs at `simulationSpeed` on the scaled clock, or the unscaled one with `useUnscaledTime`.
// Stop() stops emitting and lets the live particles end (isPlaying turns false at once, IsAlive() stays
// true until the last one dies); StopEmittingAndClear also removes them. Play() on a playing system does
// nothing. Random draws come from EffectRandom.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/render/RenderListSlot.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemSimulationSpace : std::uint8_t { Local, World };
enum class ParticleSystemShapeType : std::uint8_t { Cone, Sphere, Circle };
enum class ParticleSystemRenderMode : std::uint8_t { Billboard, HorizontalBillboard };
enum class ParticleSystemStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };
std::span<const EnumName> EnumNames(ParticleSystemSimulationSpace);
std::span<const EnumName> EnumNames(ParticleSystemShapeType);
std::span<const EnumName> EnumNames(ParticleSystemRenderMode);

struct ParticleBurst {
    /// Seconds into the cycle.
    float time = 0.f;
    std::int32_t count = 10;
    std::int32_t cycleCount = 1;
    float repeatInterval = 0.01f;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("count", count);
        v("cycleCount", cycleCount);
        v("repeatInterval", repeatInterval);
    }
};

/// A colour drawn between two ends (the same colour twice for a constant one).
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();

    template <class V>
    void Fields(V& v) {
        v("min", min);
        v("max", max);
    }
};

struct Particle {
    /// In the system's local space or in world space, after simulationSpace.
    Vector3 position{0.f};
    Vector3 velocity{0.f};
    Color startColor = Color::White();
    float startSize = 1.f;
    float age = 0.f;
    float lifetime = 1.f;
};

class ParticleSystem final : public Renderer {
public:
    float duration = 5.f;
    bool looping = true;
    float startDelay = 0.f;
    bool playOnAwake = true;
    /// Ranges as [min, max].
    Vector2 startLifetime{5.f, 5.f};
    Vector2 startSpeed{5.f, 5.f};
    Vector2 startSize{1.f, 1.f};
    ColorRange startColor;
    float gravityModifier = 0.f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    float simulationSpeed = 1.f;
    bool useUnscaledTime = false;
    std::int32_t maxParticles = 1000;
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;
    ParticleSystemShapeType shape = ParticleSystemShapeType::Cone;
    float shapeAngle = 25.f;
    float shapeRadius = 1.f;
    bool colorOverLifetimeEnabled = false;
    Gradient colorOverLifetime;
    bool sizeOverLifetimeEnabled = false;
    AnimationCurve sizeOverLifetime;
    ParticleSystemRenderMode renderMode = ParticleSystemRenderMode::Billboard;

    /// Sets both ends of the start colour.
    void SetStartColor(const Color& c) { startColor = {c, c}; }
    /// Sets both ends of the start size.
    void SetStartSize(float size) { startSize = {size, size}; }

    void Play();
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes every live particle; playing goes on.
    void Clear();
    /// Emits `count` particles at once, playing or not.
    void Emit(int count);
    /// Advances by `dt` seconds of the system's clock (before simulationSpeed).
    void Simulate(float dt);
    /// Advances by this frame's time on the system's clock; the render world calls it once per frame.
    void Step();

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    /// Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    std::span<const Particle> particles() const { return particles_; }
    /// Colour and size of `p` now, after the over-lifetime modules.
    Color CurrentColor(const Particle& p) const;
    float CurrentSize(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;

    template <class V>
    void Fields(V& v) {
        Renderer::Fields(v);
        v("duration", duration);
        v("looping", looping);
        v("startDelay", startDelay);
        v("playOnAwake", playOnAwake);
        v("startLifetime", startLifetime);
        v("startSpeed", startSpeed);
        v("startSize", startSize);
        v("startColor", startColor);
        v("gravityModifier", gravityModifier);
        v("simulationSpace", simulationSpace);
        v("simulationSpeed", simulationSpeed);
        v("useUnscaledTime", useUnscaledTime);
        v("maxParticles", maxParticles);
        v("rateOverTime", rateOverTime);
        v("bursts", bursts);
        v("shape", shape);
        v("shapeAngle", shapeAngle);
        v("shapeRadius", shapeRadius);
        v("colorOverLifetimeEnabled", colorOverLifetimeEnabled);
        v("colorOverLifetime", colorOverLifetime);
        v("sizeOverLifetimeEnabled", sizeOverLifetimeEnabled);
        v("sizeOverLifetime", sizeOverLifetime);
        v("renderMode", renderMode);
    }

private:
    friend class RenderWorld;
    void EmitOne();
    void EmitBursts(float from, float to);

    std::vector<Particle> particles_;
    float time_ = 0.f;
    float delayLeft_ = 0.f;
    float emitCarry_ = 0.f;
    bool playing_ = false;
    bool emitting_ = false;
    RenderListSlot slot_;
};

}  // namespace engine
