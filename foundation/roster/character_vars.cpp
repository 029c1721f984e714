#include "foundation/roster/character_vars.h"

#include <algorithm>
#include <limits>

namespace shamble {

bool CharacterVars::HasAttribute(SpecialZombieTypes t) const {
  return std::find(specialAttributes.begin(), specialAttributes.end(), t) != specialAttributes.end();
}

int CharacterVars::PartyPointsForLevel(int upgradeLevel) const {
  // Summed wide and held within the int range, so bonuses authored near its ends cannot wrap.
  long long sum = 0;
  const int last = std::min(upgradeLevel, static_cast<int>(partyPointsBonus.size()));
  for (int i = 0; i < last; ++i)
    sum = std::clamp(sum + partyPointsBonus[i], static_cast<long long>(std::numeric_limits<int>::min()),
                     static_cast<long long>(std::numeric_limits<int>::max()));
  return static_cast<int>(sum);
}

}  // namespace shamble
