#pragma once
// What a special wave does to a collider its front reaches (hit actions) or when it ends (end actions).
// The meaning of `value` and `value2` depends on the type; the label operations name them the way the
// definition editor shows them, with an empty label for a number the type does not use.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Tolvane {

enum class SpecialAttackActionType : std::int32_t {
    /// value: damage, scaled by the wave's multiplier and charge.
    SA_HIT_DAMAGES = 0,
    /// value: seconds; value2: damage dealt when it ends. The enemy is blocked in place.
    SA_HIT_FREEZE = 1,
    /// value: seconds before the attached object goes (0: it stays). objectTemplate: the object.
    SA_HIT_SPAWN = 2,
    /// value: impulse away from the wave's centre.
    SA_HIT_PUSH_BACK = 3,
    /// As SA_HIT_FREEZE without blocking the body.
    SA_HIT_STUN = 4,
    /// value: seconds; value2: speed ratio.
    SA_HIT_SLOW_DOWN = 5,
    /// End action. value: spacing along the final circle; value2: life of each object.
    SA_END_SPAWN = 6,
    /// Collects an end-of-level reward.
    SA_HIT_GAME_REWARD = 7,
};

inline std::span<const engine::EnumName> EnumNames(SpecialAttackActionType) {
    static constexpr engine::EnumName names[] = {
        {"SA_HIT_DAMAGES", 0}, {"SA_HIT_FREEZE", 1},    {"SA_HIT_SPAWN", 2}, {"SA_HIT_PUSH_BACK", 3},
        {"SA_HIT_STUN", 4},    {"SA_HIT_SLOW_DOWN", 5}, {"SA_END_SPAWN", 6}, {"SA_HIT_GAME_REWARD", 7},
    };
    return names;
}

struct SpecialAttackAction {
    SpecialAttackActionType type = SpecialAttackActionType::SA_HIT_DAMAGES;
    float value = 0.f;
    float value2 = 0.f;
    /// The object created by SA_HIT_SPAWN and SA_END_SPAWN.
    engine::Ref<engine::GameObject> objectTemplate;
    /// The action applies only while the front is at most this fraction of the final radius.
    float maxRadiusRatio = 1.f;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("value", value);
        v("value2", value2);
        v("objectTemplate", objectTemplate);
        v("maxRadiusRatio", maxRadiusRatio);
        v.Check(type != SpecialAttackActionType::SA_END_SPAWN || value > 0.f, "value",
                "expected a spacing above 0 for SA_END_SPAWN");
    }

    std::string_view Value1Name() const {
        switch (type) {
            case SpecialAttackActionType::SA_HIT_DAMAGES: return "Damages";
            case SpecialAttackActionType::SA_HIT_FREEZE:
            case SpecialAttackActionType::SA_HIT_STUN:
            case SpecialAttackActionType::SA_HIT_SLOW_DOWN: return "Duration";
            case SpecialAttackActionType::SA_HIT_SPAWN: return "DelayedDestroyDuration";
            case SpecialAttackActionType::SA_HIT_PUSH_BACK: return "Force";
            case SpecialAttackActionType::SA_END_SPAWN: return "Delta";
            case SpecialAttackActionType::SA_HIT_GAME_REWARD: return "";
        }
        return "";
    }
    std::string_view Value2Name() const {
        switch (type) {
            case SpecialAttackActionType::SA_HIT_FREEZE:
            case SpecialAttackActionType::SA_HIT_STUN: return "End Damages";
            case SpecialAttackActionType::SA_HIT_SLOW_DOWN: return "Slow Ratio";
            case SpecialAttackActionType::SA_END_SPAWN: return "DelayedDestroyDuration";
            default: return "";
        }
    }
    bool HasValue1() const { return type != SpecialAttackActionType::SA_HIT_GAME_REWARD; }
    bool HasValue2() const { return !Value2Name().empty(); }
    bool HasObject() const {
        return type == SpecialAttackActionType::SA_HIT_SPAWN || type == SpecialAttackActionType::SA_END_SPAWN;
    }
};

}  // namespace Tolvane
