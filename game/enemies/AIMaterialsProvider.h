#pragma once
// The coloured enemy materials, prepared once: for each enemy definition, 101 copies of its `aiMat`,
// copy i coloured by its `aiColorGradient` at i / 100. Enemies share these copies, so a change of hit
// points never makes a material.
//
// A definition missing from `refAIDef` gets its copies on its first request instead (they are then
// shared the same way), so no request ever makes a material of its own.
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "toolkit/UniqueInstance.h"

namespace Tolvane {

class AIDef;

class AIMaterialsProvider final : public Pelk::Toolkit::UniqueInstance<AIMaterialsProvider> {
public:
    /// Index of the last prepared copy: copies 0 to kLastIndex.
    static constexpr int kLastIndex = 100;

    struct ColoredInstances {
        engine::Ref<AIDef> def;
        std::vector<std::unique_ptr<engine::Material>> materials;
    };

    /// Definitions prepared at creation.
    std::vector<engine::Ref<AIDef>> refAIDef;
    std::vector<ColoredInstances> coloredInstances;

    AIMaterialsProvider() = default;
    /// A copy takes the authored list; its materials are made when it wakes.
    AIMaterialsProvider(const AIMaterialsProvider& other) : UniqueInstance(other), refAIDef(other.refAIDef) {}

    template <class V>
    void Fields(V& v) {
        v("refAIDef", refAIDef);
    }

    void AwakeInstance() override { GenerateInstances(); }

    /// The definition's gradient at `hpRatio` (white without a definition).
    static engine::Color GetAiColor(const AIDef* def, float hpRatio);
    /// The prepared copy at index hpRatio x 100 truncated, kept within 0 to 100; null without a
    /// definition or base material.
    engine::Material* GetMaterial(AIDef* def, float hpRatio);

    /// Prepares every definition of refAIDef.
    void GenerateInstances();
    /// Prepares (again) one definition's copies.
    void GenerateInstance(AIDef* def);

    /// Debug menu: every prepared copy takes `color`; back to their gradient colours.
    void DebugForceColor(const engine::Color& color);
    void DebugBackToDefault();

private:
    ColoredInstances* Find(const AIDef* def);
};

}  // namespace Tolvane
