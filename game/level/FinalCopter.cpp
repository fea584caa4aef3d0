/*
 * Plays the pick-up as one coroutine in two legs: in from an offset to the catch point, then out
 * with the character carried along. Catch only starts it; the callback runs at the end, and not at
 * all if a check finds the character gone.
 */
#include "game/level/FinalCopter.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/Player.h"

namespace Tolvane {
namespace {

// Compared with squared distances, so it stands for 1e-5 units.
constexpr float kArrived = 1e-10f;

float SqrDistance(const engine::Vector3& a, const engine::Vector3& b) {
    const engine::Vector3 d = a - b;
    return glm::dot(d, d);
}

}  // namespace

void FinalCopter::Catch(Player* player, std::function<void()> complete) {
    StartCoroutine(CatchRoutine(player, std::move(complete)));
}

engine::Routine FinalCopter::CatchRoutine(engine::Ref<Player> player, std::function<void()> complete) {
    if (!player) co_return;
    engine::Transform* self = transform();
    self->SetPosition(player->transform()->position() + preDelta);
    engine::Vector3 target = player->transform()->position() + catchDelta;
    // The target was taken once, so the loop does not follow a character that moves; moveInSpeed
    // must be above zero for it to be reached.
    while (SqrDistance(self->position(), target) >= kArrived) {
        co_await engine::WaitForEndOfFrame{};
        self->SetPosition(
            engine::MoveTowards(self->position(), target, moveInSpeed * engine::Time::deltaTime()));
    }
    // The character can be destroyed while the coroutine is suspended, so the reference is tested
    // again after waiting.
    if (!player) co_return;
    target = player->transform()->position() + postDelta;
    const engine::Quaternion facing = engine::Quat::LookRotation({0.f, 0.f, -1.f}, engine::Vec3::up);
    while (SqrDistance(self->position(), target) >= kArrived) {
        co_await engine::WaitForEndOfFrame{};
        const float step = moveOutSpeed * engine::Time::deltaTime();
        const engine::Vector3 p = self->position();
        // Each axis takes the full step on its own: with (3, 0, 10) to go and a step of 1, x is
        // done after 3 frames and z after 10, so the path bends.
        self->SetPosition({engine::Mathf::MoveTowards(p.x, target.x, step),
                           engine::Mathf::MoveTowards(p.y, target.y, step),
                           engine::Mathf::MoveTowards(p.z, target.z, step)});
        if (!player) co_return;
        engine::Transform* pt = player->transform();
        pt->SetPosition(self->position() - catchDelta);
        pt->SetRotation(
            engine::Quat::RotateTowards(pt->rotation(), facing, 360.f * engine::Time::deltaTime()));
    }
    if (complete) complete();
}

}  // namespace Tolvane
