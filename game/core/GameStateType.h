#pragma once
// A state of the core game; it also names who receives touch input while it is current.
#include <functional>

#include "toolkit/fsm/StateBase.h"

namespace Tolvane {

class IInputsListener;

class GameStateType : public Pelk::Toolkit::FSM::StateBase<GameStateType> {
public:
    /// Returns the listener of touch input in this state; empty: input goes nowhere.
    std::function<IInputsListener*()> getInputsListenerFunc;
};

}  // namespace Tolvane
