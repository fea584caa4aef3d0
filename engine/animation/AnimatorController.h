#pragma once
// Animator controller asset: the parameters and the layered state machines an Animator runs. Authored in
// content/ as a definition:
//   {"$type": "AnimatorController",
//    "parameters": [{"name": "Show", "type": "Trigger"}, {"name": "MoveSpeed", "type": "Float"}],
//    "layers": [{"name": "Base Layer", "defaultState": "Hidden", "states": [
//      {"name": "Hidden", "transitions": [{"destinationState": "Shown", "duration": 0.2,
//                                          "conditions": [{"parameter": "Show", "mode": "If"}]}]},
//      {"name": "Shown", "length": 0.5, "tracks": [{"property": "CanvasGroupAlpha",
//                                                   "keys": [{"time": 0, "value": [0]}, {"time": 0.5,
//                                                   "value": [1]}]}],
//       "events": [{"time": 0.5, "functionName": "OnShown"}]}]}]}
//
// A state plays for `length` seconds (looping or holding its last pose) at `speed`; its tracks animate one
// property of one object each: `target` is a path below the animator's object ("" for the object itself).
// Track values: LocalPosition, LocalScale [x, y, z]; LocalRotation Euler degrees [x, y, z] (blended as
// rotations); MaterialColor, GraphicColor [r, g, b] or [r, g, b, a]; MaterialAlpha, GraphicAlpha,
// CanvasGroupAlpha, Active [v] (Active: on at 0.5 and above). Keys are in increasing time; between keys
// values follow `interpolation` (Linear, Smooth: eased in and out, Step: held until the next key).
//
// Transitions: the layer's any-state transitions are tried first, then the current state's, in list
// order; the first whose conditions all hold (and whose exit time, if it has one, is reached) starts. It
// consumes the triggers its conditions name, blends over `duration` seconds into the destination, which
// starts at `offset` (a fraction of its length), and cannot be interrupted. A transition with neither
// conditions nor exit time is a content error. Unset fields: duration 0, offset 0, no exit time (exit time
// 1 when enabled), any-state transitions may go to the current state.
// Exit time is a fraction of the state's length: a looping state reaches an exit time below 1 on every
// loop; otherwise it is reached once the state has played that far, and stays reached.
//
// States, parameters, keys and events are checked when the asset loads; faults are content errors with the
// file and the JSON pointer. Track targets depend on the object an animator runs on: a missing one logs a
// warning when the animator binds, and its tracks are skipped. Link() resolves names to indices so that
// running animators never compare strings.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/data/Asset.h"

namespace engine {

/// 32-bit FNV-1a of the name: the parameter and state hashes of the Animator API.
constexpr std::int32_t AnimatorNameHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<std::int32_t>(h);
}

enum class AnimatorControllerParameterType : std::uint8_t { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatedProperty : std::uint8_t {
    LocalPosition,
    LocalRotation,
    LocalScale,
    MaterialColor,
    MaterialAlpha,
    GraphicColor,
    GraphicAlpha,
    CanvasGroupAlpha,
    Active,
};
enum class TrackInterpolation : std::uint8_t { Linear, Smooth, Step };

std::span<const EnumName> EnumNames(AnimatorControllerParameterType);
std::span<const EnumName> EnumNames(AnimatorConditionMode);
std::span<const EnumName> EnumNames(AnimatedProperty);
std::span<const EnumName> EnumNames(TrackInterpolation);

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.f;
    std::int32_t defaultInt = 0;
    bool defaultBool = false;
    std::int32_t nameHash = 0;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("defaultFloat", defaultFloat);
        v("defaultInt", defaultInt);
        v("defaultBool", defaultBool);
    }
};

