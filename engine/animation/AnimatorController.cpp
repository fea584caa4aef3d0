/*
 * Linking turns the names in a controller into indices and hashes, checks the authored data on the
 * way, and lets tracks be sampled. AnimatorController::Link hands the controller to a Linker,
 * which hashes the parameters first because the layer pass looks them up by hash. Each layer then
 * resolves its weight parameter, default state, tracks, events and transitions, and tracks that
 * share a target and property share one entry in the bindings list. A fault is reported but does
 * not stop the pass, so one run covers the whole asset. Sample reads the widened key values that
 * linking leaves behind.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Type = AnimatorControllerParameterType;
using Mode = AnimatorConditionMode;

/// How many floats a key of `property` holds (colours also take three).
int ValueSize(AnimatedProperty property) {
    // Colours count as 4 here, and LinkTrack uses exactly that size to recognise them and also
    // accept three numbers. The properties that fall to the default, the alphas and Active, hold a
    // single number.
    switch (property) {
        case AnimatedProperty::LocalPosition:
        case AnimatedProperty::LocalRotation:
        case AnimatedProperty::LocalScale: return 3;
        case AnimatedProperty::MaterialColor:
        case AnimatedProperty::GraphicColor: return 4;
        default: return 1;
    }
}

// Equals and NotEqual accept Int alone, so a Float parameter can only be tested with Greater or
// Less. A value outside the enum leaves the switch and fits nothing.
bool ModeFits(Mode mode, Type type) {
    switch (mode) {
        case Mode::If:
        case Mode::IfNot: return type == Type::Bool || type == Type::Trigger;
        case Mode::Greater:
        case Mode::Less: return type == Type::Float || type == Type::Int;
        case Mode::Equals:
        case Mode::NotEqual: return type == Type::Int;
    }
    return false;
}

// Compares names rather than hashes, so a transition can resolve to a state later in the list
// whose hash has not been computed yet. The first match wins, which LinkLayer relies on to detect
// duplicates.
std::int32_t FindState(const AnimatorControllerLayer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Does the work of one Link call. It keeps references to the controller and the sink, so it must
// not outlive either.
class Linker {
public:
    Linker(AnimatorController& c, const AnimatorController::FaultSink& sink) : c_(c), sink_(sink) {}

    bool Run() {
        // Bindings are rebuilt from nothing, so linking again does not append to the old list or
        // leave stale indices in the tracks.
        c_.bindings.clear();
        LinkParameters();
        for (std::size_t l = 0; l < c_.layers.size(); ++l)
            LinkLayer(c_.layers[l], fmt::format("/layers/{}", l));
        return ok_;
    }

private:
    // Once a fault clears ok_, nothing sets it again, so Run returns false however much of the
    // rest is valid.
    void Fault(const std::string& pointer, std::string_view message) {
        ok_ = false;
        if (sink_) {
            sink_(pointer, message);
        } else {
            Log::Error(fmt::format("AnimatorController {}: {}: {}", c_.name, pointer, message));
        }
    }

    void LinkParameters() {
        for (std::size_t i = 0; i < c_.parameters.size(); ++i) {
            auto& p = c_.parameters[i];
            p.nameHash = AnimatorNameHash(p.name);
            const std::string at = fmt::format("/parameters/{}/name", i);
            if (p.name.empty()) Fault(at, "a parameter needs a name");
            // Compares with earlier entries only, so the first use of a name is not blamed. A
            // third "Show" is reported twice, once for each earlier one.
            for (std::size_t j = 0; j < i; ++j) {
                if (c_.parameters[j].name == p.name)
                    Fault(at, fmt::format("parameter \"{}\" is listed twice", p.name));
            }
        }
    }

    void LinkLayer(AnimatorControllerLayer& layer, const std::string& at) {
        // Reset first, so a missing or non-Float parameter leaves -1 instead of an index from an
        // earlier link.
        layer.weightParameterIndex = -1;
        if (!layer.weightParameter.empty()) {
            const std::int32_t p = c_.FindParameter(AnimatorNameHash(layer.weightParameter));
            if (p < 0) {
                Fault(at + "/weightParameter", fmt::format("no parameter \"{}\"", layer.weightParameter));
            } else if (c_.parameters[static_cast<std::size_t>(p)].type != Type::Float) {
                Fault(at + "/weightParameter",
                      fmt::format("\"{}\" is not a Float parameter", layer.weightParameter));
            } else {
                layer.weightParameterIndex = p;
            }
        }
        // Without a named default the first state is used, and a layer without states gets -1. A
        // named default that does not exist also ends at -1, not at the first state.
        layer.defaultStateIndex = layer.states.empty() ? -1 : 0;
        if (!layer.defaultState.empty()) {
            layer.defaultStateIndex = FindState(layer, layer.defaultState);
            if (layer.defaultStateIndex < 0)
                Fault(at + "/defaultState", fmt::format("no state \"{}\"", layer.defaultState));
        }
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            AnimatorState& state = layer.states[s];
            const std::string sat = fmt::format("{}/states/{}", at, s);
            state.nameHash = AnimatorNameHash(state.name);
            state.fullPathHash = AnimatorNameHash(layer.name + "." + state.name);
            if (state.name.empty()) Fault(sat + "/name", "a state needs a name");
            // FindState returns the first state with the name, so a different index means an
            // earlier state already has it. With "Idle" at 0 and 2, state 2 finds 0 and is
            // reported.
            if (FindState(layer, state.name) != static_cast<std::int32_t>(s)) {
                Fault(sat + "/name", fmt::format("state \"{}\" is listed twice", state.name));
            }
            // Written as a negated comparison so that NaN is rejected along with zero and negative
            // lengths.
            if (!(state.length > 0.f)) Fault(sat + "/length", "expected a length above 0 seconds");
            for (std::size_t t = 0; t < state.tracks.size(); ++t)
                LinkTrack(state, t, fmt::format("{}/tracks/{}", sat, t));
            for (std::size_t e = 0; e < state.events.size(); ++e) {
                AnimationEvent& ev = state.events[e];
                const std::string eat = fmt::format("{}/events/{}", sat, e);
                ev.functionHash = AnimatorNameHash(ev.functionName);
                if (ev.functionName.empty()) Fault(eat + "/functionName", "an event needs a function name");
                if (ev.time < 0.f || ev.time > state.length) {
                    Fault(eat + "/time",
                          fmt::format("expected a time from 0 to the state's length ({})", state.length));
                }
            }
            // Sorting comes after the checks so that the fault pointers above use the order the
            // events had on entry. The sort is stable, so events at the same time keep their
            // relative order.
            std::stable_sort(
                state.events.begin(), state.events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            for (std::size_t t = 0; t < state.transitions.size(); ++t) {
                LinkTransition(layer, state.transitions[t], fmt::format("{}/transitions/{}", sat, t));
            }
        }
        for (std::size_t t = 0; t < layer.anyStateTransitions.size(); ++t) {
            LinkTransition(layer, layer.anyStateTransitions[t],
                           fmt::format("{}/anyStateTransitions/{}", at, t));
        }
    }

    // Validates one track, widens its keys and assigns its binding. Only tracks before `index` are
    // compared, so the later of two clashing tracks takes the fault.
    void LinkTrack(AnimatorState& state, std::size_t index, const std::string& at) {
        AnimationTrack& track = state.tracks[index];
        for (std::size_t i = 0; i < index; ++i) {
            if (state.tracks[i].target == track.target && state.tracks[i].property == track.property) {
                Fault(at, "another track of this state animates the same property");
            }
        }
        if (track.keys.empty()) Fault(at + "/keys", "a track needs at least one key");
        const int size = ValueSize(track.property);
        for (std::size_t k = 0; k < track.keys.size(); ++k) {
            AnimationKey& key = track.keys[k];
            const std::string kat = fmt::format("{}/keys/{}", at, k);
            // Equal times pass. Keys at 0, 1 and 1 make a jump: Sample at 1 skips both later keys
            // in its loop and returns the last one.
            if (k > 0 && key.time < track.keys[k - 1].time)
                Fault(kat + "/time", "keys must be in increasing time");
            const bool colour = size == 4;
            const auto n = static_cast<int>(key.value.size());
            if (colour ? (n != 3 && n != 4) : n != size) {
                Fault(kat + "/value", colour
                                          ? "expected a colour: [r, g, b] or [r, g, b, a]"
                                          : fmt::format("expected {} number{}", size, size == 1 ? "" : "s"));
            }
            // The fourth component starts at 1, so a colour given as [r, g, b] becomes opaque. The
            // copy below stops at four numbers, because a list of the wrong length has been
            // reported but still reaches it.
            key.linked = Vector4(0.f, 0.f, 0.f, 1.f);
            for (int i = 0; i < std::min(n, 4); ++i) key.linked[i] = key.value[static_cast<std::size_t>(i)];
        }
        const auto found =
            std::find_if(c_.bindings.begin(), c_.bindings.end(), [&](const AnimatorBinding& b) {
                return b.target == track.target && b.property == track.property;
            });
        // The index is taken before push_back, which may invalidate `found`. For a new pair,
        // `found` is the end, so the distance equals the index the new entry will get.
        track.binding = static_cast<std::int32_t>(found - c_.bindings.begin());
        if (found == c_.bindings.end()) c_.bindings.push_back({track.target, track.property});
    }

    // Looks for the destination in the same layer only, so a transition cannot lead into another
    // layer.
    void LinkTransition(const AnimatorControllerLayer& layer, AnimatorStateTransition& t,
                        const std::string& at) {
        t.destinationIndex = FindState(layer, t.destinationState);
        if (t.destinationIndex < 0)
            Fault(at + "/destinationState", fmt::format("no state \"{}\"", t.destinationState));
        if (t.conditions.empty() && !t.hasExitTime)
            Fault(at, "a transition needs conditions or an exit time");
        if (t.duration < 0.f) Fault(at + "/duration", "expected 0 or more seconds");
        if (t.offset < 0.f || t.offset > 1.f) Fault(at + "/offset", "expected a fraction from 0 to 1");
        if (t.exitTime < 0.f) Fault(at + "/exitTime", "expected 0 or more");
        for (std::size_t i = 0; i < t.conditions.size(); ++i) {
            AnimatorCondition& cond = t.conditions[i];
            const std::string cat = fmt::format("{}/conditions/{}", at, i);
            cond.parameterIndex = c_.FindParameter(AnimatorNameHash(cond.parameter));
            if (cond.parameterIndex < 0) {
                Fault(cat + "/parameter", fmt::format("no parameter \"{}\"", cond.parameter));
            } else if (!ModeFits(cond.mode,
                                 c_.parameters[static_cast<std::size_t>(cond.parameterIndex)].type)) {
                Fault(cat + "/mode", fmt::format("mode does not fit the type of \"{}\"", cond.parameter));
                // A condition whose mode does not fit ends like one with an unknown parameter, at
                // -1, so the index never points to a parameter of the wrong type.
                cond.parameterIndex = -1;
            }
        }
    }

    AnimatorController& c_;
    const AnimatorController::FaultSink& sink_;
    bool ok_ = true;
};

}  // namespace

// The argument only selects the overload. The numbers in these tables must match the enumerators'
// values, and the static arrays keep the returned spans valid after the call.
std::span<const EnumName> EnumNames(AnimatorControllerParameterType) {
    static constexpr EnumName names[] = {{"Float", 0}, {"Int", 1}, {"Bool", 2}, {"Trigger", 3}};
    return names;
}

std::span<const EnumName> EnumNames(AnimatorConditionMode) {
    static constexpr EnumName names[] = {{"If", 0},   {"IfNot", 1},  {"Greater", 2},
                                         {"Less", 3}, {"Equals", 4}, {"NotEqual", 5}};
    return names;
}

std::span<const EnumName> EnumNames(AnimatedProperty) {
    static constexpr EnumName names[] = {{"LocalPosition", 0}, {"LocalRotation", 1},    {"LocalScale", 2},
                                         {"MaterialColor", 3}, {"MaterialAlpha", 4},    {"GraphicColor", 5},
                                         {"GraphicAlpha", 6},  {"CanvasGroupAlpha", 7}, {"Active", 8}};
    return names;
}

std::span<const EnumName> EnumNames(TrackInterpolation) {
    static constexpr EnumName names[] = {{"Linear", 0}, {"Smooth", 1}, {"Step", 2}};
    return names;
}

// Before the first key the first value holds, and after the last key the last one does. It reads
// `linked`, so the keys must have been linked beforehand.
Vector4 AnimationTrack::Sample(float time) const {
    if (keys.empty()) return Vector4(0.f);
    if (time <= keys.front().time) return keys.front().linked;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const AnimationKey& b = keys[i];
        if (time >= b.time) continue;
        const AnimationKey& a = keys[i - 1];
        if (interpolation == TrackInterpolation::Step) return a.linked;
        // Here a.time <= time < b.time, so the divisor is above zero even when other keys share a
        // time.
        float t = (time - a.time) / (b.time - a.time);
        // Eases both ends: a quarter of the way, 0.25 becomes 0.0625 * 2.5 = 0.15625, while 0.5
        // stays 0.5.
        if (interpolation == TrackInterpolation::Smooth) t = t * t * (3.f - 2.f * t);
        return a.linked + (b.linked - a.linked) * t;
    }
    return keys.back().linked;
}

bool AnimatorController::Link(const FaultSink& sink) {
    Linker linker(*this, sink);
    const bool ok = linker.Run();
    // Set even when faults were found, so linked() tells that linking ran, not that it succeeded.
    linked_ = true;
    return ok;
}

// Matches the stored hashes, which are 0 until LinkParameters fills them. The first match wins.
std::int32_t AnimatorController::FindParameter(std::int32_t nameHash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].nameHash == nameHash) return static_cast<std::int32_t>(i);
    }
    return -1;
}

}  // namespace engine
