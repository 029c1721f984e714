// Rewarded videos, the consent question and haptics in the assembled game: the game-over panel's
// video button revives a dead run once, the coin video rolls its coins into the header, the consent
// dialog comes once when the network asks and the saved consent reaches it at the next start, and
// the line's and the field's haptic requests reach the phone. Also the scripted run of the executable.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_controls.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/services/ad_mediation_sdk.h"
#include "engine/services/haptics_engine.h"
#include "engine/services/link_opener.h"
#include "engine/services/paths.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/text_localizer.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "progression/score/score_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/run/game_over_information_updater.h"
#include "services/ads/ad_mediation_manager.h"
#include "services/ads/gdpr_handler.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;
using engine::AdMediationSdk;

// Plays the assembled game against a scripted ad network. SetUp only prepares the network; each
// test calls Boot itself, and may shut the game and boot it again to see what a later start makes
// of the save.
class AdsInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::AdScript s;
    s.sessionDelaySeconds = 0.5;
    s.videoSeconds = 2.0;
    s.gdprRequest = gdprRequest;
    AdMediationSdk::SetScript(s);
    // The network object is shared by the tests of one process, so its list of calls is emptied
    // before each.
    AdMediationSdk::getInstance()->ClearCalls();
    engine::LinkOpener::ClearOpened();
  }
  void TearDown() override {
    // The game is shut while its script is still set. The data folder is a member, so it outlives
    // this step and is there for whatever shutting down writes.
    test_support::ShutTheGame();
    AdMediationSdk::ClearScript();
  }
  static void Boot() {
    test_support::BootPastTheTutorial();
    RunControls::Create(false);  // its arrow keys swipe
    // Well beyond the script's half second of session delay, so the ad session has started when a
    // test goes on.
    engine::Engine::RunSeconds(6.0);
    ASSERT_TRUE(S::IsOnMainScreen());
  }
  // Tests the condition before each frame, so one that already holds costs no frame, and once more
  // after the last. Each frame counts as 1/60 s: a limit of 5.0 allows about 300 frames.
  template <class F>
  static bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    return condition();
  }
  // Taps the element at `path` below `root` through the hit test.
  static void Tap(engine::GameObject* root, const char* path) {
    engine::GameObject* obj = engine::UiLookup::Find(root, path);
    ASSERT_NE(obj, nullptr) << path;
    ASSERT_TRUE(obj->activeInHierarchy()) << path;
    engine::Vector2 c[4];
    obj->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    // Corners 0 and 2 lie opposite each other, so their mean is the centre: (100, 40) and (300,
    // 80) give (200, 60).
    const engine::Vector2 at = (c[0] + c[2]) * 0.5f;
    engine::Input::MouseDown(at);
    // Press and release fall in different frames, so the interface sees the button held before it
    // is let go.
    engine::Engine::RunFrames(1);
    engine::Input::MouseUp(at);
    engine::Engine::RunSeconds(0.3);  // the button fires 0.15 s into its click
  }
  static SaveManager& Save() { return *SaveManager::Instance(); }
  // The save keeps one list entry for each view of a zone; a zone never viewed has no list and
  // counts as 0.
  static std::size_t Views(const char* zone) {
    LongList l = Save().GetLongListSaveData(zone, nullptr);
    return l ? l->size() : 0;
  }
  static int Calls(const std::string& prefix) {
    int n = 0;
    // A match counts only at the start of the call's text, so "SetGDPRState" counts calls with any
    // state and "SetGDPRState(3)" just those with 3. The comparison adds 0 or 1.
    for (const auto& c : AdMediationSdk::getInstance()->Calls()) n += c.rfind(prefix, 0) == 0;
    return n;
  }

  // Set by a derived fixture's constructor, which runs before SetUp copies it into the script.
  bool gdprRequest = false;
  engine::test_support::TempDataDir dir{"shamble-ads-game"};
};

