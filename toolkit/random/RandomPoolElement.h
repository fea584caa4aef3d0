#pragma once
// A weighted element of a random pool; elements with a weight of 0 or less are never drawn.
#include <cstdint>

namespace Pelk::Toolkit {

template <class T>
struct RandomPoolElement {
    T element{};
    std::int32_t weight = 1;

    template <class V>
    void Fields(V& v) {
        v("element", element);
        v("weight", weight);
    }
};

}  // namespace Pelk::Toolkit
