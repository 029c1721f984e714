// The score record: what each way of scoring earns before the line's multiplier, the sand castle's
// coin draw, and the map's easy-layout thresholds (read by the map layout). Authored in
// assets/score.json.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "field/ports.h"

namespace shamble {

class ScoreDataObject {
 public:
  // The map layout's part (randomizeAfterThis and the three easy-layout thresholds).
  ScoreLayoutInfo layout;
  int smashSandcastle = 0;
  int eatHuman = 0;
  int pickPowerup = 0;
  int limboPoints = 0;
  // Percent (0 to 100) chance that a smashed castle pays.
  float sandcastleCoinChance = 0;
  int sandcastleCoinWorth = 0;
  // False for a record that was missing or malformed: its points and coins are 0, and the map
  // keeps its own layout thresholds.
  bool valid = false;

  const std::string& randomizeAfterThis() const { return layout.randomizeAfterThis; }
  int MinAmountEasyMatches() const { return layout.MinAmountEasyMatches; }
  int MaxAmountEasyMatches() const { return layout.MaxAmountEasyMatches; }
  int EasyModeHighScoreThreshold() const { return layout.EasyModeHighScoreThreshold; }

  // The record from its JSON; any wrong field makes the whole record the zero one (logged).
  static ScoreDataObject FromJson(const nlohmann::ordered_json& j, std::string_view source);
  // The authored record "score" (loaded once); the zero record, logged, when it is missing.
  static const ScoreDataObject* Load();
};

void from_json(const nlohmann::ordered_json& j, ScoreDataObject& d);

}  // namespace shamble
