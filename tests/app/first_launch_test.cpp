// The first launch of the game from an empty data folder (tests/app/first_launch.h): every tutorial to
// its end, runs with bites, pickups, a limbo and deaths, a continue by video and one for coins, the
// share and its reward, a coin pack and the coin doubler bought, the notification question answered
// Yes, a character bought for coins and upgraded, the daily login's first prize. The save is compared
// key by key with a fresh game's save and the changes the launch must make; the services' files
// (reminders, the store account, analytics, the game services) likewise. The same launch on a second
// folder prints the same state and meta hashes.
#include "tests/app/first_launch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/roster/characters.h"

namespace shamble {
namespace {

using test_support::FirstLaunch;
using test_support::GameLaunches;
using test_support::Launch;

constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kUnixEpochTicks = 621355968000000000;  // 1970-01-01 in ticks from year 1

std::int64_t UnixOfTicks(std::int64_t ticks) {
  return (ticks - kUnixEpochTicks) / kTicksPerSecond;
}

int CharacterIndex(const std::string& name) {
  const auto c = ParseCharacter(name);
  return c ? static_cast<int>(*c) : -1;
}

std::vector<nlohmann::json> Lines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(nlohmann::json::parse(line, nullptr, false));
  return out;
}

nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in, nullptr, false);
}

// A moment of the launch, as Unix seconds: within its start and its end (a second's slack each side).
void ExpectDuring(const FirstLaunch& l, std::int64_t unix, const std::string& what) {
  EXPECT_GE(unix, l.startUtc - 1) << what;
  EXPECT_LE(unix, l.startUtc + static_cast<std::int64_t>(l.seconds) + 1) << what;
}

class FirstLaunchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    game = new GameLaunches("shamble-first-launch");
    played = new FirstLaunch(test_support::PlayFirstLaunch(*game));
  }
  static void TearDownTestSuite() {
    delete played;
    delete game;
    played = nullptr;
    game = nullptr;
  }
  static GameLaunches* game;
  static FirstLaunch* played;
};
GameLaunches* FirstLaunchTest::game = nullptr;
FirstLaunch* FirstLaunchTest::played = nullptr;

TEST_F(FirstLaunchTest, TheLaunchPlaysEveryStepOfTheFirstDay) {
  const FirstLaunch& l = *played;
  const Launch& out = l.launch;
  ASSERT_EQ(out.exitCode, 0) << out.out;
  EXPECT_TRUE(out.Has("Server time received: " + GameLaunches::HttpDate(l.startUtc))) << out.out;
  // Both tutorials to their end.
  EXPECT_TRUE(out.Has("Tutorial \"FirstMatch\" done; next: \"Revive\"")) << out.out;
  EXPECT_TRUE(out.Has("Tutorial \"Revive\" done; every tutorial is done")) << out.out;
  // Bites (lines longer than the head), a pickup, the tutorial's limbo, deaths: the tutorial's, three in
  // the revive tutorial's run (the free revive, the video), two in Grandma's (the paid continue), one.
  ASSERT_EQ(l.deaths.size(), 7u) << out.out;
  EXPECT_GE(l.highLineSize, 3);
  EXPECT_TRUE(out.Has("Pickup grabbed: coin")) << out.out;
  EXPECT_TRUE(out.Has("POINTS FOR LIMBO")) << out.out;
  EXPECT_GT(l.runCoins, 0) << "the coin grabbed counts";
  // The share, both purchases, the cycle's zombie, the daily login's first day.
  EXPECT_TRUE(out.Has("[ShareSheet] \"Share\": image/png")) << out.out;
  EXPECT_TRUE(out.Has("Charged " + l.packProduct)) << out.out;
  EXPECT_TRUE(out.Has("Charged " + l.doublerProduct)) << out.out;
  EXPECT_FALSE(l.zombieOfTheCycle.empty()) << out.out;
  EXPECT_EQ(l.dailyDay, 1);
  EXPECT_EQ(out.metaHash.size(), 16u);
  // No tap of the feed missed its element.
  EXPECT_FALSE(out.Has("Input feed: tap")) << out.out;
}

