/*
 * Feeds the Animator along three paths. Awake attaches listeners to the handlers that the Player
 * refers to, and these fire one-off triggers as events arrive. Start fires the preview trigger
 * once, and Update writes the three speed floats each frame through hashes computed at compile
 * time. The paths share only the player and anim references; when one of these does not resolve,
 * the step that needs it is skipped.
 */
#include "game/player/PlayerAnim.h"

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "game/core/CoreDef.h"
#include "game/player/DeathHandler.h"
#include "game/player/SpecialAttackHandler.h"
#include "game/player/WinHandler.h"

namespace Tolvane {
namespace {

constexpr std::int32_t kMoveSpeed = engine::Animator::StringToHash("MoveSpeed");
constexpr std::int32_t kMoveSpeedForward = engine::Animator::StringToHash("MoveSpeedForward");
constexpr std::int32_t kMoveSpeedLateral = engine::Animator::StringToHash("MoveSpeedLateral");

}  // namespace

// Each listener captures a Ref and tests it when the event fires, so it does nothing once that Ref
// no longer resolves.
void PlayerAnim::Awake() {
    Player* p = player.get();
    if (!p) return;
    engine::Ref<PlayerAnim> self = this;
    if (DeathHandler* death = p->deathHandler.get()) {
        death->onDie.AddListener([self] {
            if (self) self->Trigger("Die");
        });
        death->onRevive.AddListener([self] {
            if (self) self->Trigger("Revive");
        });
    }
    if (WinHandler* win = p->winHandler.get()) {
        win->onWin.AddListener([self] {
            if (self) self->Trigger("Win");
        });
    }
    if (SpecialAttackHandler* attack = p->specialAttackController.get()) {
        attack->onSpecialAttack.AddListener([self](float ratio) {
            engine::Animator* a = self ? self->anim.get() : nullptr;
            if (!a) return;
            // The ratio is written before the trigger, so the state machine already has this
            // release's value when it reacts.
            a->SetFloat("SpecialRatio", ratio);
            a->SetTrigger("SpecialAttack");
        });
    }
}

void PlayerAnim::Trigger(const char* name) {
    if (engine::Animator* a = anim.get()) a->SetTrigger(name);
}

void PlayerAnim::Start() {
    const Player* p = player.get();
    if (p && !p->PreviewType.empty()) {
        if (engine::Animator* a = anim.get()) a->SetTrigger("Preview_" + p->PreviewType);
    }
}

void PlayerAnim::Update() {
    const Player* p = player.get();
    engine::Animator* a = anim.get();
    if (!p || !a) return;
    // The class keyword is needed because the function CoreDef() hides the type of the same name.
    const class CoreDef* core = CoreDef();
    const float maxSpeed = core ? core->player.maxMoveSpeed : 0.f;
    const engine::Vector3& move = p->LastMoveSpeed;
    const engine::Transform& facing = *p->transform();
    a->SetFloat(kMoveSpeed, glm::length(move));
    // Without a positive maximum speed the fractions are 0 instead of a division by zero. With a
    // maximum of 6, moving at 3 straight ahead gives 0.5 forward and 0 lateral. The result is not
    // clamped, so a faster move goes beyond 1.
    a->SetFloat(kMoveSpeedForward, maxSpeed > 0.f ? glm::dot(move, facing.forward()) / maxSpeed : 0.f);
    a->SetFloat(kMoveSpeedLateral, maxSpeed > 0.f ? glm::dot(move, facing.right()) / maxSpeed : 0.f);
}

}  // namespace Tolvane
