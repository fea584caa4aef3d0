/*
 * Stores owned objects in a vector whose slots may be empty, with each object remembering its own
 * slot. Take empties a slot without shifting the rest; Compact later closes the gaps and rewrites
 * the slots. `holes_` must equal the number of empty slots, since size() is derived from it.
 */
#include "engine/scene/ChildList.h"

#include <algorithm>
#include <cstdint>

#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// Below this many holes a list is left alone until an indexed access needs it dense.
constexpr std::size_t kMinHolesToCompact = 32;

}  // namespace

ChildList::~ChildList() { Clear(); }

GameObject* ChildList::at(std::size_t i) const {
    Compact();
    return i < items_.size() ? items_[i].get() : nullptr;
}

GameObject* ChildList::back() const {
    // Take never leaves a hole at the end, so this normally stops at the first step and needs no
    // compaction.
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (*it) return it->get();
    }
    return nullptr;
}

std::size_t ChildList::IndexOf(const GameObject& child) const {
    Compact();
    // `child` must be in this list; membership is not checked here.
    return child.slot_;
}

void ChildList::Add(std::unique_ptr<GameObject> child) {
    // The slot counts holes too, so it is a live position only once the list is dense.
    child->slot_ = static_cast<std::uint32_t>(items_.size());
    items_.push_back(std::move(child));
}

std::unique_ptr<GameObject> ChildList::Take(GameObject& child) {
    const std::size_t slot = child.slot_;
    // The slot number may belong to another list, so the pointer comparison is what proves
    // membership.
    if (slot >= items_.size() || items_[slot].get() != &child) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(items_[slot]);
    ++holes_;
    // Taking C from [A, hole, C] makes two holes, and both are popped, leaving [A].
    if (slot + 1 == items_.size()) {
        // Trailing holes go at once: popping keeps the common last-in, first-out case dense.
        while (!items_.empty() && !items_.back()) {
            items_.pop_back();
            --holes_;
        }
    } else if (holes_ >= kMinHolesToCompact && holes_ * 2 > items_.size()) {
        // With 32 holes, 60 slots are compacted (64 > 60) but 64 are not.
        Compact();
    }
    return owned;
}

void ChildList::Move(std::size_t from, std::size_t to) {
    Compact();
    if (from >= items_.size() || to >= items_.size() || from == to) return;
    const auto first = items_.begin();
    if (from < to) {
        // Moving 1 to 3 turns [A, B, C, D] into [A, C, D, B]; the other branch, 3 to 1, gives [A,
        // D, B, C].
        std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    } else {
        std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    }
    // Entries outside this range did not shift, so their slots still hold.
    for (std::size_t i = std::min(from, to); i <= std::max(from, to); ++i)
        items_[i]->slot_ = static_cast<std::uint32_t>(i);
}

void ChildList::Clear() {
    while (!items_.empty()) items_.pop_back();
    holes_ = 0;
}

void ChildList::Compact() const {
    if (holes_ == 0) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < items_.size(); ++r) {
        if (!items_[r]) continue;
        // `w` never passes `r`, so a move only fills a slot already emptied or skipped.
        if (w != r) items_[w] = std::move(items_[r]);
        items_[w]->slot_ = static_cast<std::uint32_t>(w);
        ++w;
    }
    items_.resize(w);
    holes_ = 0;
}

}  // namespace engine