TEST_F(FirstLaunchTest, TheSaveHoldsWhatTheLaunchMustGiveKeyByKey) {
  const FirstLaunch& l = *played;
  ASSERT_EQ(l.launch.exitCode, 0);
  const nlohmann::json save = game->Save();
  ASSERT_TRUE(save.is_object());
  // A fresh game's save (a launch that only starts, on a folder of its own): every key the first launch
  // does not change keeps its value from there.
  GameLaunches freshGame{"shamble-first-launch-fresh"};
  ASSERT_EQ(freshGame.Run("--headless --seconds 3").exitCode, 0);
  const nlohmann::json fresh = freshGame.Save();
  ASSERT_TRUE(fresh.is_object());

  nlohmann::json expected = fresh;
  expected["SessionCount"] = 1;
  expected["TutorialIndex"] = -1;
  expected["TutorialMatchesPlayed"] = l.tutorialRuns;
  expected["MatchesPlayed"] = l.runs - l.tutorialRuns;
  expected["Coins"] = l.coins;
  expected["HighScore"] = l.highScore;
  expected["HighCoins"] = l.highCoins;
  expected["HighLineSize"] = l.highLineSize;
  expected["CoinDoubler"] = l.coinDoubler;
  expected["NotificationsStatus"] = l.notificationsStatus;
  expected["CurrentZombie"] = CharacterIndex(l.currentZombie);
  expected["ZombiesUnlocked"] = 1.0;  // the character bought
  expected["ZombiesCollected"] = 1.0;
  expected["DL_DayCollected"] = l.dailyDay;
  expected["DL_Triggered"] = true;
  expected["ZombieCycle_Index"] = 0;
  expected["ZombieCycle_CurrentZombie"] = CharacterIndex(l.zombieOfTheCycle);
  expected["ZombieCycle_DialogDisplayed"] = true;
  expected["ZombieCyclePermission_Triggered"] = true;
  // The bought character: AVAILABLE at LEVEL_2, both missions towards it done (-1).
  nlohmann::json list = fresh.at(l.boughtCharacter);
  list[0] = 2;
  list[1] = l.levels.at(l.boughtCharacter);
  for (std::size_t i = 0; i < l.missionCosts.size(); ++i) list[2 + i] = -1;
  expected[l.boughtCharacter] = list;
  // The purchases granted, each once, with the store account's transaction ids in the order bought.
  const nlohmann::json account = ReadJson(game->Store() / "purchases.json");
  ASSERT_TRUE(account.is_object());
  nlohmann::json granted = nlohmann::json::array();
  for (const auto& p : account.at("purchases")) granted.push_back(p.at("transactionId"));
  expected["GrantedTransactions"] = granted;

  // Bites: every one is a human infected for the game services' total, and comes under its kind.
  int bites = 0;
  for (auto it = save.begin(); it != save.end(); ++it)
    if (it.key().rfind("HUMANS_ATE_", 0) == 0) {
      bites += it.value().get<int>();
      expected[it.key()] = it.value();
      EXPECT_TRUE(ParseCharacter(it.key().substr(11)).has_value()) << it.key();
    }
  EXPECT_GE(bites, l.highLineSize - 1);
  expected["HumansInfected"] = static_cast<double>(bites);
  // Moments of the launch: the video's view, the daily login's anchor, the cycle's end (7 days after it
  // was drawn), the last run's time.
  const nlohmann::json views = save.value("SAVE_ME", nlohmann::json::array());
  ASSERT_EQ(views.size(), static_cast<std::size_t>(l.videoRevives));
  ExpectDuring(l, UnixOfTicks(views[0].get<std::int64_t>()), "SAVE_ME view");
  expected["SAVE_ME"] = views;
  const std::int64_t anchor = save.value("DL_LastCollectedTime", std::int64_t{0});
  ExpectDuring(l, UnixOfTicks(anchor), "DL_LastCollectedTime");
  expected["DL_LastCollectedTime"] = anchor;
  const std::int64_t cycleEnd = save.value("ZombieCycle_StartTime", std::int64_t{0});
  const int cycleDays = ReadJson(game->Assets() / "scenes.json").at("gameManager").at("cycleDurationDays");
  ExpectDuring(l, UnixOfTicks(cycleEnd) - cycleDays * 86400, "the cycle's start");
  expected["ZombieCycle_StartTime"] = cycleEnd;
  const double lastRun = save.value("PlayTimeForLastRun", 0.0);
  EXPECT_GT(lastRun, 0.0);
  EXPECT_LT(lastRun, 60.0);
  expected["PlayTimeForLastRun"] = lastRun;

  std::set<std::string> keys;
  for (auto it = save.begin(); it != save.end(); ++it) keys.insert(it.key());
  for (auto it = expected.begin(); it != expected.end(); ++it) {
    EXPECT_TRUE(keys.count(it.key())) << "missing from the save: " << it.key();
    keys.erase(it.key());
    if (save.contains(it.key())) {
      EXPECT_EQ(save.at(it.key()), it.value()) << it.key();
    }
  }
  std::string unexpected;
  for (const std::string& k : keys) unexpected += " " + k;
  EXPECT_TRUE(keys.empty()) << "keys a fresh game does not have:" << unexpected;
}

