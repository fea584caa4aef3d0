#pragma once
// The tutorial of the first level: it only remembers the controller it was set up with.
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class CoreGame;

class TutorialHandler final : public CoreBehaviour {
public:
    void Setup(CoreGame* core) {
        core_ = core;
        ++setupCount_;
    }
    CoreGame* core() const { return core_.get(); }
    int setupCount() const { return setupCount_; }

private:
    engine::Ref<CoreGame> core_;
    int setupCount_ = 0;
};

}  // namespace Tolvane
