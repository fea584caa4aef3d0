#pragma once
// Declares a class's direct bases for the engine's run-time type queries (GetComponent<T>, Cast<T>):
//
//   class Collider : public Component { public: using Bases = engine::BasesOf<Collider, Component>; ... };
//
// The first argument is the declaring class itself, so that a class which only inherits an ancestor's
// declaration is seen not to have its own. A type can be the target of a query when it is final or
// declares its own Bases. Classes in between need no declaration: a class without its own stands in the
// type's ancestors by its nearest declaring ancestor. A class that implements an interface which queries
// look for (a listener interface) lists the interface among its bases, and the interface declares
// `BasesOf<Interface>`.
#include <type_traits>

namespace engine {

template <class Self, class... Direct>
struct BasesOf {
    using SelfType = Self;
};

/// True when T declares Bases itself rather than inheriting an ancestor's declaration.
template <class T>
concept DeclaresOwnBases = requires {
    typename T::Bases::SelfType;
}
&&std::is_same_v<typename T::Bases::SelfType, T>;

}  // namespace engine
