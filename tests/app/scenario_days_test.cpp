// The whole game from an empty data folder, as a player meets it: the first launch (virtual day 0,
// tests/app/first_launch.h), then one fresh `shamble --headless --play --seed N --input DAY_FILE
// --data-dir DIR` per virtual day to the tenth, against the test's loopback time server, then a last
// launch on a fresh data folder with the same store account, which restores what was bought. Every day:
// the daily prize (days 1 to 7, then 1 to 3, the first launch's included), a run, the collection with its
// popup chain (the starter packs on their schedule, the zombie of the cycle rotating after its seven
// days), a coin-miner hunt after a video (collected the next day), a second run and a share of its
// results, whose focus loss leaves the reminders afresh. The first of the days also plays a run long
// enough for the challenge its start draws (paid on the results), rates the game (the prompt comes once)
// and buys the pirate in the store (and the coin doubler, had the first launch not bought it). The save,
// the reminders, the store's account and the analytics are compared with what the days must give,
// derived here from the authored records, the rules and what the first launch left.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/services/paths.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/save_manager.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "tests/app/first_launch.h"
#include "tests/app/game_boot.h"
#include "tests/app/game_launches.h"

namespace shamble {
namespace {

using nlohmann::json;
using test_support::GameLaunches;
using test_support::Launch;

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks from year 1
constexpr std::int64_t kDay = 86400;
constexpr int kSeed = 7;
// The first day's seed: the challenge its start draws (the first launch leaves none active, as the
// tutorial was running when it started) is the one of surviving 30 s in a run, which its steered run
// completes.
constexpr int kFirstDaySeed = 24;
constexpr const char* kFirstDayChallenge = "SURVIVE_TIME_IN_SINGLE_RUN";
constexpr int kDays = 9;  // the launches after the first one, virtual days 1 to 9
constexpr double kFirstDaySeconds = 132;
constexpr double kDaySeconds = 72;
constexpr int kHuntMinutes = 30;  // the first of the miner's three lengths (ad zone COIN_MINER_1)

std::int64_t UnixOf(std::int64_t ticks) {
  return (ticks - kUnixEpochTicks) / kTicksPerSecond;
}

json Asset(const std::string& name) {
  std::ifstream in(std::string(SHAMBLE_ASSET_DIR) + "/" + name);
  return json::parse(in);
}

// What the authored records say, read once.
struct Records {
  std::vector<int> dailyPrizes;     // day 1 first
  std::vector<std::string> roster;  // Characters member names in value order
  std::vector<bool> enabled;
  std::map<std::string, int> cost;  // coin cost of each character's unlock
  json challenges;                  // the challenge catalogue, in order
  int maxPacks = 0;
  int cycleDays = 0, easyPoolCost = 0;
  int huntMinutes = 0, bitecoinMultiplier = 0;
  std::map<std::string, int> androidIds;  // reminder name -> platform id
  std::string storePage;
  Records() {
    // (Each record is held in a local: a loop over a member of a temporary would outlive it.)
    const json daily = Asset("daily_login.json"), characters = Asset("characters.json"),
               lifetimes = Asset("character_lifetimes.json"), catalogue = Asset("purchasables.json"),
               zones = Asset("ad_zones.json"), notifications = Asset("notifications.json");
    for (const auto& p : daily.at("dailyLoginPrizes")) dailyPrizes.push_back(p.at("amount"));
    for (const auto& c : characters.at("characterVarsList")) {
      roster.push_back(c.at("character"));
      enabled.push_back(c.value("enabled", true));
    }
    for (const auto& r : lifetimes.at("records")) cost[r.at("character")] = r.value("cost", 0);
    challenges = Asset("AchievementList.json").at("achievementData");
    for (const auto& item : catalogue.at("Items"))
      maxPacks += item.value("starterPack", false) && item.value("enabled", false);
    const json scenes = Asset("scenes.json");
    // The hub's settings for the zombie of the cycle, wherever the scene record keeps them.
    std::function<void(const json&)> find = [&](const json& j) {
      if (!j.is_object() && !j.is_array()) return;
      if (j.is_object()) {
        if (j.contains("cycleDurationDays")) cycleDays = j.at("cycleDurationDays");
        if (j.contains("costForEasyZombiePool")) easyPoolCost = j.at("costForEasyZombiePool");
      }
      for (const auto& v : j) find(v);
    };
    find(scenes);
    for (const auto& z : zones.at("adZones"))
      if (z.at("zone") == "COIN_MINER_1") huntMinutes = z.at("rewardAmount");
    bitecoinMultiplier = Asset("mining.json").at("bitecoinMultiplier");
    for (const auto& n : notifications.at("LocalNotifications")) androidIds[n.at("Name")] = n.at("AndroidID");
    storePage = Asset("settings.json").at("links").at("storePage");
  }
  // The challenge whose display name the game logs when it pays it.
  const json* ChallengeNamed(const std::string& name) const {
    for (const auto& c : challenges)
      if (c.at("name") == name) return &c;
    return nullptr;
  }
  static int Reward(const json& c, int tier) {
    const json& list = c.at("rewardsList");
    if (tier < static_cast<int>(list.size())) return list[tier].at("rewardAmount");
    return list[0].at("rewardAmount").get<int>() * (c.value("rewardMultiplier", 1) + tier - 1);
  }
  int Index(const std::string& name) const {
    return static_cast<int>(std::find(roster.begin(), roster.end(), name) - roster.begin());
  }
};

// The coin miner's payout of a hunt of `minutes` for the save as it is: a base by length, plus the
// hunt's share of owned characters x the hunters' levels x the multiplier (single precision, halves
// to even).
int MinerPayout(const Records& r, const json& save, int minutes) {
  const int base = minutes < 16 ? 200 : minutes <= 240 ? 1000 : 2000;
  int unlocked = 0;
  for (const std::string& name : r.roster)
    if (save.contains(name) && save[name].is_array() && !save[name].empty() && save[name][0] == 2) ++unlocked;
  int levels = 0;
  for (int slot = 1; slot <= 5; ++slot) {
    const int c = save.value("BiteMiningCollectionCharacter" + std::to_string(slot), -1);
    if (c >= 0 && c < static_cast<int>(r.roster.size())) levels += save[r.roster[c]][1].get<int>();
  }
  const int product = unlocked * levels * r.bitecoinMultiplier;
  const float bonus = static_cast<float>(minutes) / 240.0f * static_cast<float>(product);
  return base + static_cast<int>(std::nearbyint(bonus));
}

std::vector<std::smatch> Matches(const std::string& text, const std::regex& re) {
  std::vector<std::smatch> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.push_back(*it);
  return out;
}
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path);
  return json::parse(in, nullptr, false);
}
std::vector<json> Analytics(const std::filesystem::path& data) {
  std::vector<json> out;
  std::ifstream in(data / "analytics.jsonl");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(json::parse(line));
  return out;
}

