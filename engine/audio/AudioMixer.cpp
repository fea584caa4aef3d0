/*
 * Gives access to the volumes of mixer groups by exposed name. SetFloat and GetFloat look the
 * group up through Find and use its `volume` directly, so the mixer keeps no value of its own and
 * two mixers exposing one group share its level. OnLoaded checks the list of names and groups.
 */
#include "engine/audio/AudioMixer.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/data/ContentDiagnostics.h"

namespace engine {

// The first match wins. Null means an unknown name or an entry without a group; callers treat both
// alike.
AudioMixerGroup* AudioMixer::Find(std::string_view parameter) const {
    for (const auto& p : exposedParameters) {
        if (p.name == parameter) return p.group.get();
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    AudioMixerGroup* group = Find(parameter);
    if (!group) {
        Log::Warning(fmt::format("Mixer {} exposes no parameter \"{}\"", name, parameter), this);
        return false;
    }
    group->volume = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    const AudioMixerGroup* group = Find(parameter);
    // Unlike SetFloat, a failed read logs nothing.
    if (!group) return false;
    value = group->volume;
    return true;
}

void AudioMixer::OnLoaded(ContentDiagnostics& diagnostics, std::string_view file) {
    for (std::size_t i = 0; i < exposedParameters.size(); ++i) {
        const std::string at = "/exposedParameters/" + std::to_string(i);
        const ExposedMixerParameter& p = exposedParameters[i];
        if (p.name.empty()) diagnostics.Error(file, at + "/name", "expected a parameter name");
        if (!p.group) diagnostics.Error(file, at + "/group", "expected a mixer group");
        // Looks at earlier entries only, so of two equal names the later one is reported. Empty
        // names are left to the check above.
        for (std::size_t k = 0; k < i; ++k) {
            if (!p.name.empty() && exposedParameters[k].name == p.name) {
                diagnostics.Error(file, at + "/name", fmt::format("\"{}\" is exposed twice", p.name));
            }
        }
    }
}

}  // namespace engine
