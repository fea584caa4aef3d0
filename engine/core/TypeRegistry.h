#pragma once
// Runtime type descriptions and the registry from content type names to factories.
//
// TypeOf<T>() describes any copyable Object type: how to make one, copy one and walk its fields. Content
// names a type by its registered name ("CoreController"); TypeRegistry::Register<T>(name) adds it.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

struct TypeInfo {
    /// Registered content name; the full C++ name until the type is registered.
    std::string name;
    std::string_view fullName;
    Object* (*create)() = nullptr;
    Object* (*clone)(const Object&) = nullptr;
    void (*visitFields)(Object&, FieldVisitor&) = nullptr;
    bool isComponent = false;
    /// Frame phases a behaviour type overrides (bit set of Behaviour::Phase); all for other types.
    std::uint8_t phases = 0xFF;
    /// Direct (non-virtual) calls of a behaviour type's Update, LateUpdate and FixedUpdate.
    using PhaseCall = void (*)(Object&);
    PhaseCall phaseCalls[3] = {nullptr, nullptr, nullptr};
};

template <class T>
TypeInfo& TypeOf() {
    static_assert(std::is_base_of_v<Object, T>);
    static TypeInfo info = [] {
        TypeInfo t;
        t.fullName = TypeName<T>();
        t.name = std::string(t.fullName);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            t.create = []() -> Object* {
                Object* o = new T();
                o->SetTypeInfo(&TypeOf<T>());
                return o;
            };
        }
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>) {
            t.clone = [](const Object& src) -> Object* { return new T(static_cast<const T&>(src)); };
        }
        t.visitFields = [](Object& o, FieldVisitor& v) {
            if constexpr (HasFields<T>) static_cast<T&>(o).Fields(v);
        };
        t.isComponent = requires { T::kIsComponentType; };
        if constexpr (requires { T::template PhasesOf<T>(); }) {
            t.phases = T::template PhasesOf<T>();
            T::template FillPhaseCalls<T>(t.phaseCalls);
        }
        return t;
    }();
    return info;
}

class TypeRegistry {
public:
    /// Registers `T` under `name`; registering the same type twice keeps the first name.
    template <class T>
    static void Register(std::string_view name) {
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "content types are made from data and copied by Instantiate");
        Add(TypeOf<T>(), name);
    }
    static const TypeInfo* Find(std::string_view name);

private:
    static void Add(TypeInfo& info, std::string_view name);
};

}  // namespace engine
