#pragma once
// The inverse-kinematics goals of one Animator and how they move its humanoid's nodes. The engine's
// humanoid is a marker rig: each hand is a single node without an arm chain, so a hand goal moves the
// hand node itself, its world position towards the goal position by the position weight and its world
// rotation towards the goal rotation by the rotation weight; the look-at turns the head node's forward
// towards a point by its weight.
//
// Goals hold for one frame: every pass starts with all weights at 0, so a listener that stops setting
// them releases the hands. A node the pass moved is put back to its animated pose before the next pass,
// unless something else (an animation track, game code) moved it in between, so nothing stays pulled
// towards an old goal.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

enum class AvatarIKGoal : std::uint8_t { LeftHand, RightHand };

class AnimatorIK {
public:
    struct Goal {
        Vector3 position{0.f};
        Quaternion rotation{1.f, 0.f, 0.f, 0.f};
        float positionWeight = 0.f;
        float rotationWeight = 0.f;
    };

    Goal& goal(AvatarIKGoal g) { return goals_[static_cast<std::size_t>(g)]; }
    const Goal& goal(AvatarIKGoal g) const { return goals_[static_cast<std::size_t>(g)]; }
    Vector3 lookAtPosition{0.f};
    float lookAtWeight = 0.f;

    /// Starts a pass: restores the nodes the last pass moved, notes their animated pose and clears the
    /// weights. `hands` are indexed by AvatarIKGoal; any node may be null.
    void Begin(const std::array<Transform*, 2>& hands, Transform* head);
    /// Moves the nodes by the goals set since Begin.
    void Apply(const std::array<Transform*, 2>& hands, Transform* head);
    /// Puts the nodes the last pass moved back to their animated pose and forgets them (the animator
    /// stops).
    void Release(const std::array<Transform*, 2>& hands, Transform* head);

private:
    /// A node's local pose before the pass and the one the pass wrote.
    struct Noted {
        Ref<Transform> node;
        Vector3 animatedPosition{0.f};
        Quaternion animatedRotation{1.f, 0.f, 0.f, 0.f};
        Vector3 writtenPosition{0.f};
        Quaternion writtenRotation{1.f, 0.f, 0.f, 0.f};
        bool written = false;
    };
    static void Restore(Noted& noted, Transform* node);
    static void Write(Noted& noted, Transform& node, const Vector3& position, const Quaternion& rotation);

    std::array<Goal, 2> goals_{};
    std::array<Noted, 3> noted_{};
};

}  // namespace engine
