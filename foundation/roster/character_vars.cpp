#include "foundation/roster/character_vars.h"

#include <algorithm>

namespace shamble {

bool CharacterVars::HasAttribute(SpecialZombieTypes t) const {
  return std::find(specialAttributes.begin(), specialAttributes.end(), t) != specialAttributes.end();
}

int CharacterVars::PartyPointsForLevel(int upgradeLevel) const {
  int sum = 0;
  const int last = std::min(upgradeLevel, static_cast<int>(partyPointsBonus.size()));
  for (int i = 0; i < last; ++i) sum += partyPointsBonus[i];
  return sum;
}

}  // namespace shamble
