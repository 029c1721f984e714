/*
 * Maps statistics to their names and back through two constant tables, one per enumeration. The
 * four public functions are thin wrappers over two templates that scan a table from the start, one
 * by value and one by name. Generic missions use both directions: they take a statistic's name,
 * add a suffix and parse the result.
 */
#include "progression/missions/stat_ids.h"

#include <array>
#include <utility>

namespace shamble {

namespace {

// Builds the value and its text from the same token, so the two cannot drift apart.
#define SHAMBLE_INT_STAT(name)            \
  std::pair<IntStats, std::string_view> { \
    IntStats::name, #name                 \
  }
// The array size is deduced, so a new enumerator needs only its own line here. Without one it has
// no name and cannot be parsed. The enumeration's values have a gap (31 is followed by 33), so
// entries are searched by value and not indexed.
constexpr std::array kIntStats = {
    SHAMBLE_INT_STAT(STAT_NONE),
    SHAMBLE_INT_STAT(STAT_INFECT_HUMANS),
    SHAMBLE_INT_STAT(STAT_INFECT_HUMANS_PER_GAME),
    SHAMBLE_INT_STAT(STAT_INFECT_HUMANS_PER_WAVE),
    SHAMBLE_INT_STAT(STAT_SURVIVED_WAVES),
    SHAMBLE_INT_STAT(STAT_SURVIVED_WAVES_PER_GAME),
    SHAMBLE_INT_STAT(STAT_SURVIVED_WAVES_WITHOUT_INFECTING),
    SHAMBLE_INT_STAT(STAT_POINTS_SCORED),
    SHAMBLE_INT_STAT(STAT_POINTS_SCORED_PER_GAME),
    SHAMBLE_INT_STAT(STAT_RAISE_PARTY_COUNTER),
    SHAMBLE_INT_STAT(STAT_RAISE_PARTY_COUNTER_PER_GAME),
    SHAMBLE_INT_STAT(STAT_SCORE_POINTS_WITH_LIMBO),
    SHAMBLE_INT_STAT(STAT_SCORE_POINTS_WITH_SINGLE_LIMBO_PER_GAME),
    SHAMBLE_INT_STAT(STAT_COLLECT_COINS),
    SHAMBLE_INT_STAT(STAT_COLLECT_COINS_PER_GAME),
    SHAMBLE_INT_STAT(STAT_COLLECT_COINS_PER_WAVE),
    SHAMBLE_INT_STAT(STAT_COLLECT_COINS_WHILE_LIMBO),
    SHAMBLE_INT_STAT(STAT_SMASH_SANDCASTLE),
    SHAMBLE_INT_STAT(STAT_CONGALINE_HUMANS),
    SHAMBLE_INT_STAT(STAT_CONGALINE_HUMANS_PER_GAME),
    SHAMBLE_INT_STAT(STAT_STUN_HUMANS),
    SHAMBLE_INT_STAT(STAT_STUN_HUMANS_PER_GAME),
    SHAMBLE_INT_STAT(STAT_STUN_NAVY_SEAL),
    SHAMBLE_INT_STAT(STAT_STUN_SHARKS),
    SHAMBLE_INT_STAT(STAT_GRAB_HUMANS),
    SHAMBLE_INT_STAT(STAT_GRAB_HUMANS_PER_GAME),
    SHAMBLE_INT_STAT(STAT_HUMANS_DANCE),
    SHAMBLE_INT_STAT(STAT_HUMANS_DANCE_PER_GAME),
    SHAMBLE_INT_STAT(STAT_SHOOT_RANGED_ATTACKERS),
    SHAMBLE_INT_STAT(STAT_SHOOT_SWAT),
    SHAMBLE_INT_STAT(STAT_SHOOT_SOLDIERS),
    SHAMBLE_INT_STAT(STAT_SHOOT_COPS),
    SHAMBLE_INT_STAT(STAT_DESTROY_HUMANS),
    SHAMBLE_INT_STAT(STAT_DODGE_BULLETS_WITH_LIMBO),
    SHAMBLE_INT_STAT(STAT_GENERATE_COINS),
    SHAMBLE_INT_STAT(STAT_GENERATE_COINS_PER_GAME),
    SHAMBLE_INT_STAT(STAT_NEAR_MISSES_AIRSTRIKE),
    SHAMBLE_INT_STAT(STAT_USE_REVIVE),
    SHAMBLE_INT_STAT(STAT_WALK_ON_WATER),
    SHAMBLE_INT_STAT(STAT_LIMBO),
    SHAMBLE_INT_STAT(STAT_LIMBO_PER_GAME),
    SHAMBLE_INT_STAT(STAT_USE_PARTY_FAVOUR),
    SHAMBLE_INT_STAT(STAT_USE_PARTY_FAVOUR_PER_GAME),
    SHAMBLE_INT_STAT(STAT_INVINCIBLE_FOR_TIME),
    SHAMBLE_INT_STAT(STAT_GREAT_PARTY_RESULT_COUNT),
};
#undef SHAMBLE_INT_STAT

// Here the size is written out and the names are typed by hand; a new statistic means changing
// both the 3 and the list.
constexpr std::array<std::pair<FloatStats, std::string_view>, 3> kFloatStats = {{
    {FloatStats::STAT_NONE, "STAT_NONE"},
    {FloatStats::STAT_STAY_INVINCIBLE, "STAT_STAY_INVINCIBLE"},
    {FloatStats::STAT_STAY_INVINCIBLE_PER_GAME, "STAT_STAY_INVINCIBLE_PER_GAME"},
}};

// Returning data() as a C string works because the views cover whole string literals, which end in
// a null. A view of part of a string would break this.
template <class E, class Table>
const char* NameIn(const Table& table, E value) {
  for (const auto& [e, name] : table)
    if (e == value) return name.data();
  // An empty string rather than null lets callers build a std::string from the result without a
  // check.
  return "";
}

// E appears only in the return type, so callers must name it. The match is exact and
// case-sensitive.
template <class E, class Table>
std::optional<E> ParseIn(const Table& table, std::string_view name) {
  for (const auto& [e, n] : table)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace

const char* IntStatName(IntStats s) {
  return NameIn(kIntStats, s);
}
const char* FloatStatName(FloatStats s) {
  return NameIn(kFloatStats, s);
}
// "STAT_NONE" is a valid name and yields STAT_NONE; only an unknown name yields an empty optional.
std::optional<IntStats> ParseIntStat(std::string_view name) {
  return ParseIn<IntStats>(kIntStats, name);
}
std::optional<FloatStats> ParseFloatStat(std::string_view name) {
  return ParseIn<FloatStats>(kFloatStats, name);
}

}  // namespace shamble
