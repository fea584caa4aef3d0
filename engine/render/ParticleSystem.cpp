/*
 * Runs a particle system on the CPU: Step picks the clock, and Simulate ages and moves the live
 * particles, then emits new ones. Emission comes from two sources, a steady rate whose fractions
 * are carried between steps and bursts placed at times within the cycle; both go through Emit to
 * EmitOne, which alone appends to `particles_`. Play sets up the delay, cycle time and carry that
 * Simulate then consumes. `playing_` and `emitting_` are separate so that a finished one-shot
 * system can stop emitting yet count as playing until its last particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/EffectRandom.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

float Between(const Vector2& range) { return EffectRandom::Range(range.x, range.y); }

// Scales `v` to length one. A vector too short to have a direction, such as a draw at the very
// centre of a shape, becomes forward, so the division never meets a zero length.
Vector3 Any(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-6f ? v / len : Vec3::forward;
}

}  // namespace

// The numbers follow the order of the enumerators in the header, so a change to one needs the same
// change in the other.
std::span<const EnumName> EnumNames(ParticleSystemSimulationSpace) {
    static constexpr EnumName names[] = {{"Local", 0}, {"World", 1}};
    return names;
}

std::span<const EnumName> EnumNames(ParticleSystemShapeType) {
    static constexpr EnumName names[] = {{"Cone", 0}, {"Sphere", 1}, {"Circle", 2}};
    return names;
}

std::span<const EnumName> EnumNames(ParticleSystemRenderMode) {
    static constexpr EnumName names[] = {{"Billboard", 0}, {"HorizontalBillboard", 1}};
    return names;
}

void ParticleSystem::Play() {
    // After a plain Stop this restarts the cycle and leaves the old particles to finish. A
    // one-shot system whose last particles are still alive counts as playing, so Play does nothing
    // yet.
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.f;
    delayLeft_ = std::max(startDelay, 0.f);
    emitCarry_ = 0.f;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit a new particle is dropped, not queued, and no older one makes room for it.
    if (static_cast<std::int32_t>(particles_.size()) >= maxParticles) return;
    Vector3 position(0.f), direction = Vec3::forward;
    switch (shape) {
        case ParticleSystemShapeType::Cone: {
            // With an angle of 45 the spread is 1, so a particle on the rim at disc (1, 0) leaves
            // along (1, 0, 1), 45 degrees off the axis, while one at the centre goes straight
            // ahead. The clamp to 89 keeps the tangent finite.
            const Vector2 disc = EffectRandom::insideUnitCircle();
            position = {disc.x * shapeRadius, disc.y * shapeRadius, 0.f};
            // The spread grows towards the rim, as a cone seen from its apex.
            const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.f, 89.f)));
            direction = Any({disc.x * spread, disc.y * spread, 1.f});
            break;
        }
        case ParticleSystemShapeType::Sphere: {
            const Vector3 p = EffectRandom::insideUnitSphere();
            position = p * shapeRadius;
            direction = Any(p);
            break;
        }
        case ParticleSystemShapeType::Circle: {
            const Vector2 disc = EffectRandom::insideUnitCircle();
            position = {disc.x * shapeRadius, disc.y * shapeRadius, 0.f};
            direction = Any({disc.x, disc.y, 0.f});
            break;
        }
    }
    Particle p;
    p.velocity = direction * Between(startSpeed);
    p.position = position;
    // World space particles are converted once, here, and never follow the object afterwards;
    // Local ones keep the shape's own coordinates.
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(position);
        p.velocity = t->TransformVector(p.velocity);
    }
    // The floor keeps `age / lifetime` defined in CurrentColor and CurrentSize.
    p.lifetime = std::max(Between(startLifetime), 1e-3f);
    p.startSize = Between(startSize);
    p.startColor = Lerp(startColor.min, startColor.max, EffectRandom::value());
    particles_.push_back(p);
}

void ParticleSystem::EmitBursts(float from, float to) {
    for (const ParticleBurst& b : bursts) {
        const int cycles = std::max(b.cycleCount, 1);
        for (int k = 0; k < cycles; ++k) {
            // Time 1, three cycles and an interval of 0.5 give bursts at 1, 1.5 and 2.
            const float at = b.time + static_cast<float>(k) * std::max(b.repeatInterval, 1e-4f);
            // The window includes `from` but not `to`, so a burst on the border of two steps fires
            // once, in the later one. A burst at or past the cycle's end never fires.
            if (at >= from && at < to) Emit(b.count);
        }
    }
}

void ParticleSystem::Simulate(float dt) {
    dt *= simulationSpeed;
    if (dt <= 0.f) return;
    Vector3 gravity(0.f, -kGravity * gravityModifier, 0.f);
    // Local velocities need gravity in local axes. It is converted anew on each call, so it still
    // pulls along world down after the object turns.
    if (simulationSpace == ParticleSystemSimulationSpace::Local)
        gravity = transform()->InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, so removal is cheap but order is not kept. `i`
            // stays put because the particle moved in has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Live particles have already moved by now, so they keep going after Stop, and new ones start
    // at age 0 without moving in this step.
    if (!playing_ || !emitting_) return;
    if (delayLeft_ > 0.f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.f) return;
        // Only the time left after the delay counts: with 0.1 left and a step of 0.25, emission
        // runs for 0.15.
        dt = -delayLeft_;
        delayLeft_ = 0.f;
    }
    const float cycle = std::max(duration, 1e-3f);
    float from = time_;
    float to = time_ + dt;
    // The small margin keeps sums like 0.2 x 5 from falling just short of a whole particle.
    emitCarry_ += rateOverTime * dt;
    // At 10 per second and steps of 0.016 the carry grows by 0.16, so the seventh step reaches
    // 1.12, emits one and keeps 0.12.
    const int fromRate = static_cast<int>(emitCarry_ + 1e-4f);
    emitCarry_ -= static_cast<float>(fromRate);
    Emit(fromRate);
    // A step may cross the end of one or more cycles. With a cycle of 5, going from 4.9 to 5.1
    // checks bursts in 4.9 to 5, then in 0 to 0.1.
    while (to >= cycle) {
        EmitBursts(from, cycle);
        if (!looping) {
            time_ = cycle;
            emitting_ = false;
            return;
        }
        from = 0.f;
        to -= cycle;
    }
    EmitBursts(from, to);
    time_ = to;
}

void ParticleSystem::Step() {
    if (!IsAlive()) return;
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    // A finished system that is not looping stops playing once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    if (!colorOverLifetimeEnabled) return p.startColor;
    // Simulate removes a particle once its age reaches its lifetime, so the ratio stays below 1:
    // age 1.25 of 5 evaluates at 0.25.
    const Color k = colorOverLifetime.Evaluate(p.age / p.lifetime);
    return {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
}

float ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetimeEnabled || sizeOverLifetime.keys.empty()) return p.startSize;
    return p.startSize * sizeOverLifetime.Evaluate(p.age / p.lifetime);
}

void ParticleSystem::OnEnable() {
    RenderWorld::Of(*this).Add(this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Clearing here means a system enabled again starts without its old particles.
    Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    RenderWorld::Of(*this).Remove(this);
}

}  // namespace engine
