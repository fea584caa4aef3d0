#pragma once
// Heap allocations of the benchmark process so far. AllocationCounter.cpp replaces operator new and
// delete to count them; a benchmark that reports allocations per frame or step compiles it in.
#include <cstdint>

namespace bench {

std::uint64_t Allocations();

}  // namespace bench
