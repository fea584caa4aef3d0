#pragma once
// A group of a mixer: sources routed to it are scaled by its volume and by every parent group's, up to
// the master group (the one without a parent). Authored as a definition asset:
//     {"$type": "AudioMixerGroup", "parent": "sounds/mixer/Master", "volume": -6}
// `volume` is in decibels: 0 is full level, -80 and below is silence (the mixer's floor), +20 at most.
// `mute` silences the group and its children at once, without touching its volume.
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

namespace engine {

/// Linear gain of a level in decibels: 0 at -80 dB and below, capped at +20 dB.
float DecibelsToGain(float decibels);

class AudioMixerGroup : public Asset {
public:
    static constexpr float kSilenceDecibels = -80.f;
    static constexpr float kMaxDecibels = 20.f;

    AudioMixerGroup() = default;
    AudioMixerGroup(const AudioMixerGroup&) = default;

    Ref<AudioMixerGroup> parent;
    float volume = 0.f;
    bool mute = false;

    template <class V>
    void Fields(V& v) {
        v("parent", parent);
        v("volume", volume);
        v("mute", mute);
    }

    /// Product of the linear gains of this group and its parents; 0 when any of them is muted.
    float effectiveGain() const;

    /// Refuses parent chains that loop.
    void OnLoaded(ContentDiagnostics& diagnostics, std::string_view file) override;
};

}  // namespace engine
