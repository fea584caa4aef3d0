#pragma once
// A mixer's named, exposed parameters: each is the volume (decibels) of one of its groups, so that game
// code can set a group's level by name. Authored as a definition asset:
//     {"$type": "AudioMixer", "exposedParameters": [{"name": "SFXVolume", "group": "sounds/mixer/SFX"}]}
// The groups themselves are AudioMixerGroup assets. A value is kept as set (SetFloat(name, -100) reads
// back -100); the group's gain treats -80 dB and below as silence.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"

namespace engine {

struct ExposedMixerParameter {
    std::string name;
    Ref<AudioMixerGroup> group;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("group", group);
    }
};

class AudioMixer : public Asset {
public:
    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = default;

    std::vector<ExposedMixerParameter> exposedParameters;

    template <class V>
    void Fields(V& v) {
        v("exposedParameters", exposedParameters);
    }

    /// Sets the exposed parameter `name`; false (logged) when the mixer exposes no such parameter.
    bool SetFloat(std::string_view name, float value);
    /// Reads the exposed parameter `name` into `value`; false (value untouched) when there is none.
    bool GetFloat(std::string_view name, float& value) const;

    /// Every parameter needs a name of its own and a group.
    void OnLoaded(ContentDiagnostics& diagnostics, std::string_view file) override;

private:
    AudioMixerGroup* Find(std::string_view name) const;
};

}  // namespace engine
