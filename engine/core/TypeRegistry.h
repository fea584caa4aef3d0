#pragma once
// Runtime type descriptions and the registry from content type names to factories.
//
// TypeOf<T>() describes any copyable Object type: how to make one, copy one and walk its fields, and what
// it is (its ancestors as declared with BasesOf, for Cast<T> and GetComponent<T>). Content names a type by
// its registered name ("CoreController"); TypeRegistry::Register<T>(name) adds it.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/BasesOf.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

/// Identity of any C++ type (interfaces included) for type queries: the address of a per-type variable.
template <class T>
inline char kTypeTag = 0;
template <class T>
const void* TypeKey() {
    return &kTypeTag<T>;
}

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

    /// A type this one is (itself first, then its declared ancestors, nearest first) and the conversion of
    /// an object of this type to it.
    struct Ancestor {
        const void* key;
        void* (*cast)(Object*);
    };
    const void* key = nullptr;
    std::vector<Ancestor> ancestors;

    /// `o` (an object of this type) as the type of `target` (a TypeKey), or null if it is not one.
    void* CastTo(const void* target, Object* o) const {
        for (const Ancestor& a : ancestors) {
            if (a.key == target) return a.cast(o);
        }
        return nullptr;
    }
    bool IsA(const void* target) const {
        for (const Ancestor& a : ancestors) {
            if (a.key == target) return true;
        }
        return false;
    }
};

namespace detail {

template <class T, class A>
void* UpCast(Object* o) {
    return static_cast<A*>(static_cast<T*>(o));
}

template <class T, class A>
void AddAncestor(std::vector<TypeInfo::Ancestor>& out);

template <class B>
struct DirectBases;
template <class S, class... D>
struct DirectBases<BasesOf<S, D...>> {
    template <class T>
    static void Add(std::vector<TypeInfo::Ancestor>& out) {
        (AddAncestor<T, D>(out), ...);
    }
};

/// Appends the ancestors of A, seen from T.
template <class T, class A>
void AddAncestorsOf(std::vector<TypeInfo::Ancestor>& out) {
    if constexpr (std::is_base_of_v<Object, A>) {
        static_assert(
            requires { typename A::Bases::SelfType; },
            "this type inherits Bases from more than one class: declare its own (see BasesOf.h)");
    }
    if constexpr (requires { typename A::Bases::SelfType; }) {
        using Declaring = typename A::Bases::SelfType;
        if constexpr (std::is_same_v<Declaring, A>) {
            DirectBases<typename A::Bases>::template Add<T>(out);
        } else {
            // A has no declaration of its own: its nearest declaring ancestor stands for the classes between.
            AddAncestor<T, Declaring>(out);
        }
    }
}

template <class T, class A>
void AddAncestor(std::vector<TypeInfo::Ancestor>& out) {
    out.push_back({TypeKey<A>(), &UpCast<T, A>});
    AddAncestorsOf<T, A>(out);
}

}  // namespace detail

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
        t.key = TypeKey<T>();
        detail::AddAncestor<T, T>(t.ancestors);
        if constexpr (requires { T::template PhasesOf<T>(); }) {
            t.phases = T::template PhasesOf<T>();
            T::template FillPhaseCalls<T>(t.phaseCalls);
        }
        return t;
    }();
    return info;
}

/// `o` as a T (an Object type or an interface), or null when it is not one; reads the object's type
/// description instead of the C++ run-time type. T must be final or declare its own Bases (BasesOf.h).
template <class T>
T* Cast(const Object* o) {
    static_assert(
        std::is_final_v<T> || DeclaresOwnBases<T>,
        "a type looked up by Cast or GetComponent must be final or declare its own Bases (BasesOf.h)");
    if (!o) return nullptr;
    const TypeInfo* type = o->GetTypeInfo();
    if (!type) return nullptr;
    auto* object = const_cast<Object*>(o);
    if constexpr (std::is_base_of_v<Object, T>) {
        if (type->key == TypeKey<T>()) return static_cast<T*>(object);
        // Nothing derives from a final type: only the exact type matches.
        if constexpr (std::is_final_v<T>) return nullptr;
    }
    return static_cast<T*>(type->CastTo(TypeKey<T>(), object));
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
