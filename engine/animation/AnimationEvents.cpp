/*
 * Keeps one process-wide list of name hashes paired with call thunks, and delivers an animation
 * event by offering it to each component of an object through every thunk whose hash matches.
 */
#include "engine/animation/AnimationEvents.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

struct Entry {
    std::int32_t hash;
    AnimationEvents::TryCall call;
};

// Built on first use, so registration also works from another file's static initialiser.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void AnimationEvents::Add(std::string_view functionName, TryCall call) {
    const std::int32_t hash = AnimatorNameHash(functionName);
    auto& entries = Entries();
    // A repeated registration is dropped; otherwise one event would call the method twice.
    const bool known = std::any_of(entries.begin(), entries.end(),
                                   [&](const Entry& e) { return e.hash == hash && e.call == call; });
    if (!known) entries.push_back({hash, call});
}

bool AnimationEvents::Send(GameObject& target, const AnimationEvent& event) {
    // A hash of 0 means none was stored, so the name is hashed here.
    const std::int32_t hash =
        event.functionHash != 0 ? event.functionHash : AnimatorNameHash(event.functionName);
    bool taken = false;
    // Indices, not iterators: a called method may add components.
    for (std::size_t i = 0; i < target.componentCount(); ++i) {
        for (const Entry& e : Entries()) {
            // The count is checked again for each entry, as the previous call may have removed
            // components.
            if (e.hash == hash && i < target.componentCount() && e.call(*target.GetComponentAt(i), event))
                taken = true;
        }
    }
    if (!taken) {
        // Shared by all objects: a second object with the same unreceived event logs nothing.
        static std::vector<std::int32_t> reported;
        if (std::find(reported.begin(), reported.end(), hash) == reported.end()) {
            reported.push_back(hash);
            Log::Error(
                fmt::format("AnimationEvent '{}' on '{}' has no receiver", event.functionName, target.name),
                &target);
        }
    }
    return taken;
}

}  // namespace engine
