#pragma once
// Full C++ name of a type ("Pelk::Toolkit::Pooling::PoolsManager"), taken from the compiler's function
// signature so that it needs no registration.
#include <string_view>

namespace engine {

template <class T>
constexpr std::string_view TypeName() {
    std::string_view sig = __PRETTY_FUNCTION__;
    const std::string_view key = "T = ";
    const auto start = sig.find(key) + key.size();
    const auto end = sig.find_first_of(";]", start);
    return sig.substr(start, end - start);
}

}  // namespace engine