/// If / IfNot test a bool or trigger; Greater / Less a float or int against `threshold`; Equals /
/// NotEqual an int.
struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;
    std::int32_t parameterIndex = -1;

    template <class V>
    void Fields(V& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.f;
    float offset = 0.f;
    bool hasExitTime = false;
    float exitTime = 1.f;
    bool canTransitionToSelf = true;
    std::int32_t destinationIndex = -1;

    template <class V>
    void Fields(V& v) {
        v("destinationState", destinationState);
        v("conditions", conditions);
        v("duration", duration);
        v("offset", offset);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
        v("canTransitionToSelf", canTransitionToSelf);
    }
};

struct AnimationKey {
    float time = 0.f;
    std::vector<float> value;
    /// `value` widened to four floats by Link().
    Vector4 linked{0.f};

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("value", value);
    }
};

struct AnimationTrack {
    std::string target;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    TrackInterpolation interpolation = TrackInterpolation::Linear;
    std::vector<AnimationKey> keys;
    /// Index into AnimatorController::bindings, set by Link().
    std::int32_t binding = -1;

    /// The track's value at `time` seconds (Euler degrees for rotations).
    Vector4 Sample(float time) const;

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("property", property);
        v("interpolation", interpolation);
        v("keys", keys);
    }
};

/// Calls `functionName` on the animator's object (see AnimationEvents) when the state's time passes
/// `time` seconds; the parameters go to methods that take one.
struct AnimationEvent {
    float time = 0.f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.f;
    std::int32_t intParameter = 0;
    std::int32_t functionHash = 0;

    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("functionName", functionName);
        v("stringParameter", stringParameter);
        v("floatParameter", floatParameter);
        v("intParameter", intParameter);
    }
};

struct AnimatorState {
    std::string name;
    /// Seconds; an empty state still takes this long to play.
    float length = 1.f;
    bool loop = false;
    float speed = 1.f;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    std::vector<AnimatorStateTransition> transitions;
    std::int32_t nameHash = 0;
    /// Hash of "<layer name>.<state name>".
    std::int32_t fullPathHash = 0;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("speed", speed);
        v("tracks", tracks);
        v("events", events);
        v("transitions", transitions);
    }
};

/// Layers run together; a later layer overrides the properties its current state animates, blended by
/// its weight (the first layer always weighs 1). A layer with a `weightParameter` (a Float parameter)
/// weighs that parameter's value, clamped to [0, 1], instead: a shake layer over a node at rest scales
/// the shake by it. With `iKPass` the animator runs its inverse-kinematics pass for the layer (see
/// Animator).
struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    float defaultWeight = 1.f;
    std::string weightParameter;
    bool iKPass = false;
    /// Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    std::int32_t defaultStateIndex = -1;
    std::int32_t weightParameterIndex = -1;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("defaultWeight", defaultWeight);
        v("weightParameter", weightParameter);
        v("iKPass", iKPass);
        v("defaultState", defaultState);
        v("states", states);
        v("anyStateTransitions", anyStateTransitions);
    }
};

/// One animated property of one object, shared by every track that animates it.
struct AnimatorBinding {
    std::string target;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
};

class AnimatorController : public Asset {
public:
    AnimatorController() = default;
    AnimatorController(const AnimatorController&) = default;

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;
    /// Filled by Link().
    std::vector<AnimatorBinding> bindings;

    /// Receives one fault: the JSON pointer below the asset and a message.
    using FaultSink = std::function<void(std::string_view pointer, std::string_view message)>;
    /// Checks the controller and resolves its names; faults go to `sink`, or to the log as errors naming
    /// the controller. A controller built in code is linked by the first Animator that uses it.
    bool Link(const FaultSink& sink = {});
    bool linked() const { return linked_; }
    /// Index of the parameter with this name hash, or -1.
    std::int32_t FindParameter(std::int32_t nameHash) const;

    template <class V>
    void Fields(V& v) {
        v("parameters", parameters);
        v("layers", layers);
        if (v.IsReader())
            Link([&v](std::string_view pointer, std::string_view message) { v.Invalid(pointer, message); });
    }

private:
    bool linked_ = false;
};

}  // namespace engine
