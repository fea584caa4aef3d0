/*
 * Pulls two hands and a head towards world-space goals and undoes that pull before the next pass.
 * Begin must run before the goals are set, because it clears the weights, and Apply follows once
 * they are set. Both share the noted_ slots, 0 and 1 for the hands and 2 for the head, which
 * Release empties.
 */
#include "engine/animation/AnimatorIK.h"

#include "engine/scene/Transform.h"

namespace engine {

void AnimatorIK::Restore(Noted& noted, Transform* node) {
    // Position and rotation are compared separately, so if something else has since moved the node
    // but not turned it, only the rotation is put back.
    if (!noted.written || noted.node.get() != node || !node) return;
    if (node->localPosition() == noted.writtenPosition) node->SetLocalPosition(noted.animatedPosition);
    if (node->localRotation() == noted.writtenRotation) node->SetLocalRotation(noted.animatedRotation);
}

void AnimatorIK::Write(Noted& noted, Transform& node, const Vector3& position, const Quaternion& rotation) {
    node.SetPositionAndRotation(position, rotation);
    // Read back from the node because Restore compares local values exactly, while the arguments
    // are in world space.
    noted.writtenPosition = node.localPosition();
    noted.writtenRotation = node.localRotation();
    noted.written = true;
}

void AnimatorIK::Begin(const std::array<Transform*, 2>& hands, Transform* head) {
    const std::array<Transform*, 3> nodes{hands[0], hands[1], head};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Noted& n = noted_[i];
        // Restoring must precede noting, or the pulled pose would be recorded as the animated one
        // and the pull would build up pass after pass.
        Restore(n, nodes[i]);
        n.node = nodes[i];
        n.written = false;
        if (nodes[i]) {
            n.animatedPosition = nodes[i]->localPosition();
            n.animatedRotation = nodes[i]->localRotation();
        }
    }
    for (Goal& g : goals_) {
        g.positionWeight = 0.f;
        g.rotationWeight = 0.f;
    }
    lookAtWeight = 0.f;
}

void AnimatorIK::Apply(const std::array<Transform*, 2>& hands, Transform* head) {
    for (std::size_t i = 0; i < hands.size(); ++i) {
        Transform* hand = hands[i];
        const Goal& g = goals_[i];
        if (!hand || (g.positionWeight <= 0.f && g.rotationWeight <= 0.f)) continue;
        // A hand at x = 2 with its goal at 6 and weight 0.25 lands at 3.
        const Vector3 position = glm::mix(hand->position(), g.position, Mathf::Clamp01(g.positionWeight));
        const Quaternion rotation =
            Quat::Slerp(hand->rotation(), g.rotation, Mathf::Clamp01(g.rotationWeight));
        Write(noted_[i], *hand, position, rotation);
    }
    if (head && lookAtWeight > 0.f) {
        const Vector3 toTarget = lookAtPosition - head->position();
        // A target exactly at the head gives no direction to look in, so the head is left alone.
        if (glm::dot(toTarget, toTarget) > 0.f) {
            const Quaternion look = Quat::LookRotation(toTarget, Vec3::up);
            Write(noted_[2], *head, head->position(),
                  Quat::Slerp(head->rotation(), look, Mathf::Clamp01(lookAtWeight)));
        }
    }
}

void AnimatorIK::Release(const std::array<Transform*, 2>& hands, Transform* head) {
    const std::array<Transform*, 3> nodes{hands[0], hands[1], head};
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        Restore(noted_[i], nodes[i]);
        noted_[i].node = nullptr;
        noted_[i].written = false;
    }
}

}  // namespace engine
