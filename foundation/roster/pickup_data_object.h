// The pickups' authored record: spawn cooldowns, the odds of each power-up kind, the shield's score
// multiplier, and one tier table per upgradable power-up, indexed by the player's saved tier.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/roster/shared_types.h"

namespace shamble {

struct MagnetPickup {
  float Timer = 0;     // seconds the magnet lasts
  float Radius = 0;    // coins within this distance are pulled in
  float FlySpeed = 0;  // speed of a pulled coin
  int cost = 10;       // price of the upgrade that reaches this tier
};

struct ShieldPickup {
  float Timer = 0;  // seconds the shield lasts
  int costForOne = 1000;
  int costForTen = 9000;
};

struct BoomboxPickup {
  float Timer = 0;   // seconds the boombox plays
  float Radius = 0;  // humans within this distance dance
  int cost = 10;
};

class PickupDataObject {
 public:
  // Save keys of the player's tiers.
  static constexpr const char* kMagnetTierKey = "MagnetPowerupTier";
  static constexpr const char* kShieldTierKey = "ShieldPowerupTier";
  static constexpr const char* kBoomboxTierKey = "BoomboxPowerupTier";

  float coinSpawnCooldown = 0;
  float powerupSpawnCooldown = 0;
  float magnetSpawnProbability = 0;  // percent
  float shieldSpawnProbability = 0;  // authored; unused
  float shieldScoreMultiplier = 2;
  float brainSpawnProbability = 0;  // percent
  float sandCastlesSpawnCooldown = 0;
  std::vector<MagnetPickup> magnetTiers;
  std::vector<ShieldPickup> shieldTiers;
  std::vector<BoomboxPickup> boomboxTiers;

  float CoinSpawnCooldown() const { return coinSpawnCooldown; }
  float PowerupSpawnCooldown() const { return powerupSpawnCooldown; }
  float MagnetSpawnProbability() const { return magnetSpawnProbability; }
  float ShieldSpawnProbability() const { return shieldSpawnProbability; }
  float ShieldScoreMultiplier() const { return shieldScoreMultiplier; }
  float BrainSpawnProbability() const { return brainSpawnProbability; }
  float SandCastlesSpawnCooldown() const { return sandCastlesSpawnCooldown; }
  const std::vector<MagnetPickup>& MagnetTiers() const { return magnetTiers; }
  const std::vector<ShieldPickup>& ShieldTiers() const { return shieldTiers; }
  const std::vector<BoomboxPickup>& BoomboxTiers() const { return boomboxTiers; }

  // The entry of a saved tier. A saved tier outside the table (an edited save) is clamped into it
  // with a warning; an empty table gives a default record with an error.
  const MagnetPickup& MagnetTier(int savedTier) const;
  const ShieldPickup& ShieldTier(int savedTier) const;
  const BoomboxPickup& BoomboxTier(int savedTier) const;
  // The saved tier as an index into a table of `count` entries (0 for an empty table).
  static int ClampTier(int savedTier, std::size_t count, std::string_view key);

  // The kind of a power-up spawn for a roll r in [0, 100]: Shield (a brain) when r <= the brain odds,
  // but None while brains are not allowed yet; Magnet up to brain + magnet odds; else Boombox.
  PickupType RollPowerupKind(float r, bool brainsAllowed) const;

  // An upgrade is offered while a next entry exists.
  static bool HasUpgrade(int savedTier, std::size_t count) {
    return savedTier >= 0 && static_cast<std::size_t>(savedTier) + 1 < count;
  }

  // Reads the authored record (see assets/pickups.json). Never throws: a wrong field keeps its default
  // with an error naming the record and the field.
  static PickupDataObject FromJson(const nlohmann::ordered_json& j, std::string_view source = "pickups");
  // The shipped record "pickups" (shared by identity); a missing or unreadable file gives the
  // defaults, with an error logged.
  static PickupDataObject* Load();
};

void from_json(const nlohmann::ordered_json& j, PickupDataObject& out);

}  // namespace shamble
