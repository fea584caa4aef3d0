#pragma once
// Listener list. Listeners run synchronously in the order they were added. A listener added while the
// event is being invoked waits for the next invoke; one removed during an invoke is skipped if it has not
// run yet. Copying an event gives an empty list: listeners belong to the object that subscribed them, not
// to copies of the publisher.
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    ListenerId AddListener(Listener listener) {
        entries_.push_back({nextId_, std::move(listener), false});
        return nextId_++;
    }

    /// Subscribes a member function of `target`.
    template <class T>
    ListenerId AddListener(T* target, void (T::*method)(Args...)) {
        return AddListener([target, method](Args... args) { (target->*method)(args...); });
    }

    void RemoveListener(ListenerId id) {
        for (auto& e : entries_) {
            if (e.id == id) e.removed = true;
        }
        Compact();
    }

    void RemoveAllListeners() {
        for (auto& e : entries_) e.removed = true;
        Compact();
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& e : entries_) n += e.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        // A deque keeps the running listener in place when another one is added during the call.
        const std::size_t count = entries_.size();
        ++invokeDepth_;
        for (std::size_t i = 0; i < count; ++i) {
            if (!entries_[i].removed) entries_[i].listener(args...);
        }
        --invokeDepth_;
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed;
    };

    void Compact() {
        if (invokeDepth_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::deque<Entry> entries_;
    ListenerId nextId_ = 1;
    int invokeDepth_ = 0;
};

}  // namespace engine
