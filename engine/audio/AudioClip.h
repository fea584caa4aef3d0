#pragma once
// A sound: mono samples at a sample rate. Authored clips are recipes ({"$type": "AudioClip", ...}, see
// SoundRecipe) synthesised when content loads; a bad recipe is a content error naming the field, and a
// recipe that fails its checks leaves the clip empty (zero length). Clips made at run time with Create
// hold whatever SetData writes. Samples are shared, immutable buffers: an audio output may keep reading
// a buffer after the clip that made it has gone, and SetData gives the clip a new buffer rather than
// writing into one being played.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"
#include "engine/data/Asset.h"

namespace engine {

class AudioClip : public Asset {
public:
    using SampleBuffer = std::shared_ptr<const std::vector<float>>;

    AudioClip() = default;
    AudioClip(const AudioClip&) = default;

    SoundRecipe recipe;

    template <class V>
    void Fields(V& v) {
        recipe.Fields(v);
    }

    /// A silent clip of `lengthSamples` samples at `frequency` samples per second.
    static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int frequency);

    /// Seconds.
    float length() const;
    int samples() const { return buffer_ ? static_cast<int>(buffer_->size()) : 0; }
    /// Samples per second.
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    std::span<const float> data() const;
    const SampleBuffer& buffer() const { return buffer_; }

    /// Writes `data` from sample `offsetSamples` on; false (logged) when it does not fit the clip.
    bool SetData(std::span<const float> data, int offsetSamples);

    /// Checks and synthesises the recipe.
    void OnLoaded(ContentDiagnostics& diagnostics, std::string_view file) override;

private:
    SampleBuffer buffer_;
    int frequency_ = 0;
};

}  // namespace engine
