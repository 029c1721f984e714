// The tuning record shared by every zombie line: speeds, the length cap, the limbo dance, the death
// presentation's timings, a zombie's default party points and the special abilities' values.
#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace shamble {

class ZombieDataObject {
 public:
  // The fastest authored speed either way, in cells per second: one cell per physics step (0.02 s). A
  // faster line or magnet would skip cells; a speed past it refuses the record.
  static constexpr float kMostSpeed = 50.0f;
  int maxCongaLineSize = 1;
  float lineDeathPresentationTime = 0;
  float lineDeathWaitAfterPresentation = 0;
  float lineDeathCameraZoomDelay = 0;
  float lineDeathTombstoneDelay = 0;
  int limboMultiplierStartingValue = 1;
  int limboMultiplierIncrease = 1;
  float zotwSpawnChance = 0;
  float magnetRadius = 0;
  float magnetFlySpeed = 0;
  int limboDancerDuration = 0;
  float coinSpawnCooldown = 0;
  float grabCooldown = 0.5f;
  float grabRange = 0.75f;
  float boomboxerRadius = 0;
  float boomboxerSingTime = 0;
  float boomboxerCooldown = 0;
  float meleeAttackCooldown = 0;
  float meleeRange = 0;
  float meleeStunTime = 0;

  float InitialSpeed() const { return initialSpeed; }
  float MaxSpeed() const { return maxSpeed; }
  int PartyPointsWhenLocked() const { return partyPointsWhenLocked; }
  int MaxCongaLineSize() const { return maxCongaLineSize; }
  float LineDeathPresentationTime() const { return lineDeathPresentationTime; }
  float LineDeathWaitAfterPresentation() const { return lineDeathWaitAfterPresentation; }
  float LineDeathCameraZoomDelay() const { return lineDeathCameraZoomDelay; }
  float LineDeathTombstoneDelay() const { return lineDeathTombstoneDelay; }
  float LimboReactionTime() const { return limboReactionTime; }
  int LimboDuration() const { return limboDuration; }
  float LimboCooldown() const { return limboCooldown; }
  float LimboMultiplierMaxTimer() const { return limboMultiplierMaxTimer; }
  int MaxLimboMultiplier() const { return maxLimboMultiplier; }
  int LimboMultiplierStartingValue() const { return limboMultiplierStartingValue; }
  int LimboMultiplierIncrease() const { return limboMultiplierIncrease; }
  float ZOTWSpawnChance() const { return zotwSpawnChance; }

  // Reads the authored record (see assets/zombie_data.json). Never throws: a wrong field keeps its
  // default with an error naming the record and the field; values that break the line's limits
  // (speed, cap against the trail's reach, death timings) are logged as warnings. `source` names the
  // file in log lines.
  static ZombieDataObject FromJson(const nlohmann::ordered_json& j, std::string_view source = "zombie_data");
  // The shipped record "zombie_data" (shared by identity); a missing or unreadable file gives the
  // defaults, with an error logged.
  static ZombieDataObject* Load();
  // Warnings for authored values the line cannot work with; returns how many it found. The slowest
  // line speed is the slowest head's starting speed (the roster's overrides included).
  int CheckLimits(float slowestLineSpeed, std::string_view source) const;

 private:
  float initialSpeed = 0;
  float maxSpeed = 0;
  int partyPointsWhenLocked = 0;
  float limboReactionTime = 0;
  int limboDuration = 0;
  float limboCooldown = 0;
  float limboMultiplierMaxTimer = 0;
  int maxLimboMultiplier = 1;
};

void from_json(const nlohmann::ordered_json& j, ZombieDataObject& out);

}  // namespace shamble
