/*
 * Gives the feature flags' string ids names known at compile time, and lists them again in one
 * array for code that walks the whole set. The views point at string literals, so they stay valid
 * for the whole run.
 */
#pragma once
// Ids of the game's feature flags, passed to ABFeaturesController::IsFeatureActive. What each flag
// switches is documented where it is read.
#include <array>
#include <string_view>

namespace Tolvane {

// A new id goes in both the constants and `All`, with the array size raised. A size of 15 with 14
// entries still builds and leaves an empty last id; 15 entries with a size of 14 do not build.
struct ABFeatures {
    static constexpr std::string_view FEAT_AUTO_CATCH_PICKUPS_INSTANT = "Pickups_Auto_Catch_Instant";
    static constexpr std::string_view FEAT_AUTO_CATCH_PICKUPS_DELAY = "Pickups_Auto_Catch_Delay";
    static constexpr std::string_view FEAT_AUTO_CATCH_PICKUPS_DISTANCE = "Pickups_Auto_Catch_Distance";
    static constexpr std::string_view FEAT_CYCLE_DAY_NIGHT = "Cycle_Day_Night";
    static constexpr std::string_view FEAT_WEAPONS = "Weapons";
    static constexpr std::string_view FEAT_WEAPONS_REFILL_RV = "Weapons_Refill_RV";
    // When off, BuffsController lists no unlocked buffs, though their saved entries keep their
    // state.
    static constexpr std::string_view FEAT_BUFFS = "Buffs";
    static constexpr std::string_view FEAT_SELECT_CHARACTER_AT_LAUNCH = "Select_Character_At_Launch";
    static constexpr std::string_view FEAT_END_GAME = "End_Game";
    static constexpr std::string_view FEAT_TUTORIAL = "Tutorial";
    static constexpr std::string_view FEAT_WEAPON_INDICATOR = "Weapon_Indicator";
    static constexpr std::string_view FEAT_MORE_ADS = "More_Ads";
    static constexpr std::string_view FEAT_DIFFERENT_DIFFICULTY = "Different_Difficulty";
    static constexpr std::string_view FEAT_ALL_WEAPONS_CHOICE_IN_GAME = "All_Weapons_Choice_In_Game";

    /// Every id above, in this order.
    static constexpr std::array<std::string_view, 14> All = {
        FEAT_AUTO_CATCH_PICKUPS_INSTANT,
        FEAT_AUTO_CATCH_PICKUPS_DELAY,
        FEAT_AUTO_CATCH_PICKUPS_DISTANCE,
        FEAT_CYCLE_DAY_NIGHT,
        FEAT_WEAPONS,
        FEAT_WEAPONS_REFILL_RV,
        FEAT_BUFFS,
        FEAT_SELECT_CHARACTER_AT_LAUNCH,
        FEAT_END_GAME,
        FEAT_TUTORIAL,
        FEAT_WEAPON_INDICATOR,
        FEAT_MORE_ADS,
        FEAT_DIFFERENT_DIFFICULTY,
        FEAT_ALL_WEAPONS_CHOICE_IN_GAME,
    };
};

}  // namespace Tolvane
