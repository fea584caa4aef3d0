#pragma once
// Size-class allocator for components. Objects of one size class made one after another sit next to each
// other in 64 KiB slabs, so the frame loop walks memory in order instead of chasing scattered heap
// blocks; freed blocks are reused first. Sizes above 1 KiB and sanitizer builds use the global heap.
#include <cstddef>

namespace engine::detail {

/// False in sanitizer builds, where recycled memory would hide use-after-free and look like leaks.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecycleMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecycleMemory = false;
#else
inline constexpr bool kRecycleMemory = true;
#endif
#else
inline constexpr bool kRecycleMemory = true;
#endif

void* SlabAllocate(std::size_t size);
void SlabFree(void* p, std::size_t size);

}  // namespace engine::detail
