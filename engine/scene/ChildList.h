#pragma once
// The ordered, owned children of a game object, or the roots of a world. Each object knows its slot, so
// taking one out of thousands is O(1): it leaves a hole, and holes are closed (keeping the order) at the
// next indexed access, or at once when they outnumber the live entries. Iteration skips holes.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

class ChildList {
public:
    ChildList() = default;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    ~ChildList();

    std::size_t size() const { return items_.size() - holes_; }
    bool empty() const { return size() == 0; }
    /// The i-th live entry (closes holes first).
    GameObject* at(std::size_t i) const;
    /// The last live entry, or null.
    GameObject* back() const;
    /// Position of `child` among the live entries (closes holes first).
    std::size_t IndexOf(const GameObject& child) const;

    void Add(std::unique_ptr<GameObject> child);
    /// Null when `child` is not in this list.
    std::unique_ptr<GameObject> Take(GameObject& child);
    /// Moves the live entry at `from` to `to` (both live positions), shifting those between.
    void Move(std::size_t from, std::size_t to);
    /// Destroys every entry, last first.
    void Clear();

    /// Calls fn(GameObject&) on every live entry in order. fn must not add or remove entries.
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& item : items_) {
            if (item) fn(*item);
        }
    }
    /// Like ForEach, stopping at the first entry for which fn returns false; returns false if it stopped.
    template <class Fn>
    bool AllOf(Fn&& fn) const {
        for (const auto& item : items_) {
            if (item && !fn(*item)) return false;
        }
        return true;
    }

private:
    void Compact() const;

    mutable std::vector<std::unique_ptr<GameObject>> items_;
    mutable std::size_t holes_ = 0;
};

}  // namespace engine
