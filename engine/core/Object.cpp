/*
 * Gives each object a slot in the handle table when it is constructed and takes the slot back when
 * it is destroyed. Freed indices wait on a stack and are reused before the table grows, while
 * instance ids only count up.
 */
#include "engine/core/Object.h"

namespace engine {

namespace detail {
std::vector<HandleSlot> g_handleSlots{{nullptr, 1}};
}  // namespace detail

namespace {

struct HandleBook {
    std::vector<std::uint32_t> freeSlots;
    std::int64_t nextInstanceId = 1;
};

// A plain global like the slot table, so that both outlive every function-local static holding objects.
HandleBook g_book;

HandleBook& Book() { return g_book; }

std::uint32_t AcquireSlot(Object* object) {
    HandleBook& b = Book();
    auto& slots = detail::g_handleSlots;
    if (!b.freeSlots.empty()) {
        const std::uint32_t index = b.freeSlots.back();
        b.freeSlots.pop_back();
        slots[index].object = object;
        return index;
    }
    slots.push_back({object, 1});
    return static_cast<std::uint32_t>(slots.size() - 1);
}

}  // namespace

Object::Object() : slot_(AcquireSlot(this)), instanceId_(Book().nextInstanceId++) {}

Object::Object(const Object& other)
    : slot_(AcquireSlot(this)), instanceId_(Book().nextInstanceId++), type_(other.type_) {}

const std::string& Object::GetName() const {
    static const std::string unnamed;
    return unnamed;
}

Object::~Object() {
    detail::HandleSlot& slot = detail::g_handleSlots[slot_];
    slot.object = nullptr;
    // Bumped at death, not at reuse: a handle taken at generation 1 stops matching now and still
    // fails when the next object gets the slot at generation 2.
    ++slot.generation;
    HandleBook& b = Book();
    b.freeSlots.push_back(slot_);
}

}  // namespace engine
