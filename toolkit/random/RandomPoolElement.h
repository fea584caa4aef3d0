#pragma once
// A weighted element of a random pool; elements with a weight of 0 or less are never drawn. Authored
// weights run from 0 to kMaxWeight, so that the total of a pool stays within an int.
#include <cstdint>

#include "engine/core/FieldVisitor.h"

namespace Pelk::Toolkit {

template <class T>
struct RandomPoolElement {
    static constexpr std::int32_t kMaxWeight = 1000000;

    T element{};
    std::int32_t weight = 1;

    template <class V>
    void Fields(V& v) {
        v("element", element);
        v("weight", weight, engine::Range{0, kMaxWeight});
    }
};

}  // namespace Pelk::Toolkit
