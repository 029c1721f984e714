// The player's first launch of the game, as one fresh `shamble --headless --play --seed N --input FEED`
// process on an empty data folder (a GameLaunches fixture: its loopback time server and the phone's
// clock at the fixture's day, the simulated services on their default scripts). The feed plays:
//   1. the first-run tutorial ("FirstMatch": the welcome, the guided swipes, the tap and its limbo, two
//      sunbathers bitten), declined at once; the results' CONTINUE, the collection's play button;
//   2. the revive tutorial ("Revive"): the line walks into the wall, the tutorial's two pages and its
//      highlighted CONTINUE (a free revive); then a steer that bites and grabs a coin, a death revived
//      by a video (WATCH VIDEO), a last death declined (NO THANKS);
//   3. on the results: SHARE (the share sheet takes the focus and gives it back: the share's reward),
//      the header's store: the chest of coins and the coin doubler, bought; CONTINUE;
//   4. on the collection: the zombie of the cycle's dialog (GO), the notification question it asks
//      (Yes); Grandma selected and bought for coins, her two missions bought: LEVEL_2; play;
//   5. a run with Grandma: a death continued for coins, a last death declined; results, collection;
//   6. a short run into the wall, declined: the fourth run of the launch ended by a decline, so the
//      collection's popup chain offers the daily login: day 1 collected.
// PlayFirstLaunch plays it and gives back what the launch must leave, derived from the authored records
// (prices, prizes, pack contents, mission costs by the game's rule) and from what the launch logged
// (each run's coins as the score keeper reports them, the zombie of the cycle drawn, the prize day):
// never a number copied from an earlier run of it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/roster/characters.h"
#include "tests/app/game_launches.h"

namespace shamble::test_support {

// One "[ScoreManager] Run over" line: a death of the player's line (a continued run logs one per death).
struct RunOver {
  int score = 0, coins = 0, added = 0, longestLine = 0;
};

// What the first launch leaves, as the rules and its own inputs give it.
struct FirstLaunch {
  Launch launch;  // its output, exit code, "State hash:" and "Meta hash:"
  int seed = 0;
  std::int64_t startUtc = 0;  // the moment the launch started (the time server's and the phone's)
  double seconds = 0;         // how long it played (virtual seconds)
  std::vector<RunOver> deaths;

  // Prices and payouts, from the authored records.
  int sharePrize = 0;             // scenes.json "shareRewardAmount"
  int packCoins = 0;              // the chest of coins' reward (purchasables.json)
  std::string packProduct;        // its store product
  std::string doublerProduct;     // the coin doubler's store product
  std::string boughtCharacter;    // bought for coins on the collection screen
  int characterPrice = 0;         // its "cost" (character_lifetimes.json)
  std::vector<int> missionCosts;  // its LEVEL_1 missions, by the game's cost rule
  int continuePrice = 0;          // the run's first paid continue
  int dailyPrize = 0;             // the daily login's prize of the day collected
  int dailyDay = 0;               // that day (1 to 7)