// ---- The feeds ----
constexpr const char* kUi = "/UICanvas/NotchPosition";
std::string Pop(const std::string& path) {
  return std::string(kUi) + "/PopUpContainer/" + path;
}

// The start of every day on the main screen: the daily prize collected, the notification question
// answered Yes if it is still to be asked (the first launch answers it), the starter pack of the day
// closed, then PLAY.
std::string MorningFeed(bool answerNotification = false) {
  std::ostringstream f;
  f << "t=4 tap " << Pop("DailyLoginDialog(Clone)/Dialog_Box/Collect_Button") << "\n";
  if (answerNotification) f << "t=8 tap " << Pop("NotificationDialog(Clone)/Dialog_Box/Yes_Button") << "\n";
  f << "t=10 tap " << Pop("StarterPackPopUp(Clone)/Dialog_Box/Close_Button") << "\n"
    << "t=11 tap " << kUi << "/MainScreen/Play\n";
  return f.str();
}

// On the collection after a run: the chain's starter pack closed and the zombie of the cycle's
// dialog followed to the collection, a giveaway the results rolled declined wherever it pops up; the miner's
// hunt collected when it is over and a new one of the first length started by its video; then PARTY for the
// second run, which walks into the bottom wall, declined, and its results shared.
std::string AfternoonFeed(double at) {
  std::ostringstream f;
  auto t = [&](double dt) { return "t=" + std::to_string(at + dt) + " "; };
  const std::string noGift = "tap " + Pop("Special Giveaway(Clone)/Dialog_Box/No_Button") + "\n";
  f << t(0) << "tap " << Pop("StarterPackPopUp(Clone)/Dialog_Box/Close_Button") << "\n"
    << t(1) << noGift << t(2) << "tap " << Pop("ZombieCycleDialog(Clone)/Dialog_Box/Go_Button") << "\n"
    << t(3.5) << noGift << t(5) << "tap " << kUi << "/ZombieCollection/TreasureHuntButton\n"
    << t(7) << "tap " << Pop("Miner(Clone)/Dialog_Box/Collect_Button") << "\n"
    << t(8) << noGift << t(9) << "tap " << kUi << "/ZombieCollection/TreasureHuntButton\n"
    << t(11) << "tap " << Pop("Miner(Clone)/Dialog_Box/WatchAdButtons/Tier1") << "\n"
    << t(15.5) << noGift << t(17) << "tap " << kUi << "/ZombieCollection/SelectButton\n"
    << t(28) << "tap " << kUi << "/GameOver/NoThanks_Button\n"
    << t(30) << "tap " << kUi << "/GameOver/NoThanks_Button\n"
    << t(31) << "tap " << kUi << "/PostMatch/Share_Button\n";
  return f.str();
}

