// The character roster enumeration: every kind of human or zombie on the beach. The member names are
// save keys and parts of localization keys, so they never change once shipped.
#pragma once
#include <optional>
#include <string_view>

namespace shamble {

enum class Characters : int {
  Civilian = 0,
  Grandma = 1,
  Grandpa = 2,
  Cop = 3,
  Swat = 4,
  Navy = 5,
  Soldier = 6,
  Bodybuilder = 7,
  Detectorist = 8,
  Shaun = 9,
  SurferMale = 10,
  SurferFemale = 11,
  Yoga = 12,
  Fisherman = 13,
  Reporter = 14,
  CameraMale = 15,
  Dino = 16,
  Shark = 17,
  SunbatherMale = 18,
  SunbatherFemale = 19,
  Pirate = 20,
  LifeguardMale = 21,
  LifeguardFemale = 22,
  NudistMale = 23,
  Mermaid = 24,
  Merman = 25,
  Diver = 26,
  JoggerMale = 27,
  JoggerFemale = 28,
  SnorkelMale = 29,
  SnorkelFemale = 30,
  KiteSurfer = 31,
  Alien = 32,
  Caveman = 33,
  Viking = 34,
  TouristMale = 35,
  TouristFemale = 36,
  VolleyballMale = 37,
  VolleyballFemale = 38,
  IceCreamVendor = 39,
  HotDogVendor = 40,
  Sailor = 41,
  Bodyboarder = 42,
  Paddleboarder = 43,
  Beachcomber = 44,
  Lobster = 45,
  Clown = 46,
  Juggler = 47,
  FortuneTeller = 48,
  Magician = 49,
  Hula = 50,
  NudistFemale = 51,
};

constexpr int kCharacterCount = 52;

// True for 0 .. kCharacterCount - 1.
constexpr bool IsValidCharacter(int value) {
  return value >= 0 && value < kCharacterCount;
}

// The member's name ("Alien"); "" for a value outside the roster.
const char* CharacterName(Characters c);

// The member whose name equals `name` exactly (case-sensitive), or nothing.
std::optional<Characters> ParseCharacter(std::string_view name);

}  // namespace shamble
