#pragma once
// Holds the current state of type T (derived from StateBase<T>) and the game-clock time at which it was
// entered. The game clock is engine::Time::time(): scaled seconds since the world started, frozen while
// the time scale is 0.
//
// SetState(state): a null state changes nothing (the current state and its timer stay). Otherwise the
// current state is left, the clock is noted, `state` becomes current and is entered. Setting the current
// state again leaves and re-enters it and restarts its timer. An enter callback that calls SetState
// leaves the machine in the state it chose.
//
// Update(): updates the current state, then reads the current state again (its update callback may have
// changed it) and takes that state's automatic transition once its duration is at least MaxDuration().
// A transition target that is not a T is a programming error: it is logged as an error and the machine
// stays where it is.
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "toolkit/fsm/StateBase.h"

namespace Pelk::Toolkit::FSM {

template <class T>
class FiniteStateMachine {
public:
    /// The current state; null until the first SetState.
    T* CurrentState() const { return currentState; }

    void SetState(T* state) {
        static_assert(std::is_base_of_v<StateBase<T>, T>, "T must derive from StateBase<T>");
        if (!state) return;
        if (currentState) currentState->Leave();
        currentStateStartTime = engine::Time::time();
        currentState = state;
        state->Enter();
    }

    /// The owner calls it once per frame.
    void Update() {
        if (!currentState) return;
        currentState->Update();
        T* state = currentState;
        StateBase<T>* next = state->NextState();
        if (!next || GetCurrentStateDuration() < state->MaxDuration()) return;
        T* target = dynamic_cast<T*>(next);
        if (!target) {
            engine::Log::Error(
                "FiniteStateMachine: the automatic transition targets a state of another type");
            return;
        }
        SetState(target);
    }

    /// Game-clock seconds since the current state was entered; before any SetState, since the start.
    float GetCurrentStateDuration() const { return engine::Time::time() - currentStateStartTime; }

private:
    T* currentState = nullptr;
    float currentStateStartTime = 0.f;
};

}  // namespace Pelk::Toolkit::FSM
