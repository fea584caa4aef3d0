#pragma once
// The helicopter that flies the character out of a won level.
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class Player;

class FinalCopter final : public CoreBehaviour {
public:
    engine::Vector3 preDelta{0.f};
    engine::Vector3 catchDelta{0.f};
    engine::Vector3 postDelta{0.f};
    float moveInSpeed = 0.f;
    float moveOutSpeed = 0.f;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("preDelta", preDelta);
        v("catchDelta", catchDelta);
        v("postDelta", postDelta);
        v("moveInSpeed", moveInSpeed);
        v("moveOutSpeed", moveOutSpeed);
    }

    /// Flies in to the character, picks it up and flies out, then calls `complete`.
    void Catch(Player* player, std::function<void()> complete);

private:
    engine::Routine CatchRoutine(engine::Ref<Player> player, std::function<void()> complete);
};

}  // namespace Tolvane
