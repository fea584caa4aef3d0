#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ContentDiagnostics.h"

namespace engine {
namespace {

// Deeper chains are refused at load; the walk stops there too, so a loop made at run time cannot hang.
constexpr int kMaxDepth = 16;

}  // namespace

float DecibelsToGain(float decibels) {
    if (!(decibels > AudioMixerGroup::kSilenceDecibels)) return 0.f;
    return std::pow(10.f, std::min(decibels, AudioMixerGroup::kMaxDecibels) / 20.f);
}

float AudioMixerGroup::effectiveGain() const {
    float gain = 1.f;
    const AudioMixerGroup* g = this;
    for (int depth = 0; g && depth < kMaxDepth; ++depth, g = g->parent.get()) {
        if (g->mute) return 0.f;
        gain *= DecibelsToGain(g->volume);
    }
    return gain;
}

void AudioMixerGroup::OnLoaded(ContentDiagnostics& diagnostics, std::string_view file) {
    const AudioMixerGroup* g = parent.get();
    for (int depth = 1; g; ++depth, g = g->parent.get()) {
        if (g == this || depth >= kMaxDepth) {
            diagnostics.Error(file, "/parent",
                              g == this ? "the group is its own ancestor" : "groups nest too deep");
            return;
        }
    }
}

}  // namespace engine
