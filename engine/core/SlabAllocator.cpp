/*
 * Serves sizes up to kMaxSize from 64 classes, 16 bytes apart. SlabAllocate first takes the block
 * freed last in the class, then carves from the class's current slab, then fetches a new slab.
 * SlabFree only puts such blocks back on their class's list, so slab memory never returns to the
 * heap.
 */
#include "engine/core/SlabAllocator.h"

#include <array>
#include <new>
#include <vector>

namespace engine::detail {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxSize = 1024;
constexpr std::size_t kClasses = kMaxSize / kGranule;
constexpr std::size_t kSlabBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    unsigned char* cursor = nullptr;
    unsigned char* end = nullptr;
};

struct Slabs {
    std::array<SizeClass, kClasses> classes{};
    // Slabs live until the process ends: components may be freed during static destruction.
    std::vector<unsigned char*>* slabs = new std::vector<unsigned char*>();
};

Slabs& State() {
    static Slabs* slabs = new Slabs();
    return *slabs;
}

}  // namespace

void* SlabAllocate(std::size_t size) {
    if (!kRecycleMemory || size > kMaxSize) return ::operator new(size);
    // Rounds up to a class: size 40 gives k = 2 and 48-byte blocks, and 1024 gives 63, the last
    // class.
    const std::size_t k = (size + kGranule - 1) / kGranule - 1;
    const std::size_t bytes = (k + 1) * kGranule;
    SizeClass& c = State().classes[k];
    if (c.free) {
        FreeBlock* b = c.free;
        c.free = b->next;
        return b;
    }
    // The tail of a full slab is left unused: 48-byte blocks fit 1365 times and leave 16 bytes.
    if (c.cursor == nullptr || c.cursor + bytes > c.end) {
        auto* slab = static_cast<unsigned char*>(::operator new(kSlabBytes));
        State().slabs->push_back(slab);
        c.cursor = slab;
        c.end = slab + kSlabBytes;
    }
    void* p = c.cursor;
    c.cursor += bytes;
    return p;
}

// The size must match the one given to SlabAllocate, since it picks the list the block joins.
void SlabFree(void* p, std::size_t size) {
    if (!p) return;
    if (!kRecycleMemory || size > kMaxSize) {
        ::operator delete(p);
        return;
    }
    const std::size_t k = (size + kGranule - 1) / kGranule - 1;
    SizeClass& c = State().classes[k];
    auto* b = static_cast<FreeBlock*>(p);
    b->next = c.free;
    c.free = b;
}

}  // namespace engine::detail