TEST_F(FirstLaunchTest, TheServicesFilesHoldTheRemindersThePurchasesAndTheEvents) {
  const FirstLaunch& l = *played;
  ASSERT_EQ(l.launch.exitCode, 0);
  // The store account: the chest of coins bought and consumed, the coin doubler owned.
  const nlohmann::json account = ReadJson(game->Store() / "purchases.json");
  ASSERT_TRUE(account.is_object());
  const auto& purchases = account.at("purchases");
  ASSERT_EQ(purchases.size(), l.consumed.size() + l.owned.size());
  for (const auto& p : purchases) {
    const std::string id = p.at("productId");
    const bool consumable = std::count(l.consumed.begin(), l.consumed.end(), id) == 1;
    EXPECT_TRUE(consumable || std::count(l.owned.begin(), l.owned.end(), id) == 1) << id;
    EXPECT_EQ(p.at("consumable"), consumable) << id;
    EXPECT_EQ(p.at("consumed"), consumable) << id;
    EXPECT_EQ(p.at("delivered"), true) << id;
    ExpectDuring(l, p.at("purchaseTime").get<std::int64_t>() / 1000, id);
  }

  // The reminders left once the player said Yes: the daily prize's (a day after its collection) and
  // the zombie of the cycle's three, 12 h and 1 h apart from its end; no miner hunt runs.
  const nlohmann::json reminders = ReadJson(game->Data() / "notifications.json");
  ASSERT_TRUE(reminders.is_object());
  const nlohmann::json definitions = ReadJson(game->Assets() / "notifications.json");
  std::map<std::string, int> delays;
  for (const auto& p : reminders.at("pending"))
    for (const auto& d : definitions.at("LocalNotifications"))
      if (d.at("AndroidID") == p.at("androidId")) delays[d.at("Name")] = p.at("delaySeconds");
  ASSERT_EQ(reminders.at("pending").size(), 4u) << reminders.dump(1);
  ASSERT_EQ(delays.size(), 4u) << reminders.dump(1);
  EXPECT_LE(delays.at("DailyLoginReady"), 86400);
  EXPECT_GE(delays.at("DailyLoginReady"), 86400 - 10);
  const int started = delays.at("ZombieCycleStarted");
  EXPECT_LE(started, 7 * 86400);
  EXPECT_GE(started, 7 * 86400 - static_cast<int>(l.seconds));
  EXPECT_EQ(delays.at("ZombieCycle12HoursLeft"), started - 12 * 3600);
  EXPECT_EQ(delays.at("ZombieCycle1HourLeft"), started - 3600);
  EXPECT_EQ(delays.count("MinerComplete"), 0u);
  EXPECT_EQ(ReadJson(game->Data() / "preferences.json").value("NotificationManager.Authorized", 0), 1)
      << "the answer Yes is kept in the preferences";

  // Analytics, in the order the player met them.
  std::vector<nlohmann::json> events = Lines(game->Data() / "analytics.jsonl");
  auto count = [&](const std::string& name) {
    return std::count_if(events.begin(), events.end(),
                         [&](const nlohmann::json& e) { return e.at("event") == name; });
  };
  auto find = [&](const std::string& name, std::size_t from = 0) {
    for (std::size_t i = from; i < events.size(); ++i)
      if (events[i].at("event") == name) return i;
    return events.size();
  };
  EXPECT_EQ(count("Tutorial Progress"), 2);
  EXPECT_EQ(count("PostMatch"), l.runs);
  EXPECT_EQ(count("PostMatchPowerUps"), l.runs);
  EXPECT_EQ(count("ScreenShotShared"), 1);
  EXPECT_EQ(count("WatchedAd"), l.videoRevives);
  EXPECT_EQ(count("AttemptingToBuy"), 2);
  EXPECT_EQ(count("Purchased"), 2);
  EXPECT_EQ(count("PurchasedCoins"), 1);
  EXPECT_EQ(count("ZombieBought"), 1);
  EXPECT_EQ(count("ZombieUpgradeBought"), static_cast<long>(l.missionCosts.size()));
  EXPECT_EQ(count("CollectedDailyReward"), 1);
  const std::size_t ad = find("WatchedAd");
  ASSERT_LT(ad, events.size());
  EXPECT_EQ(events[ad].at("parameters").at("RewardType"), "Life_Saver");
  EXPECT_EQ(events[ad].at("parameters").at("Screen"), "GameOver");
  const std::size_t enabled = find("NotificationsEnabled");
  ASSERT_LT(enabled, events.size());
  EXPECT_EQ(events[enabled].at("parameters").at("Screen"), "ZombieCycle");
  const std::size_t bought = find("ZombieBought");
  ASSERT_LT(bought, events.size());
  EXPECT_EQ(events[bought].at("parameters").at("ID"), l.boughtCharacter);
  bool levelTwo = false;
  for (const auto& e : events)
    levelTwo = levelTwo ||
               (e.at("event") == "ZombieUpgraded" && e.at("parameters").value("Level", "") == "LEVEL_2" &&
                e.at("parameters").at("ID") == l.boughtCharacter);
  EXPECT_TRUE(levelTwo);
  // The coins bought: the balance right after them is the runs' coins, the share's and the pack's.
  const std::size_t coins = find("PurchasedCoins");
  ASSERT_LT(coins, events.size());
  EXPECT_EQ(events[coins].at("parameters").at("Product"), l.packProduct);
  EXPECT_EQ(events[coins].at("parameters").at("Balance"),
            std::to_string(l.runCoins + l.sharePrize + l.packCoins));
  // Each run's summary: the tutorial's first, with its limbo; the scores the runs ended on.
  std::vector<int> finalScores;
  for (const auto& e : events)
    if (e.at("event") == "PostMatch") finalScores.push_back(e.at("parameters").at("Score"));
  ASSERT_EQ(finalScores.size(), 4u);
  EXPECT_EQ(events[find("PostMatch")].at("parameters").at("Limbos"), 1);
  EXPECT_EQ(finalScores[1], l.highScore) << "the revive tutorial's run, the best";
  EXPECT_EQ(finalScores[3], l.deaths.back().score);

  // The game services: every death's score posted; the totals' achievements reported.
  const nlohmann::json services = ReadJson(game->Data() / "game_services.json");
  ASSERT_TRUE(services.is_object());
  std::vector<int> posted;
  for (const auto& [name, scores] : services.at("scores").items())
    for (const auto& s : scores) posted.push_back(s);
  std::vector<int> deathScores;
  for (const auto& d : l.deaths) deathScores.push_back(d.score);
  EXPECT_EQ(posted, deathScores);
  EXPECT_FALSE(services.at("achievements").empty());
}

TEST_F(FirstLaunchTest, TheSameLaunchOnAnotherFolderGivesTheSameHashes) {
  const FirstLaunch& l = *played;
  ASSERT_EQ(l.launch.exitCode, 0);
  GameLaunches again{"shamble-first-launch-again"};
  const FirstLaunch other = test_support::PlayFirstLaunch(again);
  ASSERT_EQ(other.launch.exitCode, 0) << other.launch.out;
  EXPECT_EQ(l.launch.stateHash.size(), 16u);
  EXPECT_EQ(other.launch.stateHash, l.launch.stateHash);
  EXPECT_EQ(other.launch.metaHash, l.launch.metaHash);
  EXPECT_EQ(other.coins, l.coins);
}

}  // namespace
}  // namespace shamble
