// The crowd world's contact events: this step's touching pairs against the last step's, both in key
// order.
#include <algorithm>
#include <array>

#include "engine/physics/crowd/CrowdWorld.h"

namespace engine::crowd {
namespace {

constexpr int kIndexBits = 31;
constexpr std::uint64_t kIndexMask = (1ull << kIndexBits) - 1;

std::uint64_t KeyOf(const ContactEvent& e) {
    return (static_cast<std::uint64_t>(e.kind) << (2 * kIndexBits)) |
           (static_cast<std::uint64_t>(e.body.index) << kIndexBits) | e.otherIndex;
}

}  // namespace

bool CrowdWorld::EndOf(std::uint64_t key, ContactEvent& e) const {
    // An index freed since the last step is not handed out again before this one ends: a live index
    // is the same body, static or foreign body as then.
    e = ContactEvent{};
    e.kind = static_cast<ContactKind>(key >> (2 * kIndexBits));
    const auto body = static_cast<std::uint32_t>((key >> kIndexBits) & kIndexMask);
    const auto other = static_cast<std::uint32_t>(key & kIndexMask);
    e.body = {body, bodyHandles_.generation(body)};
    e.otherIndex = other;
    if (!bodyHandles_.IsLive(e.body.index, e.body.generation)) return false;
    switch (e.kind) {
        case ContactKind::CROWD:
            e.otherGeneration = bodyHandles_.generation(other);
            return bodyHandles_.IsLive(other, e.otherGeneration);
        case ContactKind::STATIC: {
            e.otherGeneration = statics_.generation(other);
            const StaticSet::Entry* s = statics_.Find(StaticId{other, e.otherGeneration});
            e.trigger = s && s->trigger;
            return s != nullptr;
        }
        case ContactKind::FOREIGN: {
            e.otherGeneration = foreignHandles_.generation(other);
            const Foreign* f = Find(ForeignId{other, e.otherGeneration});
            e.trigger = f && f->trigger;
            return f != nullptr;
        }
    }
    return false;
}

void CrowdWorld::SortKeys() {
    // Small sets by comparison; large ones (every crowd pair reported) by an LSD radix sort on bytes,
    // skipping bytes that all keys share.
    auto less = [](const TouchKey& a, const TouchKey& b) { return a.key < b.key; };
    const std::size_t n = keys_.size();
    if (n < 2048) {
        std::sort(keys_.begin(), keys_.end(), less);
        return;
    }
    keyScratch_.resize(n);
    std::array<std::uint32_t, 256> count;
    for (int shift = 0; shift < 64; shift += 8) {
        count.fill(0);
        for (const TouchKey& k : keys_)
            ++count[(k.key >> shift) & 0xFFu];
        if (count[(keys_[0].key >> shift) & 0xFFu] == n) continue;
        std::uint32_t sum = 0;
        for (std::uint32_t& c : count) {
            const std::uint32_t here = c;
            c = sum;
            sum += here;
        }
        for (const TouchKey& k : keys_)
            keyScratch_[count[(k.key >> shift) & 0xFFu]++] = k;
        keys_.swap(keyScratch_);
    }
}

void CrowdWorld::DiffTouches() {
    keys_.clear();
    for (int b = 0; b < bandCount_; ++b) {
        const std::vector<ContactEvent>& t = bands_[static_cast<std::size_t>(b)].touches;
        for (std::size_t i = 0; i < t.size(); ++i)
            keys_.push_back({KeyOf(t[i]), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(i)});
    }
    for (std::size_t i = 0; i < foreignTouches_.size(); ++i)
        keys_.push_back({KeyOf(foreignTouches_[i]), kMaxBands, static_cast<std::uint32_t>(i)});
    SortKeys();

    begins_.clear();
    ends_.clear();
    std::size_t i = 0, j = 0;
    while (i < keys_.size() || j < prevKeys_.size()) {
        if (j == prevKeys_.size() || (i < keys_.size() && keys_[i].key < prevKeys_[j])) {
            const TouchKey& k = keys_[i++];
            const std::vector<ContactEvent>& from =
                k.band == kMaxBands ? foreignTouches_ : bands_[k.band].touches;
            begins_.push_back(from[k.index]);
        } else if (i == keys_.size() || prevKeys_[j] < keys_[i].key) {
            // A pair whose side was destroyed since ends without an event.
            ContactEvent end;
            if (EndOf(prevKeys_[j++], end)) ends_.push_back(end);
        } else {
            ++i;
            ++j;
        }
    }
    prevKeys_.clear();
    for (const TouchKey& k : keys_)
        prevKeys_.push_back(k.key);
}

}  // namespace engine::crowd