TEST_F(AdsInGame, TheVideoButtonRevivesADeadRunOnceAndRecordsTheView) {
  Boot();
  ASSERT_TRUE(AdMediationManager::SessionStarted());
  GameManager::Instance()->onButtonPressed("Intro");
  // Nothing steers the line here, so the run is left to die by itself within the limit.
  ASSERT_TRUE(RunUntil([] { return S::IsInGameOver(); }, 40.0));
  auto* updater = S::gameOver->GetComponent<GameOverInformationUpdater>();
  ASSERT_TRUE(updater->watchAdButton->activeSelf());
  Tap(S::gameOver.get(), "WatchAd_Button");
  // The tap runs on for about 0.3 s, far less than the 2 s of the video, so the panel must still
  // be there.
  EXPECT_TRUE(S::IsInGameOver()) << "the panel stays while the video plays";
  ASSERT_TRUE(RunUntil([] { return S::IsInHUD(); }, 5.0));
  EXPECT_TRUE(S::hasWatchedVideoInCurrentRun);
  EXPECT_EQ(S::Continues, 0) << "a video revive is not a paid continue";
  EXPECT_EQ(Views("SAVE_ME"), 1u);
  EXPECT_EQ(Calls("ShowRewardedAd(vz_save_me)"), 1);
  // The second death of the run offers no video.
  engine::Input::KeyTap("left");
  ASSERT_TRUE(RunUntil([] { return S::IsInGameOver(); }, 40.0));
  EXPECT_FALSE(updater->watchAdButton->activeSelf());
  EXPECT_EQ(Views("SAVE_ME"), 1u);
}

// The run is given up two frames into its video. The 4 s that follow outlast the 2 s video, so its
// end arrives while the results are shown and must not bring the run back.
TEST_F(AdsInGame, ARunDeclinedWhileItsVideoPlaysIsNotRevivedByIt) {
  Boot();
  GameManager::Instance()->onButtonPressed("Intro");
  ASSERT_TRUE(RunUntil([] { return S::IsInGameOver(); }, 40.0));
  GameManager::Instance()->onButtonPressed("SaveLife");
  engine::Engine::RunFrames(2);
  GameManager::Instance()->onButtonPressed("PostMatch");
  ASSERT_TRUE(S::IsOnResults());
  engine::Engine::RunSeconds(4.0);
  EXPECT_TRUE(S::IsOnResults()) << "the ended run stays ended";
  EXPECT_FALSE(AdMediationManager::ShowUnderWay());
}

TEST_F(AdsInGame, ACoinVideoAddsItsCoinsWithTheHeaderRollOut) {
  Boot();
  GameManager::Instance()->onButtonPressed("Collection");
  int updates = 0;
  // Listeners are told apart by owner and name, which lets the call below remove this one with an
  // empty function. It captures a local counter, so it has to be removed before the test returns.
  EventManager::StartListening("UpdateCurrency", EventListener::Named(this, "u", [&] { ++updates; }));
  const int coins = Currency::Read(Save(), Currency::kCoins);
  GameManager::Instance()->onButtonPressed("WatchVideoForCurrency");
  ASSERT_TRUE(RunUntil([&] { return Currency::Read(Save(), Currency::kCoins) != coins; }, 5.0));
  // The coin video is worth 50 coins; the saved balance and the score keeper's own must agree on
  // it.
  EXPECT_EQ(Currency::Read(Save(), Currency::kCoins), coins + 50);
  EXPECT_EQ(ScoreManager::GetCoinAmount(), coins + 50) << "the score keeper's balance follows";
  engine::GameObject* rollout = S::coinRoller.get();
  ASSERT_NE(rollout, nullptr);
  EXPECT_TRUE(rollout->activeSelf()) << "the header's roll-out counts the reward in";
  ASSERT_TRUE(RunUntil([&] { return updates > 0; }, 3.0));
  EventManager::StopListening("UpdateCurrency", EventListener::Named(this, "u", [] {}));
  EXPECT_EQ(Views("PREMIUM"), 1u);
}

// The same fixture with a network that asks for consent.
class ConsentInGame : public AdsInGame {
 protected:
  ConsentInGame() { gdprRequest = true; }
  static Dialog* Popup() {
    // Null both without a popup manager and without an open dialog.
    return PopupManager::Instance() ? PopupManager::Instance()->ActivePopup() : nullptr;
  }
};

