#pragma once
// Methods that animation events may call, by name. An event calls every registered method of that name
// on every component of the animator's object whose type (or a base of it) registered it, in component
// order, enabled or not, as messages to an object's scripts are sent. Register once at start-up, next to
// the type's registration:
//   AnimationEvents::Register<&UIMenuBase::DisableNow>("DisableNow");
//   AnimationEvents::Register<&AnimSFX::PlayAnimSFX>("PlayAnimSFX");   // takes the event's string
// Methods take nothing, the string parameter (const std::string&), the float, the int, or the whole
// AnimationEvent. An event that no component takes logs an error once per function name.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

namespace detail {

template <class M>
struct EventMethod;

template <class T>
struct EventMethod<void (T::*)()> {
    using Class = T;
    template <auto Method>
    static void Invoke(T& t, const AnimationEvent&) {
        (t.*Method)();
    }
};
template <class T>
struct EventMethod<void (T::*)(const std::string&)> {
    using Class = T;
    template <auto Method>
    static void Invoke(T& t, const AnimationEvent& e) {
        (t.*Method)(e.stringParameter);
    }
};
template <class T>
struct EventMethod<void (T::*)(float)> {
    using Class = T;
    template <auto Method>
    static void Invoke(T& t, const AnimationEvent& e) {
        (t.*Method)(e.floatParameter);
    }
};
template <class T>
struct EventMethod<void (T::*)(std::int32_t)> {
    using Class = T;
    template <auto Method>
    static void Invoke(T& t, const AnimationEvent& e) {
        (t.*Method)(e.intParameter);
    }
};
template <class T>
struct EventMethod<void (T::*)(const AnimationEvent&)> {
    using Class = T;
    template <auto Method>
    static void Invoke(T& t, const AnimationEvent& e) {
        (t.*Method)(e);
    }
};

}  // namespace detail

class AnimationEvents {
public:
    /// Calls the method on `component` when it is of the method's class; false otherwise.
    using TryCall = bool (*)(Component& component, const AnimationEvent& event);

    template <auto Method>
    static void Register(std::string_view functionName) {
        using Traits = detail::EventMethod<decltype(Method)>;
        using T = typename Traits::Class;
        Add(functionName, [](Component& c, const AnimationEvent& e) {
            auto* t = dynamic_cast<T*>(&c);
            if (t) Traits::template Invoke<Method>(*t, e);
            return t != nullptr;
        });
    }

    /// Delivers `event` to `target`'s components; false (logged once per name) when none took it.
    static bool Send(GameObject& target, const AnimationEvent& event);

private:
    static void Add(std::string_view functionName, TryCall call);
};

}  // namespace engine
