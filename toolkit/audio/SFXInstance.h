#pragma once
// A playing sound effect's object. With `autoDestroyOnEnd` it destroys its object once the sound has
// ended (or its source is gone), and when it is disabled, so a sound whose parent is deactivated or
// released to a pool ends with it.
#include <array>
#include <cstdint>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Pelk::Toolkit {

class SFXInstance : public engine::Behaviour {
public:
    /// Semitone steps for RisingPitchShiftingScale.
    static constexpr std::array<std::int32_t, 7> majorScale{2, 2, 1, 2, 2, 2, 1};
    static constexpr std::array<std::int32_t, 14> majorScaleMirrored{2,  2,  1,  2,  2,  2,  1,
                                                                     -1, -2, -2, -2, -1, -2, -2};
    static constexpr std::array<std::int32_t, 7> majorScaleLoop{2, 2, 1, 2, 2, 2, -13};
    static constexpr std::array<std::int32_t, 10> test{2, 2, 1, -5, 0, 2, 2, 1, 2, -7};

    bool autoDestroyOnEnd = true;
    /// Authored, or the source on the same object, found when the instance wakes.
    engine::Ref<engine::AudioSource> audioSource;

    template <class V>
    void Fields(V& v) {
        v("autoDestroyOnEnd", autoDestroyOnEnd);
        v("audioSource", audioSource);
    }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    /// Pitch 1.06 to the power `semitoneCount` (a rounded semitone ratio).
    void RisingPitchShiftingSemiTone(std::int32_t semitoneCount);
    /// Climbs `count` steps of `scale` (wrapping round it) from the base pitch: 0 semitones for a count
    /// of 0 or less, or an empty scale.
    void RisingPitchShiftingScale(std::span<const std::int32_t> scale, std::int32_t count);
};

}  // namespace Pelk::Toolkit