TEST_F(ConsentInGame, AskedOnceWhenTheNetworkAsksAcceptedThenToldAtEveryStart) {
  Boot();
  ASSERT_TRUE(AdMediationManager::ShouldTriggerGDPRDialog());
  Dialog* dialog = Popup();
  ASSERT_NE(dialog, nullptr) << "the consent dialog is up";
  engine::GameObject* root = dialog->gameObject();
  auto* title = engine::UiLookup::Find(root, "Dialog_Box/Title")->GetComponent<engine::TextLabel>();
  EXPECT_EQ(title->text(), TextLocalizer::GetLocalizedString("GDPR_TITLE"));
  engine::GameObject* close = engine::UiLookup::Find(root, "Dialog_Box/Close_Button");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->activeSelf()) << "it can only be accepted";
  // Terms, twice: the privacy page each time, the dialog stays.
  Tap(root, "Dialog_Box/No_Button");
  Tap(root, "Dialog_Box/No_Button");
  EXPECT_EQ(engine::LinkOpener::Opened(), std::vector<std::string>(2, GDPRHandler::PrivacyPolicyUrl()));
  EXPECT_EQ(Popup(), dialog);
  // Opening the privacy page is not an answer, so the network has been told nothing yet.
  EXPECT_EQ(Calls("SetGDPRState"), 0);
  Tap(root, "Dialog_Box/Yes_Button");
  // Accepting sends state 3 to the network and saves the same number, which the next start reads
  // back.
  EXPECT_EQ(AdMediationSdk::getInstance()->Calls().back(), "SetGDPRState(3)");
  EXPECT_EQ(Save().GetIntSaveData("GDPRState", 0), 3);
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(Popup(), nullptr);

  // The next start: the saved consent goes to the network before any show, and nothing is asked.
  test_support::ShutTheGame();
  // Emptied between the two runs, so the single call expected below can only come from the second
  // start.
  AdMediationSdk::getInstance()->ClearCalls();
  Boot();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Calls("SetGDPRState(3)"), 1);
  GameManager::Instance()->onButtonPressed("WatchVideoForCurrency");
  engine::Engine::RunSeconds(3.0);
  const auto calls = AdMediationSdk::getInstance()->Calls();
  const auto consent = std::find(calls.begin(), calls.end(), "SetGDPRState(3)");
  const auto show = std::find(calls.begin(), calls.end(), "ShowRewardedAd(vz_premium)");
  ASSERT_NE(show, calls.end());
  // Both are positions in one copied list, so the smaller one was called first. Had the consent
  // call been missing, its iterator would be the end of the list and this would fail too.
  EXPECT_LT(consent, show);
}

TEST_F(ConsentInGame, AQuitWithoutAnswerAsksAgainAndAnOddSavedStateAsksAndTellsNothing) {
  Boot();
  ASSERT_NE(Popup(), nullptr);
  test_support::ShutTheGame();
  Boot();
  EXPECT_NE(Popup(), nullptr) << "asked again at the next start";
  // A state that is neither unanswered (0) nor accepted (3): the next start opens no dialog and
  // sends no state, although the network still asks.
  Save().SetSaveData("GDPRState", 2);
  // Written out before the game is shut, so the next Boot finds it.
  Save().SaveNow();
  test_support::ShutTheGame();
  AdMediationSdk::getInstance()->ClearCalls();
  Boot();
  EXPECT_EQ(Popup(), nullptr);
  EXPECT_EQ(Calls("SetGDPRState"), 0);
}

// The counterpart of the consent tests: the script leaves the request off, and two more seconds
// give a late dialog time to show up.
TEST_F(AdsInGame, WithoutTheNetworksRequestNoConsentDialog) {
  Boot();
  engine::Engine::RunSeconds(2.0);
  EXPECT_FALSE(AdMediationManager::ShouldTriggerGDPRDialog());
  EXPECT_EQ(PopupManager::Instance()->ActivePopup(), nullptr);
}

