#pragma once
// Places a section's enemies when the section is created: `count` copies of `aiTemplate` (or of
// CoreDef.aiTemplate when empty), taken from the pool under this object, laid out as
//   SPAWN_GRID  rows of `columns` enemies, `spacing` apart, centred on this object
//   SPAWN_RING  evenly round a circle of `radius`
//   SPAWN_DISC  uniformly in a disc of `radius`, from a generator seeded with `seed` (the same every time)
// Each new enemy then registers itself (AI::Setup).
#include <cstdint>
#include <span>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/core/CoreBehaviour.h"

namespace Tolvane {

class AI;

enum class SpawnPattern : int { SPAWN_GRID = 0, SPAWN_RING = 1, SPAWN_DISC = 2 };

inline std::span<const engine::EnumName> EnumNames(SpawnPattern) {
    static constexpr engine::EnumName names[] = {{"SPAWN_GRID", 0}, {"SPAWN_RING", 1}, {"SPAWN_DISC", 2}};
    return names;
}

class AiSpawner final : public CoreBehaviour {
public:
    /// Most enemies, and columns, one spawner may place.
    static constexpr std::int32_t kMaxCount = 10000;
    engine::Ref<AI> aiTemplate;
    std::int32_t count = 1;
    SpawnPattern pattern = SpawnPattern::SPAWN_GRID;
    std::int32_t columns = 5;
    float spacing = 1.5f;
    float radius = 5.f;
    std::int32_t seed = 0;

    template <class V>
    void Fields(V& v) {
        CoreBehaviour::Fields(v);
        v("aiTemplate", aiTemplate);
        v("count", count, engine::Range{0, kMaxCount});
        v("pattern", pattern);
        v("columns", columns, engine::Range{1, kMaxCount});
        v("spacing", spacing, engine::Range::AtLeast(0));
        v("radius", radius, engine::Range::AtLeast(0));
        v("seed", seed);
    }

    void Spawn();
};

}  // namespace Tolvane
