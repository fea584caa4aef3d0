#pragma once
// Runs an AnimatorController on its object: a parameter store (floats, ints, bools, triggers, set by name
// or by name hash) that drives the controller's layered state machines, whose states animate properties
// of the object and its descendants and call methods through animation events (see AnimationEvents).
//
// Each frame, after every Update (in LateUpdate; parameters set in Update take effect the same frame),
// the animator advances by deltaTime * speed (unscaled with UpdateMode::UnscaledTime): every layer's state
// (and the one it blends into) advances, fires the events whose time it passed, then, when not already
// blending, takes the first transition that applies (see AnimatorController.h). Then every property the
// controller animates anywhere is written: the blend of what the current states give, layer over layer
// by weight, and the property's value from before the animator started where no current state animates
// it ("write defaults").
//
// The controller binds when the animator is first enabled: track targets are found by path and their
// values kept as defaults. When disabled (the component or its object), the animator writes those
// defaults back and forgets its state and parameters, so it starts afresh in the default states when
// enabled again, unless keepAnimatorStateOnDisable. Parameters set while disabled are kept.
//
// Inverse kinematics: when the controller has layers with `iKPass`, each evaluation ends with the IK pass
// (see AnimatorIK): the goals are cleared, OnAnimatorIK(layer) reaches the AnimatorIKListener components
// of the animator's object once per such layer, and the goals they set move the humanoid nodes
// `rightHand`, `leftHand` and `head`.
//
// Speeds below 0 count as 0 (no reverse playback).
// An unknown parameter name or hash, or a value of the wrong type, logs one warning per name and changes
// nothing; getters answer 0 / false. Bools and triggers may be set through either call.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorIK.h"
#include "engine/animation/PropertyBinding.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class AnimatorIKListener;
class Transform;

enum class AnimatorUpdateMode : std::uint8_t { Normal, UnscaledTime };
std::span<const EnumName> EnumNames(AnimatorUpdateMode);

struct AnimatorStateInfo {
    std::int32_t shortNameHash = 0;
    std::int32_t fullPathHash = 0;
    /// Time in the state as a fraction of its length; goes past 1 (loops count up, a held state keeps
    /// growing).
    float normalizedTime = 0.f;
    float length = 0.f;
    float speed = 1.f;
    bool loop = false;

    /// The state's name or "<layer>.<state>".
    bool IsName(std::string_view name) const {
        const std::int32_t h = AnimatorNameHash(name);
        return h == shortNameHash || h == fullPathHash;
    }
};

class Animator final : public Behaviour {
public:
    Animator() = default;
    Animator(const Animator& other);

    Ref<AnimatorController> runtimeAnimatorController;
    float speed = 1.f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;
    /// The humanoid's nodes that the IK pass moves (any may be empty).
    Ref<Transform> rightHand;
    Ref<Transform> leftHand;
    Ref<Transform> head;

    static constexpr std::int32_t StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    /// The controller's parameters in authored order (empty without a controller).
    std::span<const AnimatorControllerParameter> parameters() const;
    std::size_t parameterCount() const { return parameters().size(); }

    void SetFloat(std::string_view name, float value);
    void SetFloat(std::int32_t id, float value);
    float GetFloat(std::string_view name);
    float GetFloat(std::int32_t id);
    void SetInteger(std::string_view name, std::int32_t value);
    void SetInteger(std::int32_t id, std::int32_t value);
    std::int32_t GetInteger(std::string_view name);
    std::int32_t GetInteger(std::int32_t id);
    void SetBool(std::string_view name, bool value);
    void SetBool(std::int32_t id, bool value);
    bool GetBool(std::string_view name);
    bool GetBool(std::int32_t id);
    void SetTrigger(std::string_view name);
    void SetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(std::int32_t id);

    // State queries bind a newly set controller first, like the parameter calls.
    std::size_t layerCount();
    /// The first layer always weighs 1; a layer with a weight parameter weighs that parameter.
    float GetLayerWeight(std::size_t layer);
    /// Sets the weight of a layer without a weight parameter; the first layer always weighs 1.
    void SetLayerWeight(std::size_t layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(std::size_t layer);
    /// The state being blended into; an empty info when not in a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(std::size_t layer);
    bool IsInTransition(std::size_t layer);
    /// Jumps to a state at `normalizedTime`, ending any transition; layer -1 is the first layer that has
    /// the state. An unknown state logs a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.f);
    void Play(std::int32_t stateNameHash, int layer = -1, float normalizedTime = 0.f);

    // Goals of the IK pass; meant to be set from OnAnimatorIK, they hold for the current pass. Weights
    // are clamped to [0, 1] when applied.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { ik_.goal(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { ik_.goal(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight) { ik_.goal(goal).positionWeight = weight; }
    void SetIKRotationWeight(AvatarIKGoal goal, float weight) { ik_.goal(goal).rotationWeight = weight; }
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return ik_.goal(goal).position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return ik_.goal(goal).rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return ik_.goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return ik_.goal(goal).rotationWeight; }
    void SetLookAtPosition(const Vector3& position) { ik_.lookAtPosition = position; }
    void SetLookAtWeight(float weight) { ik_.lookAtWeight = weight; }
    float GetLookAtWeight() const { return ik_.lookAtWeight; }

    /// Finds the track targets again and restarts in the default states with default parameters.
    void Rebind();
    /// Advances by `deltaTime` seconds (before `speed`) and writes the animated properties.
    void Evaluate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    template <class V>
    void Fields(V& v) {
        v("controller", runtimeAnimatorController);
        v("speed", speed);
        v("updateMode", updateMode);
        v("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
        v("rightHand", rightHand);
        v("leftHand", leftHand);
        v("head", head);
    }

private:
    struct ParameterValue {
        float f = 0.f;
        std::int32_t i = 0;
        bool b = false;
    };
    struct LayerState {
        std::int32_t current = -1;
        std::int32_t next = -1;
        float time = 0.f;
        float nextTime = 0.f;
        float blendElapsed = 0.f;
        float blendDuration = 0.f;
        float weight = 1.f;
        bool currentFresh = true;
        bool nextFresh = true;
    };
    enum class Kind : std::uint8_t { Float, Int, Bool };

    /// Binds the controller when it is not bound yet or changed; false without a controller.
    bool EnsureBound();
    void ResetState();
    void WriteDefaults();
    ParameterValue* Find(std::int32_t id, std::string_view name, Kind kind);
    bool Advance(std::size_t layerIndex, float dt);
    bool FireEvents(const AnimatorState& state, float from, float to, bool includeFrom);
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void StartTransition(LayerState& s, const AnimatorControllerLayer& layer,
                         const AnimatorStateTransition& t);
    /// Writes the animated properties; false when a write reset the animator.
    bool SampleAndWrite();
    float LayerWeight(std::size_t layer) const;
    /// The IK pass; false when a listener reset or disabled the animator.
    bool RunIKPass();
    void PlayIn(std::size_t layer, std::int32_t state, float normalizedTime);

    Ref<AnimatorController> bound_;
    std::vector<ParameterValue> values_;
    std::vector<LayerState> layers_;
    std::vector<PropertyBinding> bindings_;
    std::vector<Vector4> final_;
    std::vector<Vector4> layerValues_;
    std::vector<std::uint8_t> touched_;
    AnimatorIK ik_;
    std::vector<AnimatorIKListener*> ikListeners_;
    /// Counts resets and jumps (Play), so that an event handler that disables the animator or moves it to
    /// another state ends the frame's work.
    std::uint32_t resets_ = 0;
    bool warnedNoController_ = false;
};

}  // namespace engine
