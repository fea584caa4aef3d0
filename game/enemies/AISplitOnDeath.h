#pragma once
// An enemy that bursts into smaller ones when it is killed: `nbToSpawn` pooled copies of
// `templateToSpawn` appear within one unit of it, are registered with the enemy registry and counted by
// the core controller as enemies to kill, and start moving towards its target 0.01 to 0.1 s later. When
// the enemy belongs to a section, its children land on that section's ground, clear of its edges: one
// killed at an edge does not drop them into the water. A child that splits in turn gets the same core
// controller, so splitting repeats down the chain. A hard destroy (the end-of-level clean-up) leaves no
// children.
#include <cstdint>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace Tolvane {

class AI;
class CoreGame;
class Damageable;
class Player;

/// What a splitting enemy leaves behind.
struct SplitData {
    /// Most children one death may leave.
    static constexpr std::int32_t kMaxToSpawn = 100;
    std::int32_t nbToSpawn = 3;
    engine::Ref<AI> templateToSpawn;

    template <class V>
    void Fields(V& v) {
        v("nbToSpawn", nbToSpawn, engine::Range{0, kMaxToSpawn});
        v("templateToSpawn", templateToSpawn);
    }
};

class AISplitOnDeath final : public engine::Behaviour {
public:
    engine::Ref<Damageable> damageable;
    engine::Ref<AI> ai;
    SplitData splitData;
    /// Set by Setup (the core controller at the start of play) or by the enemy that spawned this one.
    engine::Ref<CoreGame> coreController;

    template <class V>
    void Fields(V& v) {
        v("damageable", damageable);
        v("ai", ai);
        v("splitData", splitData);
    }

    void Setup(CoreGame* core);
    void Awake() override;

private:
    void OnDestroyed(bool hardDestroy);
    /// Runs on the enemy registry's component: lets a child loose after a short random delay, unless
    /// the level was cleaned up meanwhile.
    static engine::Routine SpawnDelayed(engine::Ref<AI> child, engine::Ref<Player> target);
};

}  // namespace Tolvane
