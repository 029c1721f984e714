// The daily login's prize table (assets/daily_login.json): one coin prize per day of the seven-day
// table, in day order. A table that is not exactly seven prizes of 0 coins or more is refused whole
// (logged), and the game then offers no daily login.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "progression/economy/rewards_parser.h"

namespace shamble {

struct DailyLoginPrize {
  Rewards prize = Rewards::COINS;
  int amount = 0;
  std::string icon;
  std::string textID;
};

class DailyLoginDataObject {
 public:
  static constexpr int kDays = 7;
  std::vector<DailyLoginPrize> dailyLoginPrizes;
  // False when the table was refused.
  bool valid = false;

  static DailyLoginDataObject FromJson(const nlohmann::ordered_json& j, std::string_view source);
  // The shipped table ("daily_login"); a refused or missing one comes back invalid.
  static const DailyLoginDataObject* Load();
};

void from_json(const nlohmann::ordered_json& j, DailyLoginDataObject& d);

}  // namespace shamble
