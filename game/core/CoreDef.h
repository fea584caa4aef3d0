#pragma once
// The root definition of the core game: tuning, templates and the level catalogue. Authored data, never
// written by the code; the defaults below are those of a fresh asset. The content check refuses
// durations, distances and counts below 0, chances and star marks outside 0 to 1, more than
// LevelDef::kMaxSectionCount sections or EndGameRewardDef::kMaxCount rewards, an empty `levels`
// catalogue, and an empty `bossLevels` while boss levels are on.
#include <cstdint>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "toolkit/random/RandomPoolElement.h"

namespace engine {
class GameObject;
}
namespace Pelk::Toolkit {
class FX;
}

namespace Tolvane {

class AI;
class AIDef;
class EndGameReward;
class FinalCopter;
class GroundTemplate;
class Pickup;
class Section;
class SpecialAttackDef;
class WeaponBox;
class WinZone;
class WinZoneLocked;

/// A weighted section difficulty.
using DifficultyPoolElem = Pelk::Toolkit::RandomPoolElement<std::int32_t>;

/// One entry of the level catalogue, covering `levelCount` consecutive levels.
struct LevelDef {
    /// Most sections one level may have: each one is a full scene section with its crowd.
    static constexpr std::int32_t kMaxSectionCount = 100;

    std::int32_t levelCount = 0;
    /// Sections of such a level, initial and final sections included.
    std::int32_t sectionCount = 0;
    std::vector<DifficultyPoolElem> randomDiffPool;
    /// Used instead of randomDiffPool at odd positions when not empty.
    std::vector<DifficultyPoolElem> randomDiffPoolAlt;
    /// When not empty the level is exactly these sections (plus initial and final) and nothing is drawn.
    std::vector<engine::Ref<Section>> forcedSections;

    template <class V>
    void Fields(V& v) {
        v("levelCount", levelCount, engine::Range::AtLeast(0));
        v("sectionCount", sectionCount, engine::Range{0, kMaxSectionCount});
        v("randomDiffPool", randomDiffPool);
        v("randomDiffPoolAlt", randomDiffPoolAlt);
        v("forcedSections", forcedSections);
    }
};

struct PlayerDef {
    float maxMoveSpeed = 0.f;
    engine::AnimationCurve moveSpeedCurve;
    float armStopAimDelay = 0.f;
    float armAimMoveSpeed = 0.f;
    float armAimRotationSpeed = 0.f;

    template <class V>
    void Fields(V& v) {
        v("maxMoveSpeed", maxMoveSpeed);
        v("moveSpeedCurve", moveSpeedCurve);
        v("armStopAimDelay", armStopAimDelay, engine::Range::AtLeast(0));
        v("armAimMoveSpeed", armAimMoveSpeed);
        v("armAimRotationSpeed", armAimRotationSpeed);
    }
};

struct PetsDef {
    float minDist = 0.f;
    float maxDist = 0.f;
    float maxDistTeleport = 0.f;
    float teleportDist = 0.f;
    float maxSpeed = 0.f;
    std::int32_t attackDamages = 0;
    float attackDelay = 0.f;
    float attackDuration = 0.f;
    float attackAimRadius = 0.f;
    float attackRadius = 0.f;
    float attackSpeed = 0.f;

    template <class V>
    void Fields(V& v) {
        v("minDist", minDist);
        v("maxDist", maxDist);
        v("maxDistTeleport", maxDistTeleport);
        v("teleportDist", teleportDist);
        v("maxSpeed", maxSpeed);
        v("attackDamages", attackDamages);
        v("attackDelay", attackDelay, engine::Range::AtLeast(0));
        v("attackDuration", attackDuration, engine::Range::AtLeast(0));
        v("attackAimRadius", attackAimRadius);
        v("attackRadius", attackRadius);
        v("attackSpeed", attackSpeed);
    }
};

struct GroundGenerationDef {
    float tilesSize = 0.f;
    engine::Ref<GroundTemplate> tileTemplate;
    engine::Ref<WinZone> finishTemplate;
    engine::Ref<WinZoneLocked> finishLockedTemplate;

    template <class V>
    void Fields(V& v) {
        v("tilesSize", tilesSize);
        v("tileTemplate", tileTemplate);
        v("finishTemplate", finishTemplate);
        v("finishLockedTemplate", finishLockedTemplate);
    }
};

struct EndGameRewardDef {
    std::int32_t nbCurrencies = 0;
    engine::Ref<engine::Material> exteriorMat;
    /// x: min ; y: max
    engine::Vector2 forcedVelocity{0.f};
    /// x: min ; y: max (truncated to integers before the draw)
    engine::Vector2 count{0.f};
    /// Most rewards of one kind laid out at the end of a level.
    static constexpr float kMaxCount = 100.f;

    template <class V>
    void Fields(V& v) {
        v("nbCurrencies", nbCurrencies, engine::Range::AtLeast(0));
        v("exteriorMat", exteriorMat);
        v("forcedVelocity", forcedVelocity);
        v("count", count, engine::Range{0, kMaxCount});
        v.Check(count.x <= count.y, "count", "expected the minimum (x) not above the maximum (y)");
    }
};

struct EndGameDef {
    engine::Ref<SpecialAttackDef> attackDef;
    engine::Ref<EndGameReward> rewardTemplate;
    std::vector<EndGameRewardDef> rewardsDef;
    engine::Ref<Pelk::Toolkit::FX> winRewardFx;
    engine::Ref<Pelk::Toolkit::FX> failRewardFx;

