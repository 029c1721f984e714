// The watch-to-skip offer in the assembled game: the collection screen's detail panel rolls it when it
// shows after a new match count that is a multiple of the authored period, lays the skip button over
// the offered mission's row, and the simulated ad network's SKIP_UPGRADE video finishes that mission
// through the collection screen; the analytics file and the save show what happened.
#include "menus/skip/skip_upgrade.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/ad_mediation_sdk.h"
#include "engine/services/paths.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "menus/collection/character_information.h"
#include "menus/collection/zombie_collection_screen.h"
#include "menus/collection/zombie_screen_data_events.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/score/score_manager.h"
#include "progression/stats/stats_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "tests/app/game_boot.h"
#include "tests/app/ui_taps.h"
#include "tests/support/file_bytes.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;
using engine::AdMediationSdk;

class SkipUpgradeInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrintToStderr(false);
    ScoreManager::ResetStatics();
    engine::AdScript script;
    script.sessionDelaySeconds = 0.5;
    script.videoSeconds = 2.0;
    script.shows = shows;
    AdMediationSdk::SetScript(script);
    AdMediationSdk::getInstance()->ClearCalls();
  }
  void Boot() {
    test_support::BootPastTheTutorial();
    engine::Engine::RunSeconds(6.0);  // past the splash; the ad network's session is up
    ASSERT_TRUE(S::IsOnMainScreen());
    screen = ZombieCollectionScreen::instance.get();
    ASSERT_NE(screen, nullptr);
    panel = screen->DataEvents();
    ASSERT_NE(panel, nullptr);
    offer = panel->skipUpgradeOffer.get();
    ASSERT_NE(offer, nullptr) << "the collection's panel carries the offer";
    EXPECT_EQ(offer->watchAdToSkipUpgradeFrequency, 5) << "the authored period";
  }
  void TearDown() override {
    doubles_.reset();
    test_support::ShutTheGame();
    AdMediationSdk::ClearScript();
    ScoreManager::ResetStatics();
    engine::Paths::SetDataDir(dir.string());
    engine::Log::SetPrintToStderr(true);
  }
  static SaveManager& Save() { return *SaveManager::Instance(); }
  static CharacterLifetimeFlowDataObject* Flow(Characters c) { return StatsManager::Current()->ExtraInfo(c); }
  // The popups up (the start's chain, the no-video dialog) closed until none is left.
  static void CloseThePopups() {
    for (int i = 0; i < 10; ++i) {
      Dialog* top = PopupManager::Instance()->ActivePopup();
      if (!top) return;
      top->Close();
      engine::Engine::RunSeconds(0.6);
    }
  }
  // The collection's button; in the tutorial (whose first part makes that button play) the
  // navigation it leads to afterwards.
  static void Open(bool tutorial = false) {
    if (tutorial)
      S::onZombieCollectionButtonHit();
    else
      GameManager::Instance()->onButtonPressed("Collection");
    engine::Engine::RunSeconds(1.5);  // behind the wipe, the cards refreshed
    ASSERT_TRUE(S::IsOnZombipedia());
    CloseThePopups();
  }
  static void Leave() {
    GameManager::Instance()->onButtonPressed("Main");
    engine::Engine::RunSeconds(1.5);
    ASSERT_FALSE(S::IsOnZombipedia());
  }
  // One showing of the collection screen with `played` matches in the save: whether it offered.
  bool VisitAt(int played, bool tutorial = false) {
    Save().SetSaveData("MatchesPlayed", played);
    Open(tutorial);
    const bool offered = static_cast<bool>(offer->skippableMission);
    Leave();
    return offered;
  }
  // The "Watch To Skip" events of the analytics file, as {Triggered, Seen, Watched}.
  std::vector<std::vector<bool>> Reports() const {
    std::vector<std::vector<bool>> out;
    std::istringstream in(engine::test_support::ReadBytes(dir.string() + "/analytics.jsonl"));
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
      if (!e.is_object() || e.value("event", "") != "Watch To Skip") continue;
      const nlohmann::json& p = e["parameters"];
      auto flag = [&p](const char* key) { return p.contains(key) && p[key] == true; };
      out.push_back({flag("Triggered"), flag("Seen"), flag("Watched")});
    }
    return out;
  }
  // The offered mission's row on the panel (its index in the holder's upgrade conditions).
  int OfferedRow(Characters holder) const {
    const std::vector<MissionData>* missions = Flow(holder)->GetUpgradeConditions();
    if (!missions) return -1;
    for (std::size_t i = 0; i < missions->size(); ++i)
      if ((*missions)[i].mission == offer->skippableMission) return static_cast<int>(i);
    return -1;
  }
  static engine::Vector2 Centre(engine::GameObject* g) {
    engine::Vector2 c[4];
    g->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
  // A run from the main screen, left to walk into the bottom wall, declined, and continued from the
  // results to the collection screen.
  static void PlayARunToTheCollection() {
    GameManager::Instance()->onButtonPressed("Intro");
    for (double t = 0; t < 40 && !S::IsInGameOver(); t += 1.0 / 60.0) engine::Engine::RunFrames(1);
    ASSERT_TRUE(S::IsInGameOver());
    engine::Engine::RunSeconds(0.6);
    test_support::TapUi(test_support::kNoThanks);
    ASSERT_TRUE(S::IsOnResults());
    engine::Engine::RunSeconds(1.0);
    test_support::TapUi(test_support::kResultsContinue);
    engine::Engine::RunSeconds(1.5);
    ASSERT_TRUE(S::IsOnZombipedia());
    CloseThePopups();
  }
  int Run(std::vector<std::string> args, std::string* out) {
    args.insert(args.begin(), "shamble");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    const int rc = RunGame(static_cast<int>(argv.size()), argv.data());
    *out = testing::internal::GetCapturedStdout();
    return rc;
  }

  std::vector<engine::AdShowOutcome> shows;
  ZombieCollectionScreen* screen = nullptr;
  ZombieScreenDataEvents* panel = nullptr;
  SkipUpgradeOffer* offer = nullptr;
  std::unique_ptr<test_support::ScopedFoundationDoubles> doubles_;
  engine::test_support::TempDataDir dir{"shamble-skip-upgrade"};
};

