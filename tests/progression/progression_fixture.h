// The progression tests' fixture: a fresh engine and data folder, crafted progression records, the
// per-character save lists the zombie-of-the-cycle manager registers, and doubles of the screens and
// services ports that record banners, events and the tutorial's answers.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "field/acts/acts_data_object.h"
#include "foundation/core/event_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "progression/characters/progression_records.h"
#include "progression/default_ports.h"
#include "progression/stats/stats_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/temp_data_dir.h"

namespace shamble::progression_test {

// One message as handed to AddMessage; the notification type is dropped.
struct Banner {
  Characters character;
  bool asHuman;
  std::string text;
};

// Tests set the answers directly: the tutorial counts as completed by default, yet no single step
// counts as passed until its name is put in passed, and there is no acts record until acts is
// pointed at one.
struct ScreensDouble : DefaultProgressionScreensPort {
  std::vector<Banner> banners;
  bool tutorialCompleted = true;
  std::vector<std::string> passed;
  const ActsDataObject* acts = nullptr;
  void AddMessage(Characters c, bool asHuman, const std::string& text, GameNotificationType) override {
    banners.push_back({c, asHuman, text});
  }
  bool IsTutorialCompleted() override { return tutorialCompleted; }
  bool PassedTutorial(const std::string& step) override {
    for (const auto& p : passed)
      if (p == step) return true;
    return false;
  }
  const ActsDataObject* PlayerActsInfo() override { return acts; }
};

struct ServicesDouble : DefaultProgressionServicesPort {
  std::vector<std::string> events;  // "Name ID=Cop Level=LEVEL_2"
  int zombiesCollected = 0;
  // Parameters are appended in the order Params iterates them, so an expected string has to list
  // them in that order.
  void TrackEvent(const std::string& event, const Params& params) override {
    std::string line = event;
    for (const auto& [k, v] : params) line += " " + k + "=" + v;
    events.push_back(line);
  }
  // Adds up the amounts for this one kind and ignores the others.
  void IncrementAchievementProgress(const char* kind, int amount) override {
    if (std::string(kind) == "ZombiesCollected") zombiesCollected += amount;
  }
  // Matches the start of the line, so an event name alone counts it whatever its parameters, and a
  // name followed by " ID=Cop" narrows it. A name that begins another event's name counts both.
  int Count(const std::string& prefix) const {
    int n = 0;
    for (const auto& e : events)
      if (e.rfind(prefix, 0) == 0) ++n;
    return n;
  }
};

// Templates that the lifetime records and the tests refer to by name; the target and restriction
// are given when a mission is built. Some come in pairs that differ in one point: RunCoins is
// Coins already typed SINGLE_RUN, and Clean is Waves with infectHumans off. Shield alone uses a
// float statistic.
inline const char* kMissions = R"({"missions": [
  {"name": "InfectCops", "kind": "Infect", "titleID": "T_INFECT_COPS", "intStat": "STAT_INFECT_HUMANS",
   "targetCharacterType": "SPECIFIC", "targetCharacters": ["Cop"]},
  {"name": "InfectAll", "kind": "Infect", "titleID": "T_INFECT", "intStat": "STAT_INFECT_HUMANS",
   "targetCharacterType": "ALL"},
  {"name": "Clean", "kind": "SurviveWave", "titleID": "T_WAVES", "intStat": "STAT_SURVIVED_WAVES",
   "infectHumans": false},
  {"name": "Waves", "kind": "SurviveWave", "titleID": "T_WAVES", "intStat": "STAT_SURVIVED_WAVES"},
  {"name": "Coins", "kind": "Generic", "titleID": "T_COINS", "intStat": "STAT_COLLECT_COINS"},
  {"name": "RunCoins", "kind": "Generic", "titleID": "T_COINS", "missionType": "SINGLE_RUN",
   "intStat": "STAT_COLLECT_COINS"},
  {"name": "Shield", "kind": "Generic", "titleID": "T_SHIELD", "floatStat": "STAT_STAY_INVINCIBLE",
   "targetValueF": 2.5},
  {"name": "Dance", "kind": "Generic", "titleID": "T_DANCE", "intStat": "STAT_HUMANS_DANCE"},
  {"name": "Limbos", "kind": "Limbo", "titleID": "T_LIMBO", "intStat": "STAT_LIMBO", "targetLimboType": "ALL"},
  {"name": "Pickups", "kind": "Pickup", "titleID": "T_PICKUPS", "intStat": "STAT_USE_PARTY_FAVOUR",
   "targetPickupsType": "ALL"}
]})";

// Civilian: three levels of missions; Cop and Grandma unlock by bites; Swat's upgrade cannot work.
inline const char* kLifetimes = R"({"records": [
  {"name": "Civilian_Lifetime", "character": "Civilian", "countForUnlock": 0,
   "coinCost_lvl2": 250, "coinCost_lvl3": 100, "coinCost_lvl4": 1000,
   "upgradeConditions_Level2": [{"mission": "InfectAll", "type": "SINGLE_RUN", "targetValue": 50},
                                {"mission": "Clean", "type": "NO_RESTRICTION", "targetValue": 5}],
   "upgradeConditions_Level3": [{"mission": "Waves", "type": "SINGLE_WAVE", "targetValue": 9},
                                {"mission": "Coins", "type": "NO_RESTRICTION", "targetValue": 100},
                                {"mission": "Limbos", "type": "NO_RESTRICTION", "targetValue": 2}],
   "upgradeConditions_Level4": [{"mission": "Pickups", "type": "SINGLE_RUN", "targetValue": 3}]},
  {"name": "Cop_Lifetime", "character": "Cop", "countForUnlock": 3, "cost": 1500, "coinCost_lvl2": 250,
   "upgradeConditions_Level2": [{"mission": "InfectCops", "type": "NO_RESTRICTION", "targetValue": 10}]},
  {"name": "Grandma_Lifetime", "character": "Grandma", "countForUnlock": 2},
  {"name": "Alien_Lifetime", "character": "Alien", "countForUnlock": 1},
  {"name": "Swat_Lifetime", "character": "Swat", "countForUnlock": 5,
   "upgradeConditions_Level2": [{"mission": "Coins", "type": "NO_RESTRICTION", "targetValue": 1},
                                {"mission": "Coins", "type": "NO_RESTRICTION", "targetValue": 1},
                                {"mission": "Coins", "type": "NO_RESTRICTION", "targetValue": 1}]}
]})";

