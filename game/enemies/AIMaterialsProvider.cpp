#include "game/enemies/AIMaterialsProvider.h"

#include <algorithm>
#include <string>

#include "game/core/AIDef.h"

namespace Tolvane {

engine::Color AIMaterialsProvider::GetAiColor(const AIDef* def, float hpRatio) {
    return def ? def->aiColorGradient.Evaluate(hpRatio) : engine::Color::White();
}

AIMaterialsProvider::ColoredInstances* AIMaterialsProvider::Find(const AIDef* def) {
    for (ColoredInstances& c : coloredInstances) {
        if (c.def.get() == def) return &c;
    }
    return nullptr;
}

engine::Material* AIMaterialsProvider::GetMaterial(AIDef* def, float hpRatio) {
    if (!def || !def->aiMat) return nullptr;
    ColoredInstances* prepared = Find(def);
    if (!prepared) {
        GenerateInstance(def);
        prepared = Find(def);
    }
    // The float comparison keeps NaN and huge ratios away from the integer conversion.
    const float scaled = hpRatio * static_cast<float>(kLastIndex);
    const int index = scaled >= static_cast<float>(kLastIndex) ? kLastIndex
                      : scaled > 0.f                           ? static_cast<int>(scaled)
                                                               : 0;
    return prepared->materials[static_cast<std::size_t>(index)].get();
}

void AIMaterialsProvider::GenerateInstances() {
    for (const engine::Ref<AIDef>& def : refAIDef) {
        if (AIDef* d = def.get()) GenerateInstance(d);
    }
}

void AIMaterialsProvider::GenerateInstance(AIDef* def) {
    if (!def || !def->aiMat) return;
    ColoredInstances* entry = Find(def);
    if (!entry) entry = &coloredInstances.emplace_back(ColoredInstances{def, {}});
    entry->materials.clear();
    const engine::Material& base = *def->aiMat;
    for (int i = 0; i <= kLastIndex; ++i) {
        auto copy = std::make_unique<engine::Material>(base);
        copy->name = base.name + "_" + std::to_string(i);
        copy->color = GetAiColor(def, static_cast<float>(i) / static_cast<float>(kLastIndex));
        entry->materials.push_back(std::move(copy));
    }
}

void AIMaterialsProvider::DebugForceColor(const engine::Color& color) {
    for (ColoredInstances& c : coloredInstances) {
        for (auto& m : c.materials) {
            m->color = color;
            m->Touch();
        }
    }
}

void AIMaterialsProvider::DebugBackToDefault() {
    for (ColoredInstances& c : coloredInstances) {
        for (std::size_t i = 0; i < c.materials.size(); ++i) {
            c.materials[i]->color =
                GetAiColor(c.def.get(), static_cast<float>(i) / static_cast<float>(kLastIndex));
            c.materials[i]->Touch();
        }
    }
}

}  // namespace Tolvane
