#pragma once
// Weak, generation-checked handle to an Object. It tests false once the object is destroyed (after the
// deferred destruction at the end of the frame), and never dangles.
#include <cstdint>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) { Reset(o); }

    Object* GetObject() const { return Object::FromHandle(index_, generation_); }
    void Reset(const Object* o) {
        if (o) {
            index_ = o->HandleIndex();
            generation_ = o->HandleGeneration();
        } else {
            index_ = 0;
            generation_ = 0;
        }
    }
    explicit operator bool() const { return GetObject() != nullptr; }

    /// Same handle; two refs to dead objects compare equal to each other and to an empty ref.
    friend bool operator==(const RefBase& a, const RefBase& b) { return a.GetObject() == b.GetObject(); }

protected:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* o) : RefBase(o) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : RefBase(other.get()) {}

    T* get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
        return static_cast<T*>(GetObject());
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    Ref& operator=(const T* o) {
        Reset(o);
        return *this;
    }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
};

}  // namespace engine