// Runs the executable's entry function inside the test process with a command line of its own.
// What such a run leaves in global state is put back by TearDown, or it would reach the next test.
class ScriptedRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs past the first-run tutorial.
    test_support::WriteSavePastTheTutorial();
    engine::Log::SetPrintToStderr(false);
    AdMediationSdk::SetScript(engine::AdScript{});
  }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    AdMediationSdk::ClearScript();
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::Paths::SetDataDir("");
    ScoreManager::ResetStatics();
  }
  // Returns the exit code; the standard output is captured in any case and handed over only when
  // asked for. The program name goes in before the pointers are taken, because inserting moves the
  // strings they point into.
  int Run(std::vector<std::string> args, std::string* out = nullptr) {
    args.insert(args.begin(), "shamble");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    const int rc = RunGame(static_cast<int>(argv.size()), argv.data());
    std::string o = testing::internal::GetCapturedStdout();
    if (out) *out = std::move(o);
    return rc;
  }
  engine::test_support::TempDataDir dir{"shamble-video-run"};
};

TEST_F(ScriptedRun, ADeadRunThatTapsTheVideoButtonGoesOnAndTheSaveHoldsOneView) {
  engine::LogCapture log;
  // The expectations rest on this seed and this input script together; changing either gives a
  // different run.
  ASSERT_EQ(Run({"--headless", "--play", "--seconds", "40", "--seed", "3", "--input",
                 std::string(SHAMBLE_ASSET_DIR) + "/input/video_revive.txt", "--data-dir", dir.string()}),
            0);
  const int gameOver = log.IndexOf("Screen: HUD -> GameOver");
  ASSERT_GE(gameOver, 0);
  // Each search starts from the line found before, so the three screens are checked in order:
  // death, revival, second death.
  const int revived = log.IndexOf("Screen: GameOver -> HUD", gameOver);
  ASSERT_GE(revived, 0) << "the run goes on";
  EXPECT_GE(log.IndexOf("Screen: HUD -> GameOver", revived), 0) << "and plays until it dies again";
  // The analytics file holds the view.
  std::ifstream analytics(dir.path() / "analytics.jsonl");
  const std::string events((std::istreambuf_iterator<char>(analytics)), std::istreambuf_iterator<char>());
  // The text stops after the reward type without closing the record, so further parameters may
  // follow it.
  EXPECT_NE(events.find(R"({"event":"WatchedAd","parameters":{"RewardType":"Life_Saver")"),
            std::string::npos);
  std::string out;
  // A second run on the same data folder prints the save the first one left, which is then read as
  // JSON.
  ASSERT_EQ(Run({"--print-save", "--data-dir", dir.string()}, &out), 0);
  const nlohmann::json save = nlohmann::json::parse(out);
  ASSERT_TRUE(save.contains("SAVE_ME"));
  EXPECT_EQ(save["SAVE_ME"].size(), 1u);
}

TEST_F(ScriptedRun, TheLinesHapticRequestsReachThePhoneFromEatingCoinsAndDeath) {
  // The counts are global, so those of earlier tests are cleared first.
  engine::HapticsEngine::ResetCounts();
  ASSERT_EQ(Run({"--headless", "--play", "--seconds", "60", "--seed", "7", "--input",
                 std::string(SHAMBLE_ASSET_DIR) + "/input/coin_pickups.txt", "--data-dir", dir.string()}),
            0);
  using K = engine::HapticsEngine::Kind;
  // More than 1 asks for at least two light impacts, so a single bite or coin is not enough.
  EXPECT_GT(engine::HapticsEngine::Count(K::ImpactLight), 1) << "bites and coins";
  EXPECT_GT(engine::HapticsEngine::Count(K::ImpactHeavy), 0) << "the death";
  EXPECT_EQ(engine::HapticsEngine::Count(K::ImpactMedium), 0);
  // Requests are counted even where the device has no haptics, which is what lets a headless run
  // check them.
  EXPECT_FALSE(engine::HapticsEngine::IsSupported());
}

}  // namespace
}  // namespace shamble