// The first day: its run steered round the beach for some 37 s with Grandma, the head the first
// launch left current (the steer of the easy layout of the first day's seed, from the HUD on), so that
// the challenge of surviving that the day's start draws completes; declined; the rate prompt answered
// Yes and "rate now"; on to the collection, then the store: the coin doubler (unless the start owns it
// already) and the pirate.
std::string FirstDayFeed(bool answerNotification, bool buyDoubler) {
  std::ostringstream f;
  f << MorningFeed(answerNotification);
  const double hud = 14.267;
  const std::vector<std::pair<double, const char*>> steer = {{3.0, "left"},  {6.0, "up"},    {8.6, "right"},
                                                             {12.1, "up"},   {13.4, "left"}, {16.9, "up"},
                                                             {19.5, "left"}, {23.0, "up"},   {23.5, "right"}};
  for (const auto& [at, key] : steer) f << "t=" << at + hud << " key " << key << "\n";
  const std::string store = Pop("Store(Clone)/Dialog_Box");
  f << "t=61 tap " << kUi << "/GameOver/NoThanks_Button\n"
    << "t=63 tap " << kUi << "/GameOver/NoThanks_Button\n"
    << "t=64 tap " << Pop("RatingsDialog(Clone)/Dialog_Box/Button_1") << "\n"
    << "t=65.5 tap " << Pop("RatingsDialog(Clone)/Dialog_Box/Button_1") << "\n"
    << "t=68 tap " << kUi << "/PostMatch/Continue_Button\n"
    << "t=71 tap " << Pop("StarterPackPopUp(Clone)/Dialog_Box/Close_Button") << "\n"
    << "t=73 tap " << Pop("ZombieCycleDialog(Clone)/Dialog_Box/Go_Button") << "\n"
    << "t=74.5 tap " << Pop("Special Giveaway(Clone)/Dialog_Box/No_Button") << "\n"
    << "t=76 tap " << kUi << "/Header/CoinsContainer/Total Coins Container/StoreButton\n"
    << "t=78 tap " << store
    << "/CoinsTab\n"
    // A short drag brings the doubler into view; once it is bought the remover goes and the pirate
    // moves up into view.
    << "t=80 down 540 500\nt=80.5 move 540 600\nt=81.5 up 540 600\n"
    << (buyDoubler ? "t=83 tap " + store + "/ScrollView/Content/CoinDoubler/Image/cost_button\n" : "")
    << "t=85 tap " << store << "/ScrollView/Content/PirateZombie/Image/cost_button\n";
  f << AfternoonFeed(93);
  return f.str();
}

// The later days: a run straight into the bottom wall from the main screen, declined, on to the
// collection.
std::string DayFeed() {
  std::ostringstream f;
  f << MorningFeed() << "t=22 tap " << kUi << "/GameOver/NoThanks_Button\n"
    << "t=24 tap " << kUi << "/GameOver/NoThanks_Button\n"
    << "t=27 tap " << kUi << "/PostMatch/Continue_Button\n"
    << AfternoonFeed(30);
  return f.str();
}

// ---- The start state ----
// What the days start from: the save as the start left it, read back through the game.
struct Start {
  json save;
  json purchases = json::array();  // the store account's purchases at the start
  std::size_t analytics = 0;       // events already in "analytics.jsonl"
};

Start ReadStart(GameLaunches& game) {
  Start s;
  s.save = game.Save();
  const json store = ReadJson(game.Store() / "purchases.json");
  if (store.is_object() && store.contains("purchases")) s.purchases = store.at("purchases");
  s.analytics = Analytics(game.Data()).size();
  return s;
}

// ---- The days ----
struct Day {
  int day = 0;
  std::int64_t from = 0, to = 0;  // the launch's span of server time (Unix seconds)
  Launch launch;
  json save;  // after the day
};

class ScenarioDays : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!GameLaunches::HaveFaketime()) GTEST_SKIP() << "faketime is not installed (scripts/setup)";
  }
  // The launch of virtual day `day` (an hour later each day, so that a full day has passed since the
  // last prize was taken).
  Day Play(GameLaunches& game, int day, const std::string& feed, double seconds) {
    game.SetDay(day, day * 3600);
    Day d;
    d.day = day;
    d.from = game.now();
    d.to = game.now() + static_cast<std::int64_t>(seconds) + 1;
    d.launch = game.Play(day == 1 ? kFirstDaySeed : kSeed,
                         game.Feed("day" + std::to_string(day) + ".txt", feed), seconds);
    d.save = game.Save();
    // SHAMBLE_SCENARIO_LOGS=DIR keeps each day's output there, for a look at a failing day.
    if (const char* keep = std::getenv("SHAMBLE_SCENARIO_LOGS"))
      std::ofstream(std::string(keep) + "/day" + std::to_string(day) + ".log") << d.launch.out;
    return d;
  }
  const Records records;
};

