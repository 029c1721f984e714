/*
 * Maps the ability and ad zone enumerations to their names and back. Each table is indexed by enum
 * value, and both parsers share ParseIn, so a name's position alone decides which member it stands
 * for.
 */
#include "foundation/roster/shared_types.h"

#include <array>

namespace shamble {

namespace {

// A new member needs its name at the matching position and a raised count; a count raised alone
// leaves a null entry that ParseIn would compare against.
constexpr std::array<const char*, kSpecialZombieTypeCount> kSpecialNames = {
    "Melee",  "Ranged",      "CoinSpawner", "Grabber", "Boomboxer",
    "Magnet", "PartyAnimal", "LimboDancer", "Fast",    "Slow",
};

// Frozen: these are save keys.
constexpr std::array<const char*, kAdZoneCount> kAdZoneNames = {
    "PREMIUM",        "PREMIUM_RESULTS", "GRIND",        "SAVE_ME",
    "COIN_MINER_1",   "COIN_MINER_2",    "COIN_MINER_3", "COIN_MINER_TIMER_DECREASE",
    "GIVEAWAY_COINS", "GIVEAWAY_BRAINS", "SKIP_UPGRADE",
};

template <class E, std::size_t N>
std::optional<E> ParseIn(const std::array<const char*, N>& names, std::string_view name) {
  // Exact, case-sensitive match: "Grabber" is found at index 3 and becomes that enum value, while
  // "grabber" gives nothing.
  for (std::size_t i = 0; i < N; ++i)
    if (name == names[i]) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

const char* SpecialZombieTypeName(SpecialZombieTypes t) {
  const int v = static_cast<int>(t);
  return v >= 0 && v < kSpecialZombieTypeCount ? kSpecialNames[v] : "";
}

std::optional<SpecialZombieTypes> ParseSpecialZombieType(std::string_view name) {
  return ParseIn<SpecialZombieTypes>(kSpecialNames, name);
}

const char* AdZoneName(AdZones zone) {
  const int v = static_cast<int>(zone);
  return v >= 0 && v < kAdZoneCount ? kAdZoneNames[v] : "";
}

std::optional<AdZones> ParseAdZone(std::string_view name) {
  return ParseIn<AdZones>(kAdZoneNames, name);
}

}  // namespace shamble
