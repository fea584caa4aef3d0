/*
 * Keeps a clip's samples in a shared buffer that is replaced, never modified. OnLoaded renders it
 * from the recipe, Create makes a silent one, and SetData swaps in an edited copy. A clip without
 * a buffer has an empty span and zero length.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/ContentDiagnostics.h"

namespace engine {

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetTypeInfo(&TypeOf<AudioClip>());
    clip->name = std::move(name);
    // At least 1, so that length() has a divisor; a negative sample count below likewise becomes
    // an empty clip.
    clip->frequency_ = std::max(frequency, 1);
    clip->buffer_ =
        std::make_shared<const std::vector<float>>(static_cast<std::size_t>(std::max(lengthSamples, 0)), 0.f);
    return clip;
}

float AudioClip::length() const {
    // 22050 samples at 44100 per second last 0.5 seconds. The rate is 0 until Create or OnLoaded
    // sets it.
    return frequency_ > 0 ? static_cast<float>(samples()) / static_cast<float>(frequency_) : 0.f;
}

std::span<const float> AudioClip::data() const {
    return buffer_ ? std::span<const float>(*buffer_) : std::span<const float>();
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    // The sign is tested first because a negative offset cast to size_t would turn huge. Data may
    // end exactly at the clip's end: 100 samples from 900 fit 1000.
    if (!buffer_ || offsetSamples < 0 ||
        static_cast<std::size_t>(offsetSamples) + data.size() > static_cast<std::size_t>(samples())) {
        Log::Error(fmt::format("AudioClip.SetData: {} samples from {} do not fit the {} samples of {}",
                               data.size(), offsetSamples, samples(), name),
                   this);
        return false;
    }
    // Copies the whole buffer even for a short write, so many small calls on a long clip are
    // costly.
    auto copy = std::make_shared<std::vector<float>>(*buffer_);
    std::copy(data.begin(), data.end(), copy->begin() + offsetSamples);
    buffer_ = std::move(copy);
    return true;
}

void AudioClip::OnLoaded(ContentDiagnostics& diagnostics, std::string_view file) {
    const std::vector<SoundSynthesizer::Fault> faults = SoundSynthesizer::Check(recipe);
    for (const auto& f : faults) diagnostics.Error(file, f.pointer, f.message);
    // Dropped before the early return, so a faulty recipe leaves no earlier samples behind.
    buffer_.reset();
    frequency_ = recipe.sampleRate;
    if (!faults.empty()) return;
    buffer_ = std::make_shared<const std::vector<float>>(SoundSynthesizer::Render(recipe));
}

}  // namespace engine
