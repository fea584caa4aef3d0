// The crowd world's contact events: this step's touching pairs against the last step's.
#include <algorithm>

#include "engine/physics/crowd/CrowdWorld.h"

namespace engine::crowd {

bool CrowdWorld::Touch::Before(const Touch& o) const {
    if (event.kind != o.event.kind) return event.kind < o.event.kind;
    if (event.body.index != o.event.body.index) return event.body.index < o.event.body.index;
    return event.otherIndex < o.event.otherIndex;
}

bool CrowdWorld::StillLive(const ContactEvent& e) const {
    if (!bodyHandles_.IsLive(e.body.index, e.body.generation)) return false;
    switch (e.kind) {
        case ContactKind::CROWD:
            return bodyHandles_.IsLive(e.otherIndex, e.otherGeneration);
        case ContactKind::STATIC:
            return statics_.Find(StaticId{e.otherIndex, e.otherGeneration}) != nullptr;
        case ContactKind::FOREIGN:
            return Find(ForeignId{e.otherIndex, e.otherGeneration}) != nullptr;
    }
    return false;
}

void CrowdWorld::DiffTouches() {
    touches_.clear();
    for (int b = 0; b < bandCount_; ++b) {
        const std::vector<Touch>& t = bands_[static_cast<std::size_t>(b)].touches;
        touches_.insert(touches_.end(), t.begin(), t.end());
    }
    touches_.insert(touches_.end(), foreignTouches_.begin(), foreignTouches_.end());
    std::sort(touches_.begin(), touches_.end(), [](const Touch& x, const Touch& y) { return x.Before(y); });

    begins_.clear();
    ends_.clear();
    std::size_t i = 0, j = 0;
    while (i < touches_.size() || j < prevTouches_.size()) {
        if (j == prevTouches_.size() || (i < touches_.size() && touches_[i].Before(prevTouches_[j]))) {
            begins_.push_back(touches_[i++].event);
        } else if (i == touches_.size() || prevTouches_[j].Before(touches_[i])) {
            // A pair whose side was destroyed since ends without an event.
            const ContactEvent& e = prevTouches_[j++].event;
            if (StillLive(e)) {
                ContactEvent end = e;
                end.normal = Vector2(0.f);
                end.point = Vector2(0.f);
                ends_.push_back(end);
            }
        } else {
            ++i;
            ++j;
        }
    }
    std::swap(touches_, prevTouches_);
}

}  // namespace engine::crowd
