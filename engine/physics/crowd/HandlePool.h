#pragma once
// Indices with generations for the crowd's handles. A freed index waits for the end of the next step
// before it is handed out again (see BodyId).
#include <cstdint>
#include <vector>

namespace engine::crowd {

class HandlePool {
public:
    struct Handle {
        std::uint32_t index;
        std::uint32_t generation;
    };

    Handle Allocate() {
        if (!free_.empty()) {
            const std::uint32_t index = free_.back();
            free_.pop_back();
            live_[index] = 1;
            return {index, generations_[index]};
        }
        generations_.push_back(1);
        live_.push_back(1);
        return {static_cast<std::uint32_t>(generations_.size() - 1), 1};
    }

    bool IsLive(std::uint32_t index, std::uint32_t generation) const {
        return index < generations_.size() && live_[index] && generations_[index] == generation;
    }

    /// Invalidates the index's handles at once; the index itself is reused after ReleasePending.
    void Free(std::uint32_t index) {
        live_[index] = 0;
        if (++generations_[index] == 0) generations_[index] = 1;
        pending_.push_back(index);
    }

    void ReleasePending() {
        free_.insert(free_.end(), pending_.begin(), pending_.end());
        pending_.clear();
    }

    std::uint32_t generation(std::uint32_t index) const { return generations_[index]; }

private:
    std::vector<std::uint32_t> generations_;
    std::vector<std::uint8_t> live_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pending_;
};

}  // namespace engine::crowd
