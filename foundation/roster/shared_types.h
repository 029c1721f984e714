// Small enumerations shared across the game: character status and levels, pickups, zombie abilities,
// grid cells, ad zones, purchase rewards, notification kinds and human kinds.
#pragma once
#include <optional>
#include <string_view>

namespace shamble {

// Store status of a character, field STORE_STATUS of its saved list.
enum class ZombieStatus : int { NOT_REVEALED = 0, NOT_PURCHASED = 1, AVAILABLE = 2 };

// Upgrade level of an owned character, field UPGRADE_LEVEL of its saved list.
enum class ZombieUpgradeLevel : int { NOT_AVAILABLE = 0, LEVEL_1 = 1, LEVEL_2 = 2, LEVEL_3 = 3, LEVEL_4 = 4 };

// Index into a character's saved int list: store status, upgrade level, then eight mission slots.
enum class CharacterSaveList : int {
  STORE_STATUS = 0,
  UPGRADE_LEVEL = 1,
  MISSION_1 = 2,
  MISSION_2 = 3,
  MISSION_3 = 4,
  MISSION_4 = 5,
  MISSION_5 = 6,
  MISSION_6 = 7,
  MISSION_7 = 8,
  MISSION_8 = 9,
};
constexpr int kCharacterSaveListLength = 10;

enum class PickupType : int { None = -1, Coin = 0, Magnet = 1, Shield = 2, Boombox = 3 };

// Abilities a character can give its zombies.
enum class SpecialZombieTypes : int {
  Melee = 0,
  Ranged = 1,
  CoinSpawner = 2,
  Grabber = 3,
  Boomboxer = 4,
  Magnet = 5,
  PartyAnimal = 6,
  LimboDancer = 7,
  Fast = 8,
  Slow = 9,
};
constexpr int kSpecialZombieTypeCount = 10;
const char* SpecialZombieTypeName(SpecialZombieTypes t);
std::optional<SpecialZombieTypes> ParseSpecialZombieType(std::string_view name);

// Rewarded-video zones; the names are save keys.
enum class AdZones : int {
  PREMIUM = 0,
  PREMIUM_RESULTS = 1,
  GRIND = 2,
  SAVE_ME = 3,
  COIN_MINER_1 = 4,
  COIN_MINER_2 = 5,
  COIN_MINER_3 = 6,
  COIN_MINER_TIMER_DECREASE = 7,
  GIVEAWAY_COINS = 8,
  GIVEAWAY_BRAINS = 9,
  SKIP_UPGRADE = 10,
};
constexpr int kAdZoneCount = 11;
// The zone's name ("SAVE_ME"); "" for a value outside the enumeration.
const char* AdZoneName(AdZones zone);
std::optional<AdZones> ParseAdZone(std::string_view name);

// Reward kinds of a purchasable item.
enum class PurchaseTypes : int {
  COINS = 0,
  LUCKY_BOX = 1,
  COIN_DOUBLER = 2,
  AD_REMOVE = 3,
  ZOMBIE = 4,
  BRAINS = 5
};

enum class GameNotificationType : int { NONE = 0, CHALLENGE = 1, CHARACTER_UPDATE = 2, TREASURE_HUNT = 3 };

// Contents of a cell of the beach's grid.
enum class TileTypes : int { Empty = 0, Obstacle = 1, Human = 2, Zombie = 3, Pickup = 4 };

enum class HumanType : int { Normal = 0, Armed = 1 };

enum class ArmedHumanType : int { Cop = 0, Swat = 1, Navy = 2, Soldier = 3 };

}  // namespace shamble