TEST_F(SkipUpgradeInGame, ItRollsOnANewMultipleOfTheMatchCountAfterTheFirstShowingOnly) {
  Boot();
  EXPECT_FALSE(VisitAt(5)) << "the first showing after start-up never rolls";
  EXPECT_FALSE(VisitAt(5)) << "5 -> 5: no new match (back from the store)";
  EXPECT_FALSE(VisitAt(7)) << "5 -> 7: not a multiple";
  EXPECT_FALSE(VisitAt(9));
  EXPECT_TRUE(VisitAt(10)) << "9 -> 10";
  EXPECT_FALSE(VisitAt(14));
  EXPECT_TRUE(VisitAt(15)) << "14 -> 15";
  EXPECT_FALSE(VisitAt(19));
  // During the tutorial no offer, whatever the count.
  const FoundationPorts wired = foundationPorts();
  doubles_ = std::make_unique<test_support::ScopedFoundationDoubles>(wired);
  doubles_->screens.fn.IsTutorialCompleted = [] { return false; };
  EXPECT_FALSE(VisitAt(20, true)) << "19 -> 20 in the tutorial";
  // Each offer was shown on the selected Civilian's row and left unwatched.
  EXPECT_EQ(Reports(), (std::vector<std::vector<bool>>(2, {true, true, false})))
      << engine::test_support::ReadBytes(dir.string() + "/analytics.jsonl");
}

TEST_F(SkipUpgradeInGame, AnOfferWhoseHolderIsNeverSelectedIsReportedUnseen) {
  Boot();
  // Grandma owned and fully upgraded, and the current zombie: only the Civilian has missions left.
  for (int field : {0, 1})
    Save().SetListFieldSaveData("Grandma", field,
                                field == 0 ? static_cast<std::int32_t>(ZombieStatus::AVAILABLE) : 4);
  Flow(Characters::Grandma)->GetStatus();
  Save().SetSaveData("CurrentZombie", static_cast<int>(Characters::Grandma));
  EXPECT_FALSE(VisitAt(9));
  Save().SetSaveData("MatchesPlayed", 10);
  Open();
  ASSERT_TRUE(offer->skippableMission);
  EXPECT_GE(OfferedRow(Characters::Civilian), 0) << "the Civilian's mission is offered";
  ASSERT_NE(panel->SelectedCard(), nullptr);
  EXPECT_EQ(panel->SelectedCard()->CharacterID(), Characters::Grandma);
  EXPECT_FALSE(offer->shown()) << "no button while its holder is not selected";
  ASSERT_NE(offer->skipUpgrade.get(), nullptr) << "made with the panel";
  EXPECT_FALSE(offer->skipUpgrade->gameObject()->activeSelf());
  Leave();
  EXPECT_EQ(Reports(), (std::vector<std::vector<bool>>{{true, false, false}}));
  EXPECT_FALSE(VisitAt(10)) << "the offer went with the visit";
  EXPECT_EQ(Reports().size(), 1u) << "nothing to report without an offer";
}

