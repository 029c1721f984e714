/*
 * Converts between roster members and their names through one table indexed by enum value, so
 * Alien = 32 sits at index 32. A new member needs its enum value, its name at that index and a
 * larger kCharacterCount together; a name left out would still compile and leave a null entry.
 */
#include "foundation/roster/characters.h"

#include <array>

namespace shamble {

namespace {

// Index i holds the name of the member whose value is i. Frozen: these are save keys.
constexpr std::array<const char*, kCharacterCount> kNames = {
    "Civilian",
    "Grandma",
    "Grandpa",
    "Cop",
    "Swat",
    "Navy",
    "Soldier",
    "Bodybuilder",
    "Detectorist",
    "Shaun",
    "SurferMale",
    "SurferFemale",
    "Yoga",
    "Fisherman",
    "Reporter",
    "CameraMale",
    "Dino",
    "Shark",
    "SunbatherMale",
    "SunbatherFemale",
    "Pirate",
    "LifeguardMale",
    "LifeguardFemale",
    "NudistMale",
    "Mermaid",
    "Merman",
    "Diver",
    "JoggerMale",
    "JoggerFemale",
    "SnorkelMale",
    "SnorkelFemale",
    "KiteSurfer",
    "Alien",
    "Caveman",
    "Viking",
    "TouristMale",
    "TouristFemale",
    "VolleyballMale",
    "VolleyballFemale",
    "IceCreamVendor",
    "HotDogVendor",
    "Sailor",
    "Bodyboarder",
    "Paddleboarder",
    "Beachcomber",
    "Lobster",
    "Clown",
    "Juggler",
    "FortuneTeller",
    "Magician",
    "Hula",
    "NudistFemale",
};

}  // namespace

const char* CharacterName(Characters c) {
  const int v = static_cast<int>(c);
  // The range check comes before the index, so a value cast from a bad integer gives "" instead of
  // a read past the table.
  return IsValidCharacter(v) ? kNames[v] : "";
}

std::optional<Characters> ParseCharacter(std::string_view name) {
  for (int i = 0; i < kCharacterCount; ++i)
    if (name == kNames[i]) return static_cast<Characters>(i);
  return std::nullopt;
}

}  // namespace shamble
