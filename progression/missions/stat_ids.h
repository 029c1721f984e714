// The statistics that character missions track, and their names: a mission record names its
// statistic, and the "_PER_GAME" / "_PER_WAVE" forms are found by name.
#pragma once
#include <optional>
#include <string_view>

namespace shamble {

enum class IntStats : int {
  STAT_NONE = 0,
  STAT_INFECT_HUMANS = 1,
  STAT_INFECT_HUMANS_PER_GAME = 2,
  STAT_INFECT_HUMANS_PER_WAVE = 3,
  STAT_SURVIVED_WAVES = 4,
  STAT_SURVIVED_WAVES_PER_GAME = 5,
  STAT_SURVIVED_WAVES_WITHOUT_INFECTING = 6,
  STAT_POINTS_SCORED = 7,
  STAT_POINTS_SCORED_PER_GAME = 8,
  STAT_RAISE_PARTY_COUNTER = 9,
  STAT_RAISE_PARTY_COUNTER_PER_GAME = 10,
  STAT_SCORE_POINTS_WITH_LIMBO = 11,
  STAT_SCORE_POINTS_WITH_SINGLE_LIMBO_PER_GAME = 12,
  STAT_COLLECT_COINS = 13,
  STAT_COLLECT_COINS_PER_GAME = 14,
  STAT_COLLECT_COINS_PER_WAVE = 15,
  STAT_COLLECT_COINS_WHILE_LIMBO = 16,
  STAT_SMASH_SANDCASTLE = 17,
  STAT_CONGALINE_HUMANS = 18,
  STAT_CONGALINE_HUMANS_PER_GAME = 19,
  STAT_STUN_HUMANS = 20,
  STAT_STUN_HUMANS_PER_GAME = 21,
  STAT_STUN_NAVY_SEAL = 22,
  STAT_STUN_SHARKS = 23,
  STAT_GRAB_HUMANS = 24,
  STAT_GRAB_HUMANS_PER_GAME = 25,
  STAT_HUMANS_DANCE = 26,
  STAT_HUMANS_DANCE_PER_GAME = 27,
  STAT_SHOOT_RANGED_ATTACKERS = 28,
  STAT_SHOOT_SWAT = 29,
  STAT_SHOOT_SOLDIERS = 30,
  STAT_SHOOT_COPS = 31,
  STAT_DESTROY_HUMANS = 33,
  STAT_DODGE_BULLETS_WITH_LIMBO = 34,
  STAT_GENERATE_COINS = 35,
  STAT_GENERATE_COINS_PER_GAME = 36,
  STAT_NEAR_MISSES_AIRSTRIKE = 37,
  STAT_USE_REVIVE = 38,
  STAT_WALK_ON_WATER = 39,
  STAT_LIMBO = 40,
  STAT_LIMBO_PER_GAME = 41,
  STAT_USE_PARTY_FAVOUR = 42,
  STAT_USE_PARTY_FAVOUR_PER_GAME = 43,
  STAT_INVINCIBLE_FOR_TIME = 44,
  STAT_GREAT_PARTY_RESULT_COUNT = 45,
};

enum class FloatStats : int {
  STAT_NONE = 0,
  STAT_STAY_INVINCIBLE = 1,
  STAT_STAY_INVINCIBLE_PER_GAME = 2,
};

// The member's name ("STAT_INFECT_HUMANS"); "" for a value outside the enumeration.
const char* IntStatName(IntStats s);
const char* FloatStatName(FloatStats s);
// The member whose name equals `name` exactly, or nothing. Allocation-free (a statistic event names
// its statistic).
std::optional<IntStats> ParseIntStat(std::string_view name);
std::optional<FloatStats> ParseFloatStat(std::string_view name);

}  // namespace shamble