    template <class V>
    void Fields(V& v) {
        v("attackDef", attackDef);
        v("rewardTemplate", rewardTemplate);
        v("rewardsDef", rewardsDef);
        v("winRewardFx", winRewardFx);
        v("failRewardFx", failRewardFx);
    }
};

struct CoreCurrenciesDef {
    std::int32_t currencyMultiplier = 0;
    engine::Ref<Pickup> currencyPickupTemplate;

    template <class V>
    void Fields(V& v) {
        v("currencyMultiplier", currencyMultiplier, engine::Range::AtLeast(0));
        v("currencyPickupTemplate", currencyPickupTemplate);
    }
};

class CoreDef : public engine::Asset {
public:
    // Player
    PlayerDef player;
    PetsDef pets;
    engine::Ref<FinalCopter> finalCopter;
    // AI
    engine::Ref<AI> aiTemplate;
    engine::Ref<AIDef> aiDef;
    engine::Ref<Pelk::Toolkit::FX> fxWarnSpawnAI;
    // Timing
    float sectionEndingDuration = 0.5f;
    float sectionTransitionDuration = 1.f;
    // Respawn
    float maxRespawnDuration = 1.f;
    float respawnProtectionDuration = 0.5f;
    float respawnWaveRatio = 0.25f;
    engine::Ref<SpecialAttackDef> respawnAttack;
    // Pickup
    float autoPickupDelay = 0.f;
    float autoPickupDistance = 0.f;
    float popPickupChance = 0.f;
    float maxBuffPerLevel = 0.f;
    float popBuffInPickupChance = 0.f;
    CoreCurrenciesDef currencies;
    engine::Ref<Pelk::Toolkit::FX> fxPickupWeapon;
    // WeaponPickup
    engine::Ref<WeaponBox> weaponBoxTemplate;
    std::int32_t weaponBoxMaxSpawnInLevel = 0;
    float chanceToSpawnWeaponBox = 0.f;
    // Ground
    GroundGenerationDef ground;
    std::vector<engine::Vector3> emptySectionPos;
    engine::Ref<engine::GameObject> waterTemplate;
    // Scoring
    EndGameDef endGameDef;
    std::vector<float> stars;
    // Levels
    engine::Ref<Section> tutoAbTest;
    std::vector<LevelDef> levels;
    std::vector<LevelDef> levelsABTests;
    std::int32_t numberOfNormalLevelsForBoss = 10;
    std::vector<LevelDef> bossLevels;
    std::vector<LevelDef> bossLevelsABTests;
    engine::Ref<Section> initialSection;
    engine::Ref<Section> finalSection;
    std::vector<engine::Ref<Section>> sections;
    std::vector<engine::Ref<Section>> bossSections;

    /// The record covering `index`: records cover consecutive runs of levelCount indices and the last
    /// one repeats for ever; a negative index gives the first. An empty list is logged and gives an empty
    /// record.
    static const LevelDef& GetLevel(const std::vector<LevelDef>& levels, std::int64_t index);

    template <class V>
    void Fields(V& v);
};

template <class V>
void CoreDef::Fields(V& v) {
    v("player", player);
    v("pets", pets);
    v("finalCopter", finalCopter);
    v("aiTemplate", aiTemplate);
    v("aiDef", aiDef);
    v("fxWarnSpawnAI", fxWarnSpawnAI);
    v("sectionEndingDuration", sectionEndingDuration, engine::Range::AtLeast(0));
    v("sectionTransitionDuration", sectionTransitionDuration, engine::Range::AtLeast(0));
    v("maxRespawnDuration", maxRespawnDuration, engine::Range::AtLeast(0));
    v("respawnProtectionDuration", respawnProtectionDuration, engine::Range::AtLeast(0));
    v("respawnWaveRatio", respawnWaveRatio);
    v("respawnAttack", respawnAttack);
    v("autoPickupDelay", autoPickupDelay, engine::Range::AtLeast(0));
    v("autoPickupDistance", autoPickupDistance, engine::Range::AtLeast(0));
    v("popPickupChance", popPickupChance, engine::Range{0, 1});
    v("maxBuffPerLevel", maxBuffPerLevel, engine::Range::AtLeast(0));
    v("popBuffInPickupChance", popBuffInPickupChance, engine::Range{0, 1});
    v("currencies", currencies);
    v("fxPickupWeapon", fxPickupWeapon);
    v("weaponBoxTemplate", weaponBoxTemplate);
    v("weaponBoxMaxSpawnInLevel", weaponBoxMaxSpawnInLevel, engine::Range::AtLeast(0));
    v("chanceToSpawnWeaponBox", chanceToSpawnWeaponBox, engine::Range{0, 1});
    v("ground", ground);
    v("emptySectionPos", emptySectionPos);
    v("waterTemplate", waterTemplate);
    v("endGameDef", endGameDef);
    v("stars", stars, engine::Range{0, 1});
    v("tutoAbTest", tutoAbTest);
    v("levels", levels, engine::Length::AtLeast(1));
    v("levelsABTests", levelsABTests);
    v("numberOfNormalLevelsForBoss", numberOfNormalLevelsForBoss, engine::Range::AtLeast(0));
    v("bossLevels", bossLevels);
    v.Check(numberOfNormalLevelsForBoss == 0 || !bossLevels.empty(), "bossLevels",
            "expected at least 1 entry while numberOfNormalLevelsForBoss is above 0");
    v("bossLevelsABTests", bossLevelsABTests);
    v("initialSection", initialSection);
    v("finalSection", finalSection);
    v("sections", sections);
    v("bossSections", bossSections);
}

}  // namespace Tolvane
