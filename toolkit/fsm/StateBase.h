#pragma once
// A state of a FiniteStateMachine<T>: up to three callbacks (enter, update, leave) and an optional timed
// automatic transition. T is the concrete state type, itself derived from StateBase<T>. States are made
// once by the machine's owner and reused for every entry, so they keep no per-entry data of their own.
#include <functional>

namespace Pelk::Toolkit::FSM {

template <class T>
class StateBase {
public:
    StateBase() = default;
    StateBase(const StateBase&) = default;
    StateBase& operator=(const StateBase&) = default;
    virtual ~StateBase() = default;

    /// Run when the state is entered; may be empty.
    std::function<void()> startAction;
    /// Run once per machine update while the state is current; may be empty.
    std::function<void()> updateAction;
    /// Run when the state is left; may be empty.
    std::function<void()> leaveAction;

    /// Seconds of game time the automatic transition waits (0 by default).
    float MaxDuration() const { return maxDuration; }
    /// Target of the automatic transition, null for none. States belong to the machine's owner and live as
    /// long as it does, so the target is a plain pointer.
    StateBase<T>* NextState() const { return nextState; }

    void Enter() {
        if (startAction) startAction();
    }
    void Update() {
        if (updateAction) updateAction();
    }
    void Leave() {
        if (leaveAction) leaveAction();
    }

    /// After `duration` seconds in this state, the machine's update moves to `nextState` (null: never).
    void SetAutoTransition(StateBase<T>* nextStateTarget, float duration) {
        maxDuration = duration;
        nextState = nextStateTarget;
    }

private:
    float maxDuration = 0.f;
    StateBase<T>* nextState = nullptr;
};

}  // namespace Pelk::Toolkit::FSM
