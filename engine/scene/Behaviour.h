#pragma once
// Component with frame hooks. Start runs once, in creation order, before the first FixedUpdate or Update
// after the behaviour becomes active and enabled. In each phase behaviours run grouped by type (types in
// the order their first behaviour was created, then creation order within a type; see PhaseList). A
// behaviour created during a phase joins the next frame's phases.
//   FixedUpdate   every fixed step (Time::fixedDeltaTime of scaled time), before the physics step
//   Update        every frame
//   LateUpdate    every frame, after Update and the routines waiting for time or the next frame
//   OnApplicationPause / OnApplicationFocus / OnApplicationQuit: application notices, sent to the
//   behaviours of active objects
//   OnTriggerEnter/Exit, OnCollisionEnter/Exit: physics callbacks after each step
// Only types that override Update, LateUpdate or FixedUpdate are visited in that phase.
#include <cstdint>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/PhaseList.h"
#include "engine/scene/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    using Bases = BasesOf<Behaviour, Component>;
    /// Hooks a behaviour type overrides: the frame phases it is visited in, and whether it hears
    /// collisions (OnCollisionEnter or OnCollisionExit; physics skips reports nobody hears).
    enum Phase : std::uint8_t {
        PHASE_UPDATE = 1,
        PHASE_LATE_UPDATE = 2,
        PHASE_FIXED_UPDATE = 4,
        HEARS_COLLISIONS = 8
    };

    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}

    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// Runs the routine at once up to its first wait. Refused (logged, empty handle) when the object is
    /// inactive. The routine stops when this behaviour is destroyed or its object deactivated.
    Coroutine StartCoroutine(Routine routine);
    /// Stops a routine this behaviour started; a routine started by another behaviour goes on.
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();
    bool started() const { return started_; }

    template <class T>
    static constexpr std::uint8_t PhasesOf() {
        std::uint8_t p = 0;
        if (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) p |= PHASE_UPDATE;
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) p |= PHASE_LATE_UPDATE;
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) p |= PHASE_FIXED_UPDATE;
        using CollisionHook = void (Behaviour::*)(const Collision&);
        if (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
            !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>) {
            p |= HEARS_COLLISIONS;
        }
        return p;
    }

    /// Calls of T's own phase hooks by qualified name, so the frame loop need not read the object's
    /// virtual table (T is the object's exact type).
    template <class T>
    static void FillPhaseCalls(void (*calls[3])(Object&)) {
        calls[0] = [](Object& o) { static_cast<T&>(o).T::Update(); };
        calls[1] = [](Object& o) { static_cast<T&>(o).T::LateUpdate(); };
        calls[2] = [](Object& o) { static_cast<T&>(o).T::FixedUpdate(); };
    }

private:
    friend class World;
    friend class RoutineScheduler;
    friend class PhaseList;

    bool started_ = false;
    bool startQueued_ = false;
    PhaseSlot phaseSlots_[3];
    RoutineTask* routines_ = nullptr;
};

}  // namespace engine
