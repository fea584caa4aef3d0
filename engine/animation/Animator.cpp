/*
 * Plays an animator controller on its game object. Binding resolves the controller's property
 * tracks against the object and sizes the working buffers; from then on LateUpdate calls Evaluate,
 * which advances the layers, samples and writes the properties, then runs the IK pass. Parameter
 * setters store into values_, which transition conditions read on the next advance. Event
 * handlers, property writes and IK listeners can call back into the animator, so resets_ is
 * compared around those calls and a change ends the frame's work. State and parameter calls bind
 * first, since layers_ and values_ take their size from the bound controller.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimatorIKListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

/// Warns once per parameter hash and kind of fault for the whole run; the text is made only then.
template <class MakeText>
void WarnOnce(std::int32_t hash, int fault, const Object* context, MakeText&& text) {
    // Static, so all animators share it: a second animator with the same wrong parameter stays
    // silent.
    static std::vector<std::pair<std::int32_t, int>> warned;
    const std::pair<std::int32_t, int> key{hash, fault};
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    Log::Warning(text(), context);
}

// Layer time keeps growing, so it is brought into the clip here: at 5 s in a 2 s state, a loop
// samples at 1 s and a non-looping state holds at 2 s.
float SampleTime(const AnimatorState& state, float time) {
    return state.loop ? std::fmod(time, state.length) : std::min(time, state.length);
}

/// Whether a transition's exit time falls in this frame's advance from `from` to `to` (fractions of
/// the state's length); `fresh` includes `from` itself.
bool ExitReached(const AnimatorStateTransition& t, const AnimatorState& state, float from, float to,
                 bool fresh) {
    if (!t.hasExitTime) return true;
    if (state.loop && t.exitTime < 1.f) {
        // Finds the latest loop whose exit point lies at or before `to`. With exitTime 0.75, an
        // advance from 1.6 to 1.8 gives k = 1 and a point at 1.75, which was just passed; from 1.8
        // to 2.1 the point is still 1.75, already behind, so the answer is false. A negative k
        // means the first exit point is still ahead.
        const float k = std::floor(to - t.exitTime);
        if (k < 0.f) return false;
        const float at = k + t.exitTime;
        return fresh ? at >= from : at > from;
    }
    // Without a loop, or with an exit time of 1 or more, this stays true on later frames too, so
    // the transition can still be taken once its conditions hold.
    return to >= t.exitTime;
}

}  // namespace

std::span<const EnumName> EnumNames(AnimatorUpdateMode) {
    // The numbers must match the enumerators' values. The array is static because the returned
    // span points into it.
    static constexpr EnumName names[] = {{"Normal", 0}, {"UnscaledTime", 1}};
    return names;
}

// Copies the authored settings and leaves the runtime state at its defaults: bindings are resolved
// against one particular object, so the copy has to bind on its own.
Animator::Animator(const Animator& other)
    : Behaviour(other),
      runtimeAnimatorController(other.runtimeAnimatorController),
      speed(other.speed),
      updateMode(other.updateMode),
      keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable),
      rightHand(other.rightHand),
      leftHand(other.leftHand),
      head(other.head) {}

// Links the controller if needed but does not bind the animator, so it can be const and leaves the
// playing state alone.
std::span<const AnimatorControllerParameter> Animator::parameters() const {
    AnimatorController* c = runtimeAnimatorController.get();
    if (!c) return {};
    if (!c->linked()) c->Link();
    return c->parameters;
}

bool Animator::EnsureBound() {
    AnimatorController* c = runtimeAnimatorController.get();
    if (c && bound_.get() == c) return true;
    // The old bindings must write their defaults before they are cleared; afterwards nothing would
    // remember what the previous controller had changed.
    if (bound_) WriteDefaults();
    bound_ = c;
    bindings_.clear();
    if (!c) {
        layers_.clear();
        values_.clear();
        return false;
    }
    if (!c->linked()) c->Link();
    for (const AnimatorBinding& b : c->bindings) {
        // An unresolved binding keeps its place in the list, because tracks address bindings by
        // index and a gap would shift all that follow.
        bindings_.push_back(PropertyBinding::Resolve(*gameObject(), b));
        if (!bindings_.back().valid()) {
            Log::Warning(fmt::format("Animator on '{}': no target for a track of '{}' at \"{}\"", GetName(),
                                     c->name, b.target),
                         this);
        }
    }
    final_.assign(bindings_.size(), Vector4(0.f));
    layerValues_.assign(bindings_.size(), Vector4(0.f));
    touched_.assign(bindings_.size(), 0);
    ResetState();
    return true;
}

// Needs a bound controller. Sets parameters and layers back to their authored start; bindings and
// their captured defaults stay.
void Animator::ResetState() {
    const AnimatorController& c = *bound_;
    values_.resize(c.parameters.size());
    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
        const auto& p = c.parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    layers_.assign(c.layers.size(), LayerState{});
    for (std::size_t i = 0; i < c.layers.size(); ++i) {
        layers_[i].current = c.layers[i].defaultStateIndex;
        layers_[i].weight = i == 0 ? 1.f : c.layers[i].defaultWeight;
    }
    // Tells any FireEvents, SampleAndWrite or RunIKPass further up the call stack that the state
    // it was working on has been replaced.
    ++resets_;
}

void Animator::WriteDefaults() {
    for (const PropertyBinding& b : bindings_) b.Write(b.defaultValue);
}

void Animator::Rebind() {
    // Defaults go back first, since resolving again captures the current values as the new
    // defaults. Clearing bound_ then keeps EnsureBound from returning early or writing them a
    // second time.
    if (bound_) WriteDefaults();
    bound_ = nullptr;
    EnsureBound();
}

// Does nothing when the same controller is still bound, which is how parameters set while disabled
// survive and why targets are not looked up again.
void Animator::OnEnable() { EnsureBound(); }

void Animator::OnDisable() {
    if (keepAnimatorStateOnDisable || !bound_) return;
    // An object on its way out keeps what it shows: nothing will see the defaults.
    if (!gameObject()->destroyQueued()) {
        WriteDefaults();
        ik_.Release({leftHand.get(), rightHand.get()}, head.get());
    }
    // Also raises resets_, so an event handler that disables the animator stops the evaluation it
    // was called from.
    ResetState();
}

void Animator::LateUpdate() {
    Evaluate(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Evaluate(float deltaTime) {
    if (!EnsureBound()) return;
    // The clamp keeps time from running backwards when speed or deltaTime is negative.
    const float step = std::max(0.f, deltaTime * speed);
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        // A handler reset, moved or disabled the animator: later layers are not advanced and
        // nothing is written this frame.
        if (!Advance(i, step)) return;
    }
    if (!SampleAndWrite()) return;
    RunIKPass();
}

bool Animator::RunIKPass() {
    const auto& layers = bound_->layers;
    // Without an IK layer, the goals and the humanoid nodes are left untouched.
    if (std::none_of(layers.begin(), layers.end(),
                     [](const AnimatorControllerLayer& l) { return l.iKPass; })) {
        return true;
    }
    ik_.Begin({leftHand.get(), rightHand.get()}, head.get());
    ikListeners_.clear();
    gameObject()->GetComponents(ikListeners_);
    // Compared after every listener. If one of them calls Play or disables the animator, the pass
    // ends before Apply and this frame's goals move nothing.
    const std::uint32_t resets = resets_;
    for (std::size_t li = 0; li < layers.size(); ++li) {
        if (!layers[li].iKPass) continue;
        // By index: a listener may change the object's components.
        for (std::size_t i = 0; i < ikListeners_.size(); ++i) {
            ikListeners_[i]->OnAnimatorIK(static_cast<int>(li));
            if (resets_ != resets || !isActiveAndEnabled()) return false;
        }
    }
    ik_.Apply({leftHand.get(), rightHand.get()}, head.get());
    return true;
}

// Needs a bound controller. A weight parameter takes the place of the stored weight and is clamped
// on reading, so a parameter of 1.4 counts as 1.
float Animator::LayerWeight(std::size_t layer) const {
    if (layer == 0) return 1.f;
    const std::int32_t p = bound_->layers[layer].weightParameterIndex;
    return p >= 0 ? Mathf::Clamp01(values_[static_cast<std::size_t>(p)].f) : layers_[layer].weight;
}

bool Animator::Advance(std::size_t layerIndex, float dt) {
    const AnimatorControllerLayer& layer = bound_->layers[layerIndex];
    LayerState& s = layers_[layerIndex];
    // A layer without a current state has nothing to advance and does not stop the other layers.
    if (s.current < 0) return true;
    const AnimatorState& current = layer.states[static_cast<std::size_t>(s.current)];
    const float from = s.time;
    // `dt` already includes the animator's speed, and the state's speed multiplies it: 0.1 s at
    // animator speed 2 and state speed 0.5 advances the state by 0.1 s.
    s.time += std::max(0.f, dt * current.speed);
    // Read and cleared before events are sent, because a handler may call Play, which sets the
    // flag again for the new state; clearing it afterwards would lose that.
    const bool fresh = s.currentFresh;
    s.currentFresh = false;
    if (!FireEvents(current, from, s.time, fresh)) return false;
    if (s.next >= 0) {
        const AnimatorState& next = layer.states[static_cast<std::size_t>(s.next)];
        const float nextFrom = s.nextTime;
        s.nextTime += std::max(0.f, dt * next.speed);
        const bool nextFresh = s.nextFresh;
        s.nextFresh = false;
        if (!FireEvents(next, nextFrom, s.nextTime, nextFresh)) return false;
        // The blend runs on `dt` alone, whatever the two states' speeds. A duration of 0.25 with
        // steps of 0.1 ends on the third advance.
        s.blendElapsed += dt;
        if (s.blendElapsed >= s.blendDuration) {
            // The next state takes over at the time it has already reached, so its motion
            // continues without a jump.
            s.current = s.next;
            s.time = s.nextTime;
            s.next = -1;
        }
        // No transition is looked for during a blend, nor on the frame that ends it; a trigger set
        // meanwhile stays set until a later advance.
        return true;
    }
    // Exit times are fractions of the state's length: in a 2 s state, an advance from 1.5 s to 1.7
    // s becomes 0.75 to 0.85.
    const float fromN = from / current.length, toN = s.time / current.length;
    // Any-state transitions are tried before the state's own, and in each list the first that
    // applies wins, so the authored order is the priority.
    for (const AnimatorStateTransition& t : layer.anyStateTransitions) {
        if (t.destinationIndex < 0 || (!t.canTransitionToSelf && t.destinationIndex == s.current)) continue;
        if (ExitReached(t, current, fromN, toN, fresh) && ConditionsHold(t)) {
            StartTransition(s, layer, t);
            return true;
        }
    }
    for (const AnimatorStateTransition& t : current.transitions) {
        if (t.destinationIndex < 0) continue;
        if (ExitReached(t, current, fromN, toN, fresh) && ConditionsHold(t)) {
            StartTransition(s, layer, t);
            return true;
        }
    }
    return true;
}

// Sends the events in the range (from, to] and returns false when a handler reset, moved or
// disabled the animator. An event exactly at `to` goes out now and is excluded next frame, when
// the same time is `from`. `includeFrom` admits an event at the very start of a state just
// entered.
bool Animator::FireEvents(const AnimatorState& state, float from, float to, bool includeFrom) {
    if (state.events.empty()) return true;
    const std::uint32_t resets = resets_;
    const auto fire = [&](const AnimationEvent& e, float at) {
        // True here means carry on with the next event, not that this one was sent.
        if (at < from || (at == from && !includeFrom) || at > to) return true;
        AnimationEvents::Send(*gameObject(), e);
        return resets_ == resets && isActiveAndEnabled();
    };
    if (!state.loop) {
        for (const AnimationEvent& e : state.events) {
            if (!fire(e, e.time)) return false;
        }
        return true;
    }
    // Each loop passed in this advance, oldest first (bounded for very short states).
    const float first = std::floor(from / state.length);
    // In a 2 s loop, an advance from 1.9 to 2.6 covers loops 0 and 1: an event at 0.5 is tried at
    // 0.5, before the range, and at 2.5, which is sent. In a longer advance, events beyond loop
    // first + 64 are not sent.
    const float last = std::min(std::floor(to / state.length), first + 64.f);
    for (float k = first; k <= last; k += 1.f) {
        for (const AnimationEvent& e : state.events) {
            if (!fire(e, e.time + k * state.length)) return false;
        }
    }
    return true;
}

// All conditions must hold; an empty list holds, and a condition on an unknown parameter blocks
// the transition. It changes nothing: triggers are used up in StartTransition, so one whose
// transition is still waiting for its exit time stays set.
bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameterIndex < 0) return false;
        const auto i = static_cast<std::size_t>(c.parameterIndex);
        const ParameterValue& v = values_[i];
        const bool isInt = bound_->parameters[i].type == Type::Int;
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case Mode::If: holds = v.b; break;
            case Mode::IfNot: holds = !v.b; break;
            case Mode::Greater: holds = number > c.threshold; break;
            case Mode::Less: holds = number < c.threshold; break;
            // The threshold is cut to a whole number, so 2.9 compares as 2.
            case Mode::Equals: holds = v.i == static_cast<std::int32_t>(c.threshold); break;
            case Mode::NotEqual: holds = v.i != static_cast<std::int32_t>(c.threshold); break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::StartTransition(LayerState& s, const AnimatorControllerLayer& layer,
                               const AnimatorStateTransition& t) {
    // Uses up the triggers named by the transition that was taken, and no others.
    for (const AnimatorCondition& c : t.conditions) {
        if (c.parameterIndex >= 0 &&
            bound_->parameters[static_cast<std::size_t>(c.parameterIndex)].type == Type::Trigger) {
            values_[static_cast<std::size_t>(c.parameterIndex)].b = false;
        }
    }
    const AnimatorState& destination = layer.states[static_cast<std::size_t>(t.destinationIndex)];
    // The offset is a fraction of the destination's length: 0.25 in a 2 s state starts at 0.5 s.
    const float start = t.offset * destination.length;
    if (t.duration <= 0.f) {
        s.current = t.destinationIndex;
        s.time = start;
        // The new state is already sampled this frame; an event at its start time goes out on the
        // next advance, which this flag makes include that time.
        s.currentFresh = true;
        s.next = -1;
        return;
    }
    s.next = t.destinationIndex;
    s.nextTime = start;
    s.nextFresh = true;
    s.blendElapsed = 0.f;
    s.blendDuration = t.duration;
}

bool Animator::SampleAndWrite() {
    // Starting from the defaults every frame is what returns a property to its original value once
    // no contributing state animates it.
    for (std::size_t b = 0; b < bindings_.size(); ++b) final_[b] = bindings_[b].defaultValue;
    for (std::size_t li = 0; li < layers_.size(); ++li) {
        const LayerState& s = layers_[li];
        const float weight = LayerWeight(li);
        if (s.current < 0 || weight <= 0.f) continue;
        const AnimatorControllerLayer& layer = bound_->layers[li];
        const AnimatorState& a = layer.states[static_cast<std::size_t>(s.current)];
        const float ta = SampleTime(a, s.time);
        for (const AnimationTrack& tr : a.tracks) {
            const auto b = static_cast<std::size_t>(tr.binding);
            layerValues_[b] = ToPropertyValue(tr.property, tr.Sample(ta));
            // touched_ records who gave this layer's value: 1 the current state, 2 the next, 3
            // both. It must be all zero again before the next layer.
            touched_[b] = 1;
        }
        const AnimatorState* n = s.next >= 0 ? &layer.states[static_cast<std::size_t>(s.next)] : nullptr;
        if (n) {
            const float tb = SampleTime(*n, s.nextTime);
            const float blend =
                Mathf::Clamp01(s.blendDuration > 0.f ? s.blendElapsed / s.blendDuration : 1.f);
            for (const AnimationTrack& tr : n->tracks) {
                const auto b = static_cast<std::size_t>(tr.binding);
                // A property that the current state does not animate blends in from its default.
                const Vector4& from = touched_[b] & 1 ? layerValues_[b] : bindings_[b].defaultValue;
                layerValues_[b] =
                    BlendProperty(tr.property, from, ToPropertyValue(tr.property, tr.Sample(tb)), blend);
                touched_[b] |= 2;
            }
            for (const AnimationTrack& tr : a.tracks) {
                const auto b = static_cast<std::size_t>(tr.binding);
                // Animated by the current state alone, so it fades towards its default as the
                // blend goes on.
                if (touched_[b] == 1) {
                    layerValues_[b] =
                        BlendProperty(tr.property, layerValues_[b], bindings_[b].defaultValue, blend);
                }
            }
        }
        // Lays this layer over those below: a weight of 1 replaces their result, less blends with
        // it. Clearing the mark makes a property shared by both states count once, as the second
        // call skips it, and readies touched_ for the next layer.
        const auto combine = [&](const AnimatorState& state) {
            for (const AnimationTrack& tr : state.tracks) {
                const auto b = static_cast<std::size_t>(tr.binding);
                if (!touched_[b]) continue;
                final_[b] = weight >= 1.f ? layerValues_[b]
                                          : BlendProperty(tr.property, final_[b], layerValues_[b], weight);
                touched_[b] = 0;
            }
        };
        combine(a);
        if (n) combine(*n);
    }
    // Writing starts after all layers are combined, so each property gets one final value. A write
    // may lead back to OnDisable, which restores the defaults; carrying on would overwrite them
    // with animated values.
    const std::uint32_t resets = resets_;
    for (std::size_t b = 0; b < bindings_.size(); ++b) {
        bindings_[b].Write(final_[b]);
        if (resets_ != resets) return false;
    }
    return true;
}

// Gives the parameter's slot, or null after a warning. The pointer goes into values_, which a
// rebind may resize, so use it at once and don't keep it.
Animator::ParameterValue* Animator::Find(std::int32_t id, std::string_view name, Kind kind) {
    if (!EnsureBound()) {
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Log::Warning(fmt::format("Animator on '{}' has no controller", GetName()), this);
        }
        return nullptr;
    }
    // The overloads that take an id pass an empty name, so the message shows the hash instead.
    const auto shown = [&] { return name.empty() ? fmt::format("Hash {}", id) : std::string(name); };
    const std::int32_t index = bound_->FindParameter(id);
    if (index < 0) {
        WarnOnce(id, 0, this, [&] { return fmt::format("Parameter '{}' does not exist.", shown()); });
        return nullptr;
    }
    const Type type = bound_->parameters[static_cast<std::size_t>(index)].type;
    // Bool and trigger share one kind because both live in the `b` field; SetTrigger and
    // ResetTrigger are thus plain SetBool calls.
    const bool fits = kind == Kind::Float ? type == Type::Float
                      : kind == Kind::Int ? type == Type::Int
                                          : (type == Type::Bool || type == Type::Trigger);
    if (!fits) {
        static constexpr const char* kNames[] = {"a float", "an int", "a bool or trigger"};
        // Faults 1 to 3 stand for the kind asked for and 0 for an unknown parameter, so each
        // mistake with one name is reported separately.
        WarnOnce(id, 1 + static_cast<int>(kind), this, [&] {
            return fmt::format("Parameter '{}' is not {}.", shown(), kNames[static_cast<int>(kind)]);
        });
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(index)];
}

void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Find(StringToHash(name), name, Kind::Float)) p->f = value;
}
void Animator::SetFloat(std::int32_t id, float value) {
    if (auto* p = Find(id, {}, Kind::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) {
    const auto* p = Find(StringToHash(name), name, Kind::Float);
    return p ? p->f : 0.f;
}
float Animator::GetFloat(std::int32_t id) {
    const auto* p = Find(id, {}, Kind::Float);
    return p ? p->f : 0.f;
}
void Animator::SetInteger(std::string_view name, std::int32_t value) {
    if (auto* p = Find(StringToHash(name), name, Kind::Int)) p->i = value;
}
void Animator::SetInteger(std::int32_t id, std::int32_t value) {
    if (auto* p = Find(id, {}, Kind::Int)) p->i = value;
}
std::int32_t Animator::GetInteger(std::string_view name) {
    const auto* p = Find(StringToHash(name), name, Kind::Int);
    return p ? p->i : 0;
}
std::int32_t Animator::GetInteger(std::int32_t id) {
    const auto* p = Find(id, {}, Kind::Int);
    return p ? p->i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Find(StringToHash(name), name, Kind::Bool)) p->b = value;
}
void Animator::SetBool(std::int32_t id, bool value) {
    if (auto* p = Find(id, {}, Kind::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) {
    const auto* p = Find(StringToHash(name), name, Kind::Bool);
    return p && p->b;
}
bool Animator::GetBool(std::int32_t id) {
    const auto* p = Find(id, {}, Kind::Bool);
    return p && p->b;
}
void Animator::SetTrigger(std::string_view name) { SetBool(name, true); }
void Animator::SetTrigger(std::int32_t id) { SetBool(id, true); }
void Animator::ResetTrigger(std::string_view name) { SetBool(name, false); }
void Animator::ResetTrigger(std::int32_t id) { SetBool(id, false); }

std::size_t Animator::layerCount() {
    // The result can be ignored: without a controller layers_ is empty, and the count is 0.
    EnsureBound();
    return layers_.size();
}

float Animator::GetLayerWeight(std::size_t layer) {
    EnsureBound();
    if (layer >= layers_.size()) return 0.f;
    return LayerWeight(layer);
}

void Animator::SetLayerWeight(std::size_t layer, float weight) {
    EnsureBound();
    // A layer with a weight parameter stores this value too, but LayerWeight doesn't read it.
    if (layer > 0 && layer < layers_.size()) layers_[layer].weight = Mathf::Clamp01(weight);
}

// During a transition this is still the state being left. Its normalized time is not wrapped: 3 s
// in a 2 s state gives 1.5. A layer out of range or without a state gives an empty info.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(std::size_t layer) {
    EnsureBound();
    if (layer >= layers_.size() || layers_[layer].current < 0) return {};
    const LayerState& s = layers_[layer];
    const AnimatorState& st = bound_->layers[layer].states[static_cast<std::size_t>(s.current)];
    return {st.nameHash, st.fullPathHash, s.time / st.length, st.length, st.speed, st.loop};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(std::size_t layer) {
    // IsInTransition also binds and checks the range, so the indexing below is valid.
    if (!IsInTransition(layer)) return {};
    const LayerState& s = layers_[layer];
    const AnimatorState& st = bound_->layers[layer].states[static_cast<std::size_t>(s.next)];
    return {st.nameHash, st.fullPathHash, s.nextTime / st.length, st.length, st.speed, st.loop};
}

bool Animator::IsInTransition(std::size_t layer) {
    EnsureBound();
    return layer < layers_.size() && layers_[layer].next >= 0;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

void Animator::Play(std::int32_t stateNameHash, int layer, float normalizedTime) {
    if (!EnsureBound()) return;
    for (std::size_t li = 0; li < bound_->layers.size(); ++li) {
        // A negative layer searches them all; a layer past the end matches none and ends in the
        // warning.
        if (layer >= 0 && static_cast<std::size_t>(layer) != li) continue;
        const auto& states = bound_->layers[li].states;
        for (std::size_t si = 0; si < states.size(); ++si) {
            // The hash may be of the short or the full name; a short name used in several layers
            // finds the first of them.
            if (states[si].nameHash == stateNameHash || states[si].fullPathHash == stateNameHash) {
                PlayIn(li, static_cast<std::int32_t>(si), normalizedTime);
                return;
            }
        }
    }
    Log::Warning(fmt::format("Animator on '{}': no state with hash {} to play", GetName(), stateNameHash),
                 this);
}

// Parameters and other layers keep their values, and no trigger is used up. A normalizedTime of
// 0.5 in a 2 s state starts at 1 s.
void Animator::PlayIn(std::size_t layer, std::int32_t state, float normalizedTime) {
    LayerState& s = layers_[layer];
    s.current = state;
    s.time = normalizedTime * bound_->layers[layer].states[static_cast<std::size_t>(state)].length;
    s.currentFresh = true;
    s.next = -1;
    // Counted like a reset, so that a Play from an event handler keeps the interrupted Advance
    // from changing the layer it just set.
    ++resets_;
}

}  // namespace engine