// Coins a day's runs added ("Run over" lines) and its best score.
struct Runs {
  int count = 0, added = 0, best = 0;
};
Runs RunsOf(const Launch& l) {
  static const std::regex over(R"re(Run over: score (\d+), coins (\d+) \((\d+) added to "Coins"\))re");
  Runs r;
  for (const auto& m : Matches(l.out, over)) {
    ++r.count;
    r.best = std::max(r.best, std::stoi(m[1]));
    r.added += std::stoi(m[3]);
  }
  return r;
}

TEST_F(ScenarioDays, FromAnEmptyFolderTenDaysOfPlayThenARestoreOnAFreshFolder) {
  GameLaunches game{"shamble-scenario-days"};
  // Virtual day 0: the first launch on the empty folder.
  const test_support::FirstLaunch first = test_support::PlayFirstLaunch(game);
  ASSERT_EQ(first.launch.exitCode, 0) << first.launch.out;
  const Start start = ReadStart(game);
  ASSERT_TRUE(start.save.is_object());
  ASSERT_EQ(records.dailyPrizes.size(), 7u);
  ASSERT_EQ(records.huntMinutes, kHuntMinutes);
  const json& s0 = start.save;
  const bool askedAlready = s0.value("NotificationsStatus", 1) == 2;
  const bool doublerOwned = s0.value("CoinDoubler", false);
  EXPECT_EQ(s0.value("DL_DayCollected", 0), 1) << "the first launch collects the first day";
  EXPECT_EQ(s0.value("TutorialIndex", 0), -1) << "the first launch plays every tutorial";
  EXPECT_EQ(s0.value("Coins", -1), first.coins)
      << "the first launch's coins, as its rules and inputs give them";

  int coins = s0.value("Coins", 0);
  int highScore = s0.value("HighScore", 0);
  int matches = s0.value("MatchesPlayed", 0);
  int loginDay = s0.value("DL_DayCollected", 0);
  int shares = 0, runs = 0, challengesPaid = 0, huntsCollected = 0;
  std::vector<int> collected;  // the miner's payouts, in order
  std::set<std::string> earnedKeys;
  std::vector<std::string> cycleZombies;  // each new zombie of the cycle, in order
  json before = s0;
  // The daily anchor: the first closing's moment, then whole days on.
  std::int64_t anchorBase = s0.value("DL_LastCollectedTime", std::int64_t{0});
  int anchorDay = 0;  // the day of `anchorBase`
  std::vector<Day> days;

  for (int day = 1; day <= kDays; ++day) {
    SCOPED_TRACE("day " + std::to_string(day));
    Day d = day == 1 ? Play(game, day, FirstDayFeed(!askedAlready, !doublerOwned), kFirstDaySeconds)
                     : Play(game, day, DayFeed(), kDaySeconds);
    const Launch& l = d.launch;
    const json& s = d.save;
    ASSERT_EQ(l.exitCode, 0) << l.out;
    ASSERT_TRUE(s.is_object()) << l.out;
    EXPECT_TRUE(l.Has("Server time received: " + GameLaunches::HttpDate(d.from))) << l.out;
    EXPECT_FALSE(l.Has("[PopupManager] no label")) << "every dialog's texts land on its labels";
    EXPECT_EQ(s.value("SessionCount", -1), s0.value("SessionCount", 0) + day);
    EXPECT_EQ(s.value("TutorialIndex", 0), -1);
    EXPECT_EQ(s.value("NotificationsStatus", -1), 2) << "Yes";

    // The daily prize: the next day of the table, paid once.
    loginDay = loginDay % 7 + 1;
    const int prize = records.dailyPrizes[loginDay - 1];
    EXPECT_TRUE(l.Has("[DailyLoginManager] Day " + std::to_string(loginDay) +
                      " collected: " + std::to_string(prize) + " coins"))
        << l.out;
    EXPECT_EQ(s.value("DL_DayCollected", -1), loginDay);
    coins += prize;
    // The anchor keeps the time of day of the first closing and moves in whole days (each launch
    // comes a day and an hour after the one before).
    const std::int64_t anchor = s.value("DL_LastCollectedTime", std::int64_t{0});
    if (anchorBase == 0) {
      anchorBase = anchor;
      anchorDay = day;
      EXPECT_GE(UnixOf(anchor), d.from);
      EXPECT_LE(UnixOf(anchor), d.from + 20);
    } else {
      EXPECT_EQ(anchor, anchorBase + (day - anchorDay) * kDay * kTicksPerSecond);
    }

    // The runs: two a day, each declined.
    const Runs r = RunsOf(l);
    EXPECT_EQ(r.count, 2) << l.out;
    runs += r.count;
    coins += r.added;
    highScore = std::max(highScore, r.best);
    matches += r.count;

    // Challenges paid on the results, each its authored reward at the tier it was played at.
    static const std::regex earned(R"(ACHIEVEMENT EARNED: ([^\n]+))");
    const int tier = before.value("CurrentAchievementTier", 0);
    for (const auto& m : Matches(l.out, earned)) {
      const json* c = records.ChallengeNamed(m[1]);
      ASSERT_NE(c, nullptr) << m[1];
      coins += Records::Reward(*c, tier);
      const std::string key = "ACHIEVEMENT_" + c->at("challengeID").get<std::string>() + std::to_string(tier);
      EXPECT_EQ(s.value(key, false), true) << key;
      earnedKeys.insert(key);
      ++challengesPaid;
    }
    if (day == 1) {
      // None was active at the start (the first launch began in the tutorial); the day's start drew
      // one, and the steered run completed it.
      EXPECT_EQ(before.value("CurrentActiveChallengeID", std::string("?")), "");
      EXPECT_GE(challengesPaid, 1) << "the steered run's challenge";
      EXPECT_EQ(s.value("ACHIEVEMENT_" + std::string(kFirstDayChallenge) + std::to_string(tier), false), true)
          << "the challenge the first day's start drew: " << l.out;
    }

    // The coin miner: yesterday's hunt collected at its fixed payout, a new one started by a video.
    const std::int64_t owedUntil = before.value("BiteMinerFinishTime", std::int64_t{0});
    if (owedUntil > 0 && UnixOf(owedUntil) <= d.from) {
      const int owed = before.value("BiteMinerAmount", -1);
      EXPECT_TRUE(l.Has("[MiningDataObject] Hunt collected: " + std::to_string(owed) + " coins")) << l.out;
      coins += owed;
      collected.push_back(owed);
      ++huntsCollected;
    }
    const int payout = MinerPayout(records, s, kHuntMinutes);
    EXPECT_TRUE(l.Has("[MiningDataObject] Hunt started: " + std::to_string(kHuntMinutes) + " minutes for " +
                      std::to_string(payout) + " coins"))
        << l.out;
    EXPECT_EQ(s.value("BiteMinerAmount", -1), payout);
    EXPECT_EQ(s.value("BiteMinerDuration", std::int64_t{0}),
              std::int64_t{kHuntMinutes} * 60 * kTicksPerSecond);
    const std::int64_t huntStart =
        UnixOf(s.value("BiteMinerFinishTime", std::int64_t{0})) - kHuntMinutes * 60;
    EXPECT_GE(huntStart, d.from);
    EXPECT_LE(huntStart, d.to);
    EXPECT_TRUE(s.value("BiteMinerCanIncrease", false));

    // The starter packs: one a day at the chain's first pass that finds the last offer a day old,
    // until every pack has been offered.
    const int packsBefore = before.value("StarterPackIndex", 0);
    const bool offeredToday = packsBefore < records.maxPacks;
    const std::int64_t offered = s.value("LastStarterPackTriggered", std::int64_t{0});
    EXPECT_EQ(s.value("StarterPackIndex", -1), std::min(packsBefore + 1, records.maxPacks));
    if (offeredToday) {
      EXPECT_GE(UnixOf(offered), d.from);
      EXPECT_LE(UnixOf(offered), d.to);
    } else {
      EXPECT_EQ(offered, before.value("LastStarterPackTriggered", std::int64_t{0}));
    }

    // The zombie of the cycle: Yoga first; a new one once the cycle is over (less than a day ago
    // here: the new cycle ends a cycle after the old end), from the easy pool for the first cycles.
    const std::int64_t endBefore = before.value("ZombieCycle_StartTime", std::int64_t{0});
    const int cycleBefore = before.value("ZombieCycle_Index", -1);
    const bool newCycle = cycleBefore == -1 || UnixOf(endBefore) <= d.from;
    const std::int64_t cycleEnd = s.value("ZombieCycle_StartTime", std::int64_t{0});
    static const std::regex newZombie(R"(\[ZombieCycle_Manager\] New zombie of the cycle: ([A-Za-z]+))");
    const auto drawn = Matches(l.out, newZombie);
    if (newCycle) {
      ASSERT_EQ(drawn.size(), 1u) << l.out;
      const std::string zombie = drawn[0][1];
      const int previous = before.value("ZombieCycle_CurrentZombie", -1);
      ASSERT_LT(records.Index(zombie), static_cast<int>(records.roster.size())) << zombie;
      if (previous == -1) {
        EXPECT_EQ(zombie, "Yoga");
        const std::int64_t began = UnixOf(cycleEnd) - records.cycleDays * kDay;
        EXPECT_GE(began, d.from);
        EXPECT_LE(began, d.to);
      } else {
        EXPECT_NE(records.Index(zombie), previous);
        EXPECT_TRUE(records.enabled[records.Index(zombie)]) << zombie;
        if (cycleBefore < 3) {
          EXPECT_LE(records.cost.at(zombie), records.easyPoolCost) << zombie;
        }
        const std::int64_t wholeDays = (d.from - UnixOf(endBefore)) / kDay;
        EXPECT_EQ(cycleEnd, endBefore + (wholeDays + records.cycleDays) * kDay * kTicksPerSecond);
      }
      EXPECT_EQ(s.value("ZombieCycle_CurrentZombie", -1), records.Index(zombie));
      EXPECT_EQ(s.value("ZombieCycle_Index", -2), cycleBefore + 1);
      // Its dialog comes through the popup chain, which ends at the offers once every starter pack
      // has been offered: then the collection starts the new cycle when it sees the old one over,
      // unshown.
      EXPECT_EQ(s.value("ZombieCycle_DialogDisplayed", true),
                s.value("StarterPackIndex", 0) < records.maxPacks);
      cycleZombies.push_back(zombie);
    } else {
      EXPECT_TRUE(drawn.empty()) << l.out;
      EXPECT_EQ(cycleEnd, endBefore);
      EXPECT_EQ(s.value("ZombieCycle_CurrentZombie", -2), before.value("ZombieCycle_CurrentZombie", -1));
    }

    // The rate prompt: on the first day's results only (the second start), and rated.
    EXPECT_EQ(Count(l.out, "[LinkOpener] Opening " + records.storePage), day == 1 ? 1 : 0);
    EXPECT_EQ(s.value("RatingsPromptCount", -1), s0.value("RatingsPromptCount", 0) + 1);
    EXPECT_EQ(s.value("RateAppStatus", -1), 2) << "rate now";

    // The share of the second run's results: its reward, and the reminders left afresh at the focus
    // loss, in their order, each whose clock says it is due.
    const std::size_t shared = l.out.find("[ShareSheet] \"Share\"");
    ASSERT_NE(shared, std::string::npos) << l.out;
    ++shares;
    coins += 100;
    {
      static const std::regex scheduled(R"(Scheduling notification \[([A-Za-z0-9]+)\])");
      std::vector<std::string> order;
      const std::string afterShare = l.out.substr(shared);  // (the matches point into it)
      for (const auto& m : Matches(afterShare, scheduled)) order.push_back(m[1]);
      const std::int64_t left = UnixOf(cycleEnd) - d.to;
      std::vector<std::string> expected = {"DailyLoginReady", "MinerComplete", "ZombieCycleStarted"};
      if (left > 43200) expected.push_back("ZombieCycle12HoursLeft");
      if (left > 3600) expected.push_back("ZombieCycle1HourLeft");
      EXPECT_EQ(order, expected);
    }

    EXPECT_EQ(s.value("Coins", -1), coins) << l.out;
    before = s;
    days.push_back(std::move(d));
  }

  // ---- The save after the tenth day, field by field ----
  const json& last = days.back().save;
  const json store = ReadJson(game.Store() / "purchases.json");
  ASSERT_TRUE(store.is_object());
  std::vector<std::string> transactions;
  std::set<std::string> owned, ownedAtStart;
  for (const auto& p : start.purchases)
    if (!p.value("consumable", false)) ownedAtStart.insert(p.at("productId"));
  for (const auto& p : store.at("purchases")) {
    const bool consumable = p.at("consumable");
    EXPECT_EQ(p.at("consumed").get<bool>(), consumable) << p.dump();
    EXPECT_TRUE(p.at("delivered").get<bool>()) << p.dump();
    if (!consumable) owned.insert(p.at("productId"));
    transactions.push_back(p.at("transactionId"));
  }
  std::set<std::string> mustOwn = ownedAtStart;
  mustOwn.insert({"com.shamble.coindoubler", "com.shamble.zombie.pirate"});
  EXPECT_EQ(owned, mustOwn);
  std::vector<std::string> granted = last.value("GrantedTransactions", std::vector<std::string>{});
  std::sort(granted.begin(), granted.end());
  std::sort(transactions.begin(), transactions.end());
  EXPECT_EQ(granted, transactions) << "each of the account's transactions granted once";
  std::vector<std::string> overrides = s0.value("EnabledOverrides", std::vector<std::string>{});
  if (std::find(overrides.begin(), overrides.end(), "Pirate") == overrides.end())
    overrides.push_back("Pirate");
  ASSERT_FALSE(cycleZombies.empty());
  json expected = {
      {"Coins", coins},
      {"DL_DayCollected", (s0.value("DL_DayCollected", 0) + kDays - 1) % 7 + 1},
      {"DL_Triggered", true},
      {"DL_LastCollectedTime", anchorBase + (kDays - anchorDay) * kDay * kTicksPerSecond},
      {"TutorialIndex", -1},
      {"CoinDoubler", true},
      {"AdRemove_Enabled", s0.value("AdRemove_Enabled", false)},
      {"EnabledOverrides", overrides},
      {"StarterPackIndex", records.maxPacks},
      {"StarterPacksBought", json::array()},
      {"NotificationsStatus", 2},
      {"RateAppStatus", 2},
      {"RatingsPromptCount", s0.value("RatingsPromptCount", 0) + 1},
      {"SessionCount", s0.value("SessionCount", 0) + kDays},
      {"MatchesPlayed", matches},
      {"HighScore", highScore},
      {"ZombieCycle_Index", s0.value("ZombieCycle_Index", -1) + static_cast<int>(cycleZombies.size())},
      {"ZombieCycle_CurrentZombie", records.Index(cycleZombies.back())},
      {"ZombieCyclePermission_Triggered", true},
      {"BiteMinerAmount", MinerPayout(records, last, kHuntMinutes)},
  };
  for (const auto& [key, value] : expected.items()) EXPECT_EQ(last.value(key, json()), value) << key;
  EXPECT_EQ(last.at("Pirate").at(0), 2) << "the pirate is owned";
  EXPECT_EQ(last.value("ZombiesUnlocked", -1.0), s0.value("ZombiesUnlocked", 0.0) + 1)
      << "one character bought";
  for (const std::string& key : earnedKeys) EXPECT_EQ(last.value(key, false), true) << key;
  EXPECT_GE(challengesPaid, 1);

  // The reminders on the platform: one per reminder, each due when the save's clocks say, all
  // left at one moment of the last day (its focus loss).
  {
    const json notes = ReadJson(game.Data() / "notifications.json");
    ASSERT_TRUE(notes.is_object());
    const std::int64_t cycleEnd = UnixOf(last.at("ZombieCycle_StartTime").get<std::int64_t>());
    std::map<std::string, std::int64_t> due = {
        {"DailyLoginReady", UnixOf(last.at("DL_LastCollectedTime").get<std::int64_t>()) + kDay},
        {"MinerComplete", UnixOf(last.at("BiteMinerFinishTime").get<std::int64_t>())},
        {"ZombieCycleStarted", cycleEnd}};
    const Day& d = days.back();
    if (cycleEnd - d.to > 43200) due["ZombieCycle12HoursLeft"] = cycleEnd - 43200;
    if (cycleEnd - d.to > 3600) due["ZombieCycle1HourLeft"] = cycleEnd - 3600;
    std::map<int, std::string> byId;
    for (const auto& [name, id] : records.androidIds) byId[id] = name;
    std::set<std::string> pending;
    std::int64_t moment = 0;
    for (const auto& n : notes.at("pending")) {
      const std::string name = byId[n.at("androidId").get<int>()];
      ASSERT_TRUE(due.count(name)) << n.dump();
      EXPECT_TRUE(pending.insert(name).second) << "one per reminder: " << name;
      const std::int64_t at = due.at(name) - n.at("delaySeconds").get<std::int64_t>();
      if (!moment) moment = at;
      EXPECT_NEAR(at, moment, 1) << name;
      EXPECT_GE(at, d.from) << name;
      EXPECT_LE(at, d.to) << name;
    }
    EXPECT_EQ(pending.size(), due.size());
    const json prefs = ReadJson(game.Data() / "preferences.json");
    EXPECT_EQ(prefs.value("NotificationManager.Authorized", 0), 1) << prefs.dump();
  }

  // The analytics of the ten days (after the start's own).
  {
    std::map<std::string, int> events;
    std::vector<int> minedAmounts;
    std::vector<std::string> bought;
    const std::vector<json> all = Analytics(game.Data());
    ASSERT_GE(all.size(), start.analytics);
    for (std::size_t i = start.analytics; i < all.size(); ++i) {
      const json& e = all[i];
      const std::string name = e.at("event");
      ++events[name];
      if (name == "MiningCollected") {
        const json& amount = e.at("parameters").at("amount");
        minedAmounts.push_back(amount.is_string() ? std::stoi(amount.get<std::string>()) : amount.get<int>());
      }
      if (name == "MiningStarted") {
        EXPECT_EQ(e.at("parameters").at("Minutes"), std::to_string(kHuntMinutes));
      }
      if (name == "Purchased") bought.push_back(e.at("parameters").at("Product"));
      if (name == "NotificationsEnabled") {
        EXPECT_EQ(e.at("parameters").at("Screen"), "DailyLogin");
      }
      if (name == "EnjoyingGame" || name == "RatingGame") {
        EXPECT_EQ(e.at("parameters").at("Screen"), "PostMatch");
      }
      if (name == "Giveaway") {  // (its parameters are texts)
        const json& watched = e.at("parameters").at("Watched");
        EXPECT_TRUE(watched == false || watched == "false") << "every giveaway declined";
      }
      if (name == "ZombieBought") {
        EXPECT_EQ(e.at("parameters").at("ID"), "Pirate");
      }
    }
    EXPECT_EQ(events["CollectedDailyReward"], kDays);
    EXPECT_EQ(events["MiningStarted"], kDays);
    EXPECT_EQ(events["MiningCollected"], huntsCollected);
    EXPECT_EQ(minedAmounts, collected);
    EXPECT_EQ(events["ChallengeCompleted"], challengesPaid);
    EXPECT_EQ(events["NotificationsEnabled"], askedAlready ? 0 : 1);
    EXPECT_EQ(events["EnjoyingGame"], 1);
    EXPECT_EQ(events["RatingGame"], 1);
    EXPECT_EQ(events["ScreenShotShared"], shares);
    EXPECT_EQ(events["PostMatch"], runs);
    std::vector<std::string> mine = {"com.shamble.zombie.pirate"};
    if (!doublerOwned) mine.insert(mine.begin(), "com.shamble.coindoubler");
    EXPECT_EQ(events["AttemptingToBuy"], static_cast<int>(mine.size()));
    EXPECT_EQ(events["ZombieBought"], 1);
    EXPECT_EQ(bought, mine);
  }

  // ---- The last launch: a fresh data folder, the same store account ----
  // The settings' restore button. The settings open from the pause panel, which a headless run
  // reaches only through a focus change, so this launch runs in the test's process.
  const std::filesystem::path fresh = game.root() / "fresh";
  std::filesystem::create_directories(fresh);
  engine::Paths::SetDataDir(fresh.string());
  test_support::BootTheGame(6.0);
  ASSERT_NE(GameManager::Instance(), nullptr);
  GameManager::Instance()->onButtonPressed("Settings");
  engine::Engine::RunSeconds(1.0);
  PopupManager* popups = PopupManager::Instance();
  ASSERT_NE(popups, nullptr);
  Dialog* settings = popups->ActivePopup();
  ASSERT_NE(settings, nullptr);
  engine::GameObject* restore = engine::UiLookup::Find(settings->gameObject(), "Dialog_Box/Restore");
  ASSERT_NE(restore, nullptr);
  {
    engine::Vector2 c[4];
    restore->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    const engine::Vector2 at = (c[0] + c[2]) * 0.5f;
    engine::Input::MouseDown(at);
    engine::Engine::RunFrames(1);
    engine::Input::MouseUp(at);
  }
  engine::Engine::RunSeconds(3.0);
  // The store's answer: the "restored" box over the settings.
  Dialog* answer = popups->ActivePopup();
  ASSERT_NE(answer, nullptr);
  EXPECT_NE(answer, settings);
  ASSERT_NE(SaveManager::Instance(), nullptr);
  EXPECT_TRUE(SaveManager::Instance()->SaveNow());
  test_support::ShutTheGame();
  engine::Paths::SetDataDir(game.root().string());

  const Launch printed = game.RunIn(fresh, "--print-save");
  ASSERT_EQ(printed.exitCode, 0) << printed.out;
  const json restored = json::parse(printed.out, nullptr, false);
  ASSERT_TRUE(restored.is_object()) << printed.out;
  const json restoredExpected = {
      {"CoinDoubler", true},
      {"EnabledOverrides", {"Pirate"}},
      {"Coins", 0},  // a restore grants no consumable
      {"StarterPacksBought", json::array()},
      {"TutorialIndex", -1},  // a purchase, a restored one too, ends the tutorial
  };
  for (const auto& [key, value] : restoredExpected.items())
    EXPECT_EQ(restored.value(key, json()), value) << key;
  EXPECT_EQ(restored.at("Pirate").at(0), 2) << "the pirate is owned again";
  std::vector<std::string> restoredProducts;
  for (const json& e : Analytics(fresh))
    if (e.at("event") == "Purchased") restoredProducts.push_back(e.at("parameters").at("Product"));
  std::sort(restoredProducts.begin(), restoredProducts.end());
  EXPECT_EQ(restoredProducts, std::vector<std::string>(owned.begin(), owned.end()));
  EXPECT_EQ(ReadJson(game.Store() / "purchases.json"), store) << "a restore charges nothing";
}

}  // namespace
}  // namespace shamble
