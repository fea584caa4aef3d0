#pragma once
// Turns a SoundRecipe into samples. Synthesis is deterministic (noise comes from seeded generators) and
// runs when content loads, never while sound plays.
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"

namespace engine {

class SoundSynthesizer {
public:
    /// Longest clip a recipe may make, in seconds.
    static constexpr float kMaxDuration = 60.f;

    struct Fault {
        /// JSON pointer of the field at fault, below the clip ("/layers/1/frequency").
        std::string pointer;
        std::string message;
    };

    /// Every fault of `recipe`; none when it can be synthesised.
    static std::vector<Fault> Check(const SoundRecipe& recipe);
    /// Seconds the clip lasts (for a recipe that Check accepts).
    static float Duration(const SoundRecipe& recipe);
    /// Mono samples at `recipe.sampleRate` of a recipe that Check accepts; empty for any other.
    static std::vector<float> Render(const SoundRecipe& recipe);
};

}  // namespace engine
