#pragma once
// The tutorial of the first level: it only remembers the controller it was set up with.
#include "engine/core/Ref.h"
#include "game/flow/CoreBehaviour.h"

namespace Tolvane {

class CoreController;

class TutorialHandler final : public CoreBehaviour {
public:
    void Setup(CoreController* core) {
        core_ = core;
        ++setupCount_;
    }
    CoreController* core() const { return core_.get(); }
    int setupCount() const { return setupCount_; }

private:
    engine::Ref<CoreController> core_;
    int setupCount_ = 0;
};

}  // namespace Tolvane