// Civilian_Lifetime sits in both collections, Nobody_Lifetime matches no record in kLifetimes, and
// some percentage lists are empty or shorter than the member list, so code reading this meets
// repeated, unknown and missing entries.
inline const char* kCollections = R"({"name": "CollectionListDataObject", "List": [
  {"name": "Beach", "unlockPartyPointIncrement": 3, "upgradePartyPointMultiplier": 2,
   "charactersInCollection": ["Civilian_Lifetime", "Grandma_Lifetime", "Nobody_Lifetime"],
   "costPercentLevel2": [10, 20], "costPercentLevel3": [33, 20, 5], "costPercentLevel4": [50]},
  {"name": "Law", "unlockPartyPointIncrement": 7, "upgradePartyPointMultiplier": 4,
   "charactersInCollection": ["Cop_Lifetime", "Swat_Lifetime", "Civilian_Lifetime"],
   "costPercentLevel2": [10, 10, 10], "costPercentLevel3": [], "costPercentLevel4": []}
]})";

// SetUp installs the records and the save hook but makes no manager; the test body calls Start()
// for that, and can change records or doubles before it. Until then stats and save are null, and
// Record, Slot, Ate and Bite all go through them.
class ProgressionTest : public engine::test_support::EngineTest {
 protected:
  using Json = nlohmann::ordered_json;

  void SetUp() override {
    EngineTest::SetUp();
    InstallRecords(kMissions, kLifetimes, kCollections);
    // What the zombie of the cycle registers: one list per roster member, only the Civilian owned.
    SaveManager::onInitialize.Add([] {
      // Runs when the save initializes, not here in SetUp. It captures nothing from the fixture
      // and asks for the manager at that moment.
      SaveManager* save = SaveManager::Instance();
      for (int i = 0; i < kCharacterCount; ++i) {
        // Each character gets its own list, so a write to one does not show in another. Index 0 is
        // 2 for the Civilian and 1 for the rest, index 1 is 1 or 0 for owned or not, and the zeros
        // from index 2 on are mission slots without progress.
        auto list = std::make_shared<std::vector<std::int32_t>>(10, 0);
        (*list)[0] = i == 0 ? 2 : 1;
        (*list)[1] = i == 0 ? 1 : 0;
        save->ForceSetListSaveData(CharacterName(static_cast<Characters>(i)), list);
      }
      save->ForceSetSaveData("ZombiesCollected", 0.0f);
    });
  }

  // Call it again before Start() to run a test on other records. Json::parse throws on malformed
  // text, so a typo in a record fails the test at once.
  void InstallRecords(const char* missions, const char* lifetimes, const char* collections) {
    ProgressionRecords::Install(Json::parse(missions), Json::parse(lifetimes), Json::parse(collections));
  }

  // The statistics manager first (as the hub makes it), then the save.
  void Start() {
    stats = StatsManager::Instance();
    save = SaveManager::Instance();
    // A fatal assertion leaves just this function; the test body carries on after it.
    ASSERT_TRUE(save->dataLoadedFlag());
  }

  // Ask for characters that have a lifetime record, such as Civilian, Cop or Swat in the built-in
  // texts.
  CharacterLifetimeFlowDataObject& Record(Characters c) {
    CharacterLifetimeFlowDataObject* r = stats->ExtraInfo(c);
    EXPECT_NE(r, nullptr) << CharacterName(c);
    return *r;
  }
  // -99 is the fallback for a missing entry, distinct from 0 for no progress and -1 for done.
  int Slot(Characters c, int index) const { return save->GetListFieldSaveData(CharacterName(c), index, -99); }
  int Ate(Characters c) const { return save->GetIntSaveData(StatsManager::HumansAteKey(c), -99); }
  // Bites go one at a time through the statistics manager, so thresholds are crossed as in play:
  // three Cop bites reach its countForUnlock of 3.
  void Bite(Characters c, int times = 1) {
    for (int i = 0; i < times; ++i) stats->AteHuman(c);
  }
  // Counts an event by name while the test runs.
  int* Listen(const std::string& event) {
    // Each counter lives in its own heap block, so the pointer held by the listener and the test
    // stays valid when the vector grows.
    counters_.push_back(std::make_unique<int>(0));
    int* n = counters_.back().get();
    EventManager::StartListening(event, EventListener::Named(this, event, [n] { ++*n; }));
    return n;
  }

  // Members are built in this order and destroyed in reverse: the folder outlasts the rest, and
  // the two doubles outlive the ports scope that holds their addresses.
  engine::test_support::TempDataDir data{"shamble-progression"};
  ScreensDouble screens;
  ServicesDouble services;
  ScopedProgressionPorts ports{{.screens = &screens, .services = &services}};
  StatsManager* stats = nullptr;
  SaveManager* save = nullptr;

 private:
  std::vector<std::unique_ptr<int>> counters_;
};

}  // namespace shamble::progression_test