  // What the launch did.
  int runs = 0;          // runs played (each ended by a decline)
  int tutorialRuns = 0;  // of which during the tutorial
  int runCoins = 0;      // coins the runs added to "Coins"
  int coins = 0;         // "Coins" at the end
  int highScore = 0, highCoins = 0, highLineSize = 0;
  int videoRevives = 0, paidContinues = 0;
  std::string zombieOfTheCycle;       // drawn when the collection first showed
  std::map<std::string, int> levels;  // the owned characters and their upgrade level (ZombieUpgradeLevel)
  std::string currentZombie;          // the character of the next run
  std::vector<std::string> consumed;  // consumable products bought (and consumed)
  std::vector<std::string> owned;     // non-consumable products owned on the store account
  bool coinDoubler = false;
  int notificationsStatus = 0;  // the answer to the notification question (YES = 2)
};

inline constexpr const char* kStoreContent =
    "/UICanvas/NotchPosition/PopUpContainer/Store(Clone)/Dialog_Box/ScrollView/Content";
inline constexpr const char* kMissions =
    "/UICanvas/NotchPosition/ZombieCollection/DataPanel/WoodenBoard/UpgradeContainer";

// Swipes by the arrow keys at their moments (seconds since the feed was loaded).
struct Swipe {
  double t;
  const char* key;
};
inline void Steer(std::ostringstream& f, std::initializer_list<Swipe> swipes) {
  for (const Swipe& s : swipes)
    f << "t=" << std::fixed << std::setprecision(2) << s.t << " key " << s.key << "\n";
}

// The launch's input feed.
inline std::string FirstLaunchFeed() {
  std::ostringstream f;
  f << "# The first launch: see tests/app/first_launch.h.\n"
       // 1. The first-run tutorial: two taps through the welcome, the guided swipes and the tap, two taps
       // through the last words; the line walks into the bottom wall and the run is declined at once.
       "t=6.2662 down 540 960\nt=6.3662 up 540 960\nt=7.7662 down 540 960\nt=7.8662 up 540 960\n"
       "t=13.7662 key right\nt=16.7662 key up\nt=22.2662 key left\nt=26.7662 key down\n"
       "t=28.7662 down 540 960\nt=28.8162 up 540 960\nt=31.0662 down 540 960\nt=31.1162 up 540 960\n"
       "t=32.4662 down 540 960\nt=32.5162 up 540 960\n"
       "t=44 tap /UICanvas/NotchPosition/PostMatch/Continue_Button\n"
       "t=47 tap /UICanvas/NotchPosition/ZombieCollection/SelectButton\n"
       // 2. The revive tutorial: the death at the wall, its two pages, its highlighted CONTINUE.
       "t=58 down 540 960\nt=58.1 up 540 960\nt=60 down 540 960\nt=60.1 up 540 960\n"
       "t=62 tap /UICanvas/NotchPosition/TutorialScreen/ButtonHolder/PayToContinue_Button(Clone)\n";
  // The steer after the revive (the line stands at the bottom wall until the first swipe).
  Steer(f, {{62.6, "right"}, {63.6, "up"},   {65.5, "left"},  {67.4, "up"},   {69.3, "left"},  {71.2, "down"},
            {73.1, "left"},  {75.0, "down"}, {76.4, "right"}, {78.3, "up"},   {79.7, "left"},  {81.6, "up"},
            {83.5, "right"}, {85.4, "down"}, {87.3, "left"},  {89.2, "up"},   {91.1, "right"}, {93.0, "down"},
            {94.9, "left"},  {96.8, "up"},   {98.7, "right"}, {100.6, "down"}});
  // The death at the bottom wall (about 105 s): revived by a video; the steer on, to a coin.
  f << "t=111 tap /UICanvas/NotchPosition/GameOver/WatchAd_Button\n";
  Steer(f, {{114.5, "right"}, {115.5, "up"},    {116.9, "right"}, {118.8, "up"},    {119.4, "right"},
            {120.4, "up"},    {121.0, "right"}, {122.4, "up"},    {124.3, "right"}, {125.7, "up"},
            {127.1, "left"},  {128.5, "up"},    {129.9, "right"}, {131.3, "down"},  {132.3, "left"},
            {133.7, "up"},    {135.6, "right"}, {137.0, "down"},  {138.0, "right"}, {139.4, "up"},
            {141.3, "left"}});
  // The death at the left wall (about 154 s), declined. 3. The results: share, the store, CONTINUE.
  f << "t=158 tap /UICanvas/NotchPosition/GameOver/NoThanks_Button\n"
       "t=161 tap /UICanvas/NotchPosition/PostMatch/Share_Button\n"
       "t=168 tap /UICanvas/NotchPosition/Header/CoinsContainer/Total Coins Container/StoreButton\n"
       "t=170 tap "
    << kStoreContent
    << "/CoinsMedium/Image/cost_button\n"
       // A short drag brings the coin doubler into the list's view.
       "t=172 down 540 600\nt=172.1 move 540 615\nt=172.2 move 540 630\nt=172.8 up 540 630\n"
       "t=174 tap "
    << kStoreContent
    << "/CoinDoubler/Image/cost_button\n"
       "t=177 tap /UICanvas/NotchPosition/PopUpContainer/Store(Clone)/Dialog_Box/Close_Button\n"
       "t=179 tap /UICanvas/NotchPosition/PostMatch/Continue_Button\n"
       // 4. The collection: the zombie of the cycle, the notification question, Grandma bought and upgraded.
       "t=182 tap /UICanvas/NotchPosition/PopUpContainer/ZombieCycleDialog(Clone)/Dialog_Box/Go_Button\n"
       "t=184 tap /UICanvas/NotchPosition/PopUpContainer/NotificationDialog(Clone)/Dialog_Box/Yes_Button\n"
       "t=186 tap "
       "/UICanvas/NotchPosition/ZombieCollection/Viewport/Content/BeachCollection/Collection/Grandma\n"
       "t=188 tap /UICanvas/NotchPosition/ZombieCollection/DataPanel/WoodenBoard/CostContainer\n"
       "t=194 tap "
    << kMissions
    << "/Mission1/ProgressBar/SkipButton\n"
       "t=197 tap "
    << kMissions
    << "/Mission0/ProgressBar/SkipButton\n"
       "t=200 tap /UICanvas/NotchPosition/ZombieCollection/SelectButton\n";
  // 5. Grandma's run.
  Steer(f, {{204.0, "left"}, {205.4, "down"},  {207.3, "right"}, {209.2, "up"},    {211.1, "left"},
            {213.0, "down"}, {214.9, "left"},  {216.8, "up"},    {218.7, "left"},  {220.6, "down"},
            {222.5, "left"}, {223.9, "up"},    {224.9, "right"}, {226.8, "down"},  {228.2, "right"},
            {230.1, "up"},   {232.0, "right"}, {233.4, "up"},    {235.3, "right"}, {237.2, "down"},
            {239.1, "left"}, {241.0, "up"}});
  // The death (about 244 s), continued for coins; the steer on to the bottom wall (about 274 s).
  f << "t=248 tap /UICanvas/NotchPosition/GameOver/PayToContinue_Button\n";
  Steer(f, {{248.5, "left"},
            {249.5, "up"},
            {251.4, "left"},
            {253.3, "up"},
            {254.3, "left"},
            {256.2, "up"},
            {257.6, "left"},
            {259.5, "up"},
            {261.4, "right"},
            {263.3, "down"}});
  // Declined; 6. a run that walks into the wall, declined; the daily login on the collection.
  f << "t=278.5 tap /UICanvas/NotchPosition/GameOver/NoThanks_Button\n"
       "t=281 tap /UICanvas/NotchPosition/PostMatch/Continue_Button\n"
       "t=284 tap /UICanvas/NotchPosition/ZombieCollection/SelectButton\n"
       "t=298 tap /UICanvas/NotchPosition/GameOver/NoThanks_Button\n"
       "t=301 tap /UICanvas/NotchPosition/PostMatch/Continue_Button\n"
       "t=304 tap /UICanvas/NotchPosition/PopUpContainer/DailyLoginDialog(Clone)/Dialog_Box/Collect_Button\n";
  return f.str();
}

namespace first_launch_detail {

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// The purchasable whose store product is `product`.
inline const nlohmann::json* Purchasable(const nlohmann::json& catalogue, const std::string& id) {
  for (const auto& item : catalogue.at("Items"))
    if (item.value("ID", "") == id) return &item;
  return nullptr;
}

}  // namespace first_launch_detail

// Plays the first launch on `game`'s folder (empty before it) at the fixture's current moment.
inline FirstLaunch PlayFirstLaunch(GameLaunches& game) {
  using namespace first_launch_detail;
  FirstLaunch r;
  r.seed = 3;
  r.seconds = 310;
  r.startUtc = game.now();
  r.launch = game.Play(r.seed, game.Feed("first_launch.txt", FirstLaunchFeed()), r.seconds);

  // What the launch logged.
  static const std::regex over(
      R"re(Run over: score (\d+), coins (\d+) \((\d+) added to "Coins"\), longest line (\d+))re");
  const std::string& out = r.launch.out;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), over); it != std::sregex_iterator(); ++it)
    r.deaths.push_back({std::stoi((*it)[1]), std::stoi((*it)[2]), std::stoi((*it)[3]), std::stoi((*it)[4])});
  std::smatch m;
  if (std::regex_search(out, m, std::regex(R"(New zombie of the cycle: (\w+))"))) r.zombieOfTheCycle = m[1];
  if (std::regex_search(out, m, std::regex(R"(\[DailyLoginManager\] Day (\d+) collected: (\d+) coins)"))) {
    r.dailyDay = std::stoi(m[1]);
  }

  // The authored records the game read (the fixture's copy of the assets).
  const auto assets = game.Assets();
  const nlohmann::json scenes = ReadJson(assets / "scenes.json");
  const nlohmann::json catalogue = ReadJson(assets / "purchasables.json");
  const nlohmann::json lifetimes = ReadJson(assets / "character_lifetimes.json");
  const nlohmann::json collections = ReadJson(assets / "collections.json");
  const nlohmann::json daily = ReadJson(assets / "daily_login.json");
  r.sharePrize = scenes.at("gameManager").at("shareRewardAmount").get<int>();
  if (const nlohmann::json* pack = Purchasable(catalogue, "CoinsMedium")) {
    r.packProduct = pack->at("ProductID");
    for (const auto& reward : pack->at("Rewards"))
      if (reward.at("Type") == 0) r.packCoins += reward.at("Quantity").get<int>();
  }
  if (const nlohmann::json* doubler = Purchasable(catalogue, "CoinDoubler"))
    r.doublerProduct = doubler->at("ProductID");
  r.boughtCharacter = "Grandma";
  for (const auto& record : lifetimes.at("records")) {
    if (record.at("character") != r.boughtCharacter) continue;
    r.characterPrice = record.at("cost");
    // A mission's price: the smallest integer >= p x b x 0.01 in single precision, p the collection's
    // percentage for the mission's place and b the level's base cost.
    const float base = record.at("coinCost_lvl2").get<float>();
    for (const auto& collection : collections.at("List")) {
      bool holds = false;
      for (const auto& name : collection.at("charactersInCollection"))
        holds = holds || name == record.at("name");
      if (!holds) continue;
      const auto& percents = collection.at("costPercentLevel2");
      for (std::size_t i = 0; i < record.at("upgradeConditions_Level2").size(); ++i)
        r.missionCosts.push_back(static_cast<int>(std::ceil(percents.at(i).get<float>() * base * 0.01f)));
    }
  }
  if (r.dailyDay >= 1 && r.dailyDay <= static_cast<int>(daily.at("dailyLoginPrizes").size()))
    r.dailyPrize = daily.at("dailyLoginPrizes").at(r.dailyDay - 1).at("amount");
  // The first paid continue of a run costs 100 coins (then 200, 400, ...).
  r.continuePrice = 100;

  // What the feed did: four runs, two of them the tutorial's; one video revive and one paid continue.
  r.runs = 4;
  r.tutorialRuns = 2;
  r.videoRevives = 1;
  r.paidContinues = 1;
  for (const RunOver& d : r.deaths) {
    r.runCoins += d.added;
    r.highScore = std::max(r.highScore, d.score);
    r.highCoins = std::max(r.highCoins, d.coins);
    r.highLineSize = std::max(r.highLineSize, d.longestLine);
  }
  int missions = 0;
  for (int c : r.missionCosts) missions += c;
  r.coins = r.runCoins + r.sharePrize + r.packCoins - r.characterPrice - missions -
            r.continuePrice * r.paidContinues + r.dailyPrize;
  r.levels = {{"Civilian", 1}, {r.boughtCharacter, 2}};
  r.currentZombie = r.boughtCharacter;
  r.consumed = {r.packProduct};
  r.owned = {r.doublerProduct};
  r.coinDoubler = true;
  r.notificationsStatus = 2;
  return r;
}

}  // namespace shamble::test_support