// The first press finds no video (the no-video dialog, the button stays); the second plays it and
// the mission is finished as if paid for.
class SkipUpgradeVideo : public SkipUpgradeInGame {
 protected:
  SkipUpgradeVideo() { shows = {engine::AdShowOutcome::Failure}; }
};

TEST_F(SkipUpgradeVideo, AfterARealMatchTheSkipVideoFinishesTheOfferedMission) {
  Boot();
  EXPECT_FALSE(VisitAt(4));
  PlayARunToTheCollection();
  EXPECT_EQ(Save().GetIntSaveData("MatchesPlayed", 0), 5) << "the run counted";
  ASSERT_TRUE(offer->skippableMission) << "4 -> 5 rolled on the way back";
  const int row = OfferedRow(Characters::Civilian);
  ASSERT_GE(row, 0);
  ASSERT_NE(panel->SelectedCard(), nullptr);
  ASSERT_EQ(panel->SelectedCard()->CharacterID(), Characters::Civilian);

  // The button lies over the whole row, its mask as wide as the mission's progress.
  SkipUpgrade* button = offer->skipUpgrade.get();
  ASSERT_NE(button, nullptr);
  engine::GameObject* rowObj = panel->missionControls[row].get();
  EXPECT_EQ(button->gameObject()->parent(), rowObj);
  EXPECT_TRUE(button->gameObject()->activeInHierarchy());
  EXPECT_EQ(button->skipIndex, row);
  const float width = rowObj->GetComponent<engine::RectTransform>()->rectWidth();
  EXPECT_FLOAT_EQ(button->GetComponent<engine::RectTransform>()->rectWidth(), width);
  EXPECT_FLOAT_EQ(button->gameObject()->FindChild("Mask")->GetComponent<engine::RectTransform>()->rectWidth(),
                  width * offer->skippableMission->GetMissionProgress());
  for (std::size_t i = 0; i < panel->missionControls.size(); ++i)
    if (static_cast<int>(i) != row) {
      EXPECT_EQ(panel->missionControls[i]->GetComponentInChildren<SkipUpgrade>(true), nullptr);
    }

  // No video: the ad service's own dialog, nothing else; the button stays.
  const std::shared_ptr<CharacterMissionDataObject> mission = offer->skippableMission;
  const int slot = mission->saveArrayIndex;
  ASSERT_GE(slot, 2);
  test_support::TapAt(Centre(button->gameObject()));
  engine::Engine::RunSeconds(1.0);
  Dialog* none = PopupManager::Instance()->ActivePopup();
  ASSERT_NE(none, nullptr) << "the no-video dialog";
  CloseThePopups();
  EXPECT_FALSE(mission->IsComplete());
  ASSERT_EQ(offer->skipUpgrade.get(), button);
  EXPECT_TRUE(button->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Reports().empty());

  // The video plays to its reward: the mission is finished through the collection screen.
  test_support::TapAt(Centre(button->gameObject()));
  engine::Engine::RunSeconds(4.0);
  EXPECT_TRUE(mission->IsComplete());
  EXPECT_FALSE(offer->skippableMission);
  EXPECT_FALSE(button->gameObject()->activeSelf()) << "the button goes with the offer";
  EXPECT_EQ(Reports(), (std::vector<std::vector<bool>>{{true, true, true}}));
  // A second reward (the button pressed twice) finishes nothing more and reports nothing.
  button->PostAd(1);
  offer->OnSkipUpgrade(row);
  EXPECT_EQ(Reports().size(), 1u);
  engine::Engine::RunSeconds(4.0);  // the finish's presentation
  Leave();
  EXPECT_EQ(Reports().size(), 1u) << "leaving afterwards reports nothing more";
  ASSERT_TRUE(Save().SaveNow());
  test_support::ShutTheGame();

  // The save shows the finished mission and the video's view.
  std::string out;
  ASSERT_EQ(Run({"--print-save", "--data-dir", dir.string()}, &out), 0);
  const nlohmann::json save = nlohmann::json::parse(out, nullptr, false);
  ASSERT_TRUE(save.contains("Civilian")) << out;
  EXPECT_EQ(save["Civilian"][slot], -1) << save["Civilian"].dump();
  ASSERT_TRUE(save.contains("SKIP_UPGRADE"));
  EXPECT_EQ(save["SKIP_UPGRADE"].size(), 1u);
}

}  // namespace
}  // namespace shamble
