// The challenges' identifiers. Their member names form the save keys and are the names the run's code
// reports progress under ("CONGA_LINE", "INFECT_COPS").
#pragma once
#include <string_view>

namespace shamble {

enum class Challenges : int {
  COLLECT_COINS = 0,
  COLLECT_COINS_IN_RUN = 1,
  CONGA_LINE = 2,
  INFECT_HUMANS = 3,
  SCORE_SINGLE_RUN = 4,
  RAISE_PARTY_COUNTER = 5,
  INFECT_HUMANS_IN_RUN = 6,
  PICKUP_MAGNETS = 7,
  PICKUP_SHIELDS = 8,
  PICKUP_BOOMBOX = 9,
  LIMBO_ANYTHING = 10,
  LIMBO_VOLLEYBALL = 11,
  LIMBO_LIFEGUARD_CHAIRS = 12,
  LIMBO_LIMBOBARS = 13,
  SURVIVE_TIME_IN_SINGLE_RUN = 15,
  INFECT_COPS = 16,
  INFECT_PIRATES = 17,
  INFECT_LIFEGUARDS = 18,
  INFECT_DETECTORISTS = 19,
  INFECT_BODYBUILDERS = 20,
  INFECT_JOGGERS = 21,
  INFECT_REPORTERS = 22,
  INFECT_CAMERAMEN = 23,
  INFECT_TOURISTS = 24,
  INFECT_CLOWNS = 25,
  INFECT_SNORKLERS = 26,
  INFECT_SUNBATHERS = 27,
  INFECT_GRANDPARENTS = 28,
  INFECT_HULA_DANCERS = 29,
  INFECT_MERMAIDS = 30,
  INFECT_LEFT_SHARKS = 31,
  INFECT_DEEPSEA_DIVERS = 32,
  INFECT_TREXES = 33,
  INFECT_NUDIST = 34,
  INFECT_SURFERS = 35,
  CONGALINE_COPS = 36,
  CONGALINE_BODYBUILDERS = 37,
  CONGALINE_LIFEGUARDS = 38,
  CONGALINE_SUNBATHERS = 39,
  CONGALINE_GRANDPARENTS = 41,
  CONGALINE_CLOWNS = 42,
  CONGALINE_REPORTERS = 43,
  CONGALINE_SURFERS = 44,
  WALK_ON_BOARDWALK_SECONDS = 45,
  WALK_IN_WATER_SECONDS = 46,
};

inline constexpr int kChallengeCount = 45;
// One past the largest value.
inline constexpr int kChallengeValueEnd = 47;

// The member name ("CONGA_LINE"); nullptr for a value that names no member.
const char* ChallengeName(Challenges id);
// The member of that name; false when none has it.
bool ChallengeFromName(std::string_view name, Challenges& out);
// Every member in value order.
const Challenges* AllChallenges();

}  // namespace shamble
