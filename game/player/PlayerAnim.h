#pragma once
// Drives the character's animation state machine from its movement and events, feeding nothing back into
// play. Every frame: "MoveSpeed" is the length of Player::LastMoveSpeed (units per second);
// "MoveSpeedForward" and "MoveSpeedLateral" are its components along the character's facing and right
// side as fractions of PlayerDef::maxMoveSpeed (negative backwards and to the left). Triggers: "Die",
// "Revive", "Win", and "SpecialAttack" after the float "SpecialRatio" (the wave's charge); a menu model
// gets "Preview_" followed by its preview type before its first frame.
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"
#include "game/player/Player.h"

namespace Tolvane {

class PlayerAnim final : public CoreBehaviour {
public:
    engine::Ref<Player> player;
    engine::Ref<engine::Animator> anim;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("player", player);
        v("anim", anim);
    }

    /// Subscribes to the character's death, revive, win and special attack.
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Trigger(const char* name);
};

}  // namespace Tolvane
