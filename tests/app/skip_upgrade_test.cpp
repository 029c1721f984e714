// The watch-to-skip offer in the assembled game, with the shipped roster and missions: when it rolls,
// the skip button over the offered row, the video that finishes the mission, and the reports.
#include "menus/skip/skip_upgrade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/progression_records.h"
#include "progression/default_ports.h"
#include "progression/ports.h"
#include "screens/rewarded_video_port.h"
#include "tests/app/game_boot.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

struct Videos : DefaultRewardedVideoPort {
  std::vector<AdZones> shown;
  bool pays = true;
  void ShowCoinMinerAd(AdZones zone, Reward onReward) override {
    shown.push_back(zone);
    if (pays && onReward) onReward(1);
  }
};

struct Events : DefaultProgressionServicesPort {
  std::vector<Params> skips;
  void TrackEvent(const std::string& event, const Params& params) override {
    if (event == "Watch To Skip") skips.push_back(params);
  }
};

class SkipUpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrintToStderr(false);
    test_support::BootTheGame(4.0);
    // After the boot: the game's wiring installs the ad service's videos.
    videoPort_ = std::make_unique<ScopedRewardedVideoPort>(&videos);
    const FoundationPorts game = foundationPorts();
    doubles_ = std::make_unique<test_support::ScopedFoundationDoubles>(game);
    doubles_->screens.fn.IsTutorialCompleted = [this] { return tutorialDone; };
    ProgressionPorts p = progressionPorts();
    p.services = &events;
    ports_ = std::make_unique<ScopedProgressionPorts>(p);
    engine::Templates::Register("SkipUpgradeTest_Button", [](engine::GameObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<SkipUpgrade>();
      auto* mask = engine::GameObject::Create("Mask", &root);
      mask->AddComponent<engine::RectTransform>()->sizeDelta = engine::Vector2{0, 40};
    });
    auto* panel = engine::GameObject::Create("Panel");
    panel->AddComponent<engine::RectTransform>()->sizeDelta = engine::Vector2{800, 600};
    offer = panel->AddComponent<SkipUpgradeOffer>();
    offer->skipUpgradeTemplate = "SkipUpgradeTest_Button";
    offer->collectionSkipUpgrade = [this](int i) { finished.push_back(i); };
  }
  void TearDown() override {
    ports_.reset();
    doubles_.reset();
    videoPort_.reset();
    test_support::ShutTheGame();
    engine::Log::SetPrintToStderr(true);
  }
  static void Played(int n) { SaveManager::Instance()->SetSaveData("MatchesPlayed", n); }
  // A showing of the panel at `n` matches: whether it offered.
  bool ShowAt(int n) {
    Played(n);
    offer->RollForSkipUnlockable(false);
    return static_cast<bool>(offer->skippableMission);
  }
  // The owner of the offered mission and its row index.
  std::pair<CharacterLifetimeFlowDataObject*, int> Holder() {
    for (const CharacterVars& v : CharactersDataObject::Load()->CharacterVarsList())
      if (auto* life = ProgressionRecords::Get().Lifetime(v.extraInfo))
        if (const auto* missions = life->GetUpgradeConditions())
          for (std::size_t i = 0; i < missions->size(); ++i)
            if ((*missions)[i].mission == offer->skippableMission) return {life, static_cast<int>(i)};
    return {nullptr, -1};
  }

  bool tutorialDone = true;
  Videos videos;
  std::unique_ptr<ScopedRewardedVideoPort> videoPort_;
  Events events;
  std::vector<int> finished;
  SkipUpgradeOffer* offer = nullptr;
  std::unique_ptr<test_support::ScopedFoundationDoubles> doubles_;
  std::unique_ptr<ScopedProgressionPorts> ports_;
  engine::test_support::TempDataDir dir{"shamble-skip-upgrade"};
};

TEST_F(SkipUpgradeTest, ItRollsOnANewMultipleOfTheMatchCountAfterTheFirstShowingOnly) {
  // The shipped start owns a character with unfinished missions: a forced roll finds one.
  offer->RollForSkipUnlockable(true);
  ASSERT_TRUE(offer->skippableMission) << "an owned character below its top level has missions left";
  offer->prevMatchesPlayed = 0;

  EXPECT_FALSE(ShowAt(5)) << "the first showing after start-up never rolls";
  EXPECT_FALSE(ShowAt(5)) << "5 -> 5: no new match";
  EXPECT_FALSE(ShowAt(7)) << "5 -> 7: not a multiple";
  EXPECT_FALSE(ShowAt(9));
  EXPECT_TRUE(ShowAt(10)) << "9 -> 10";
  EXPECT_FALSE(ShowAt(10)) << "back from the store: the offer goes and none is rolled";
  EXPECT_FALSE(ShowAt(14));
  EXPECT_TRUE(ShowAt(15)) << "14 -> 15";
  Played(19);
  offer->RollForSkipUnlockable(false);
  tutorialDone = false;
  EXPECT_FALSE(ShowAt(20)) << "never in the tutorial";
  tutorialDone = true;
  EXPECT_FALSE(ShowAt(24));
  EXPECT_TRUE(ShowAt(25));
  // 4 -> 5 with the default period.
  offer->prevMatchesPlayed = 4;
  EXPECT_TRUE(ShowAt(5));
}

