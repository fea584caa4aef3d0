#pragma once
// Base of everything a Ref can point at: game objects, components and assets. Each object owns a slot in
// a global handle table; the slot's generation changes when the object dies, which is how Refs notice.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/BasesOf.h"

namespace engine {

struct TypeInfo;
class Object;

namespace detail {
struct HandleSlot {
    Object* object;
    std::uint32_t generation;
};
/// Slot 0 is never used, so a default Ref (index 0) never resolves.
extern std::vector<HandleSlot> g_handleSlots;
}  // namespace detail

class Object {
public:
    using Bases = BasesOf<Object>;

    Object();
    /// A copy is a new object (new handle, new instance id) of the same type.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Name for logs and look-ups: a game object's or asset's own name; a component answers with its
    /// object's name.
    virtual const std::string& GetName() const;

    /// Unique for the life of the process; never reused.
    std::int64_t GetInstanceID() const { return instanceId_; }
    /// Type of this object (set by its factory, AddComponent<T> or a copy); null for plain objects.
    const TypeInfo* GetTypeInfo() const { return type_; }
    void SetTypeInfo(const TypeInfo* type) { type_ = type; }

    std::uint32_t HandleIndex() const { return slot_; }
    std::uint32_t HandleGeneration() const { return detail::g_handleSlots[slot_].generation; }

    /// Object behind a handle, or null once that object is gone.
    static Object* FromHandle(std::uint32_t index, std::uint32_t generation) {
        const detail::HandleSlot& slot = detail::g_handleSlots[index];
        return slot.generation == generation ? slot.object : nullptr;
    }

private:
    std::uint32_t slot_;
    std::int64_t instanceId_;
    const TypeInfo* type_ = nullptr;
};

}  // namespace engine