TEST_F(SkipUpgradeTest, TheSkipVideoFinishesTheOfferedMissionAndReportsAllTrue) {
  offer->RollForSkipUnlockable(true);
  ASSERT_TRUE(offer->skippableMission);
  auto [holder, index] = Holder();
  ASSERT_NE(holder, nullptr);

  // The holder's rows are filled: only the offered row gets the button, over the whole row.
  auto* rows = engine::GameObject::Create("Rows", offer->gameObject());
  const auto& missions = *holder->GetUpgradeConditions();
  std::vector<engine::GameObject*> rowObjs;
  offer->HideSkipButton();
  for (std::size_t i = 0; i < missions.size(); ++i) {
    auto* row = engine::GameObject::Create("Row" + std::to_string(i), rows);
    row->AddComponent<engine::RectTransform>()->sizeDelta = engine::Vector2{600, 80};
    rowObjs.push_back(row);
    offer->FillMissionRow(*row, static_cast<int>(i), missions[i].mission.get());
  }
  ASSERT_NE(offer->skipUpgrade.get(), nullptr);
  SkipUpgrade& button = *offer->skipUpgrade;
  EXPECT_EQ(button.gameObject()->parent(), rowObjs[index]);
  EXPECT_EQ(button.skipIndex, index);
  auto* rect = button.GetComponent<engine::RectTransform>();
  EXPECT_FLOAT_EQ(rect->rectWidth(), 600.0f);
  EXPECT_FLOAT_EQ(
      button.gameObject()->FindChild("Mask")->GetComponent<engine::RectTransform>()->sizeDelta.get().x,
      600.0f * offer->skippableMission->GetMissionProgress());

  // No video: nothing happens, the button stays.
  videos.pays = false;
  button.WatchAd();
  EXPECT_TRUE(finished.empty());
  EXPECT_TRUE(offer->skippableMission);
  // The video pays: the collection screen finishes that row's mission; the offer is used up.
  videos.pays = true;
  button.WatchAd();
  ASSERT_EQ(videos.shown.size(), 2u);
  EXPECT_EQ(videos.shown.back(), AdZones::SKIP_UPGRADE);
  EXPECT_EQ(finished, std::vector<int>{index});
  EXPECT_FALSE(offer->skippableMission);
  EXPECT_EQ(offer->skipUpgrade.get(), nullptr);
  ASSERT_EQ(events.skips.size(), 1u);
  EXPECT_EQ(events.skips[0], (Events::Params{{"Triggered", "true"}, {"Seen", "true"}, {"Watched", "true"}}));
  // Leaving afterwards reports nothing more.
  offer->gameObject()->SetActive(false);
  EXPECT_EQ(events.skips.size(), 1u);
}

TEST_F(SkipUpgradeTest, LeavingReportsWhetherTheOfferWasSeen) {
  for (const bool seen : {false, true}) {
    SCOPED_TRACE(seen);
    events.skips.clear();
    offer->gameObject()->SetActive(true);
    offer->RollForSkipUnlockable(true);
    ASSERT_TRUE(offer->skippableMission);
    if (seen) {
      // The game's own skip button this time.
      offer->skipUpgradeTemplate = "SkipUpgradeButton";
      auto* row = engine::GameObject::Create("Row", offer->gameObject());
      row->AddComponent<engine::RectTransform>();
      offer->FillMissionRow(*row, 0, offer->skippableMission.get());
      ASSERT_NE(offer->skipUpgrade.get(), nullptr);
      EXPECT_NE(offer->skipUpgrade->gameObject()->FindChild("Mask"), nullptr);
    }
    offer->gameObject()->SetActive(false);
    ASSERT_EQ(events.skips.size(), 1u);
    EXPECT_EQ(
        events.skips[0],
        (Events::Params{{"Triggered", "true"}, {"Seen", seen ? "true" : "false"}, {"Watched", "false"}}));
    EXPECT_EQ(offer->skipUpgrade.get(), nullptr);
  }
  // Without an offer, leaving reports nothing.
  events.skips.clear();
  offer->gameObject()->SetActive(true);
  offer->skippableMission.reset();
  offer->gameObject()->SetActive(false);
  EXPECT_TRUE(events.skips.empty());
}

}  // namespace
}  // namespace shamble
