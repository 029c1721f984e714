// The screen manager and the popups on the real scenes, driven the way a player drives them: taps on
// the panels' and the popups' own buttons through the engine's hit test.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/run_controls.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/presentation/camera.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "line/control/player_zombie_controller.h"
#include "line/line/zombie_line.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/widgets/button_event.h"
#include "screens/widgets/value_roller.h"
#include "tests/app/game_boot.h"
#include "tests/app/ui_taps.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using engine::Input;
using S = UIScreenManager;

class ScreenFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::BootPastTheTutorial();
    controls = RunControls::Create(false);
    engine::Engine::RunSeconds(4.0);  // past the splash
  }
  void TearDown() override { test_support::ShutTheGame(); }

  template <class F>
  static bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    return condition();
  }
  static void Click(engine::Vector2 at = {540, 960}) {
    Input::MouseDown(at);
    engine::Engine::RunFrames(1);
    Input::MouseUp(at);
    engine::Engine::RunFrames(2);
  }
  static std::string Active() { return S::ActiveScreen() ? S::ActiveScreen()->name() : "none"; }
  static bool HeaderShows() {
    ValueRoller* total = S::total_coins.get();
    return total && total->gameObject()->activeInHierarchy();
  }
  // The screen pixel at the middle of the object at `path` under the popup.
  static engine::Vector2 Centre(Dialog* popup, const char* path) {
    engine::GameObject* obj = engine::UiLookup::Find(popup->gameObject(), path);
    EXPECT_NE(obj, nullptr) << path;
    engine::Vector2 c[4];
    obj->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    return (c[0] + c[2]) * 0.5f;
  }
  static std::string Text(Dialog* popup, const char* path) {
    engine::GameObject* obj = engine::UiLookup::Find(popup->gameObject(), path);
    auto* label = obj ? obj->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->text() : "<no label>";
  }
  static PopupManager* Popups() { return PopupManager::Instance(); }
  static std::string GameOverText(const char* path) {
    engine::GameObject* obj = engine::UiLookup::Find(S::gameOver.get(), path);
    auto* label = obj ? obj->GetComponent<engine::TextLabel>() : nullptr;
    return label ? label->text() : "<no label>";
  }

  engine::test_support::TempDataDir dir{"shamble-screen-flow"};
  RunControls* controls = nullptr;
};

TEST_F(ScreenFlow,
       ARunTappedThroughTheScreensGoesFromTheMainScreenThroughAPaidContinueAndTheResultsToTheCollection) {
  using test_support::TapUi;
  engine::LogCapture log;
  // The save holds 300 coins: written by this game, read by the next one at its boot.
  SaveManager::Instance()->SetSaveData("Coins", 300);
  SaveManager::Instance()->SaveNow();
  test_support::ShutTheGame();
  test_support::BootPastTheTutorial(4.0);
  controls = RunControls::Create(false);  // its arrow keys swipe
  ASSERT_EQ(Currency::Read(*SaveManager::Instance(), Currency::kCoins), 300);
  EXPECT_EQ(Active(), "MainScreen");
  EXPECT_FALSE(HeaderShows());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);  // the main screen stops the game
  engine::GameObject* cameraObject = engine::GameObject::Find("GameCamera");
  ASSERT_NE(cameraObject, nullptr);
  auto* camera = cameraObject->GetComponent<engine::Camera>();
  EXPECT_FALSE(camera->enabled()) << "the main screen switches the game's cameras off";
  for (const char* panel : {"MainScreen", "Intro", "HUD", "GameOver", "PostMatch", "ZombieCollection"})
    EXPECT_NE(S::GetTransform(panel), nullptr) << panel;

  // Play: the wipe covers the main screen, which stays the active panel until the wipe swaps it.
  const double pressedAt = engine::Time::realtimeSinceStartup();
  test_support::TapUi(test_support::kPlay, 0);
  engine::GameObject* wipe = S::transitionWipe.get();
  ASSERT_NE(wipe, nullptr);
  EXPECT_TRUE(wipe->activeSelf());
  EXPECT_EQ(Active(), "MainScreen");
  ASSERT_NE(S::playerZombie(), nullptr);
  EXPECT_EQ(S::Continues, 0);
  ASSERT_TRUE(RunUntil([] { return Active() == "Intro"; }, 1.0));
  EXPECT_NEAR(engine::Time::realtimeSinceStartup() - pressedAt, 0.25 + 2.0 / 60, 2.0 / 60);
  EXPECT_TRUE(wipe->activeSelf()) << "the intro shows under the wipe";
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(camera->enabled());
  ASSERT_TRUE(RunUntil([wipe] { return !wipe->activeSelf(); }, 1.0));
  EXPECT_EQ(Active(), "Intro");
  EXPECT_FALSE(HeaderShows());

  // The countdown, then the HUD once the line walks.
  ASSERT_TRUE(RunUntil([] { return S::IsInHUD(); }, 5.0)) << "the intro counts down, the line walks";
  EXPECT_FALSE(HeaderShows());
  EXPECT_FALSE(S::intro->activeSelf());

  // Left alone the line walks into the bottom wall; the game-over screen shows 0.8 s of game time later.
  double diedAt = -1;
  GameBroadcasts::onPlayerDeath.Add([&diedAt] { diedAt = engine::Time::time(); });
  ASSERT_TRUE(RunUntil([] { return S::IsInGameOver(); }, 20.0));
  ASSERT_GE(diedAt, 0.0);
  EXPECT_NEAR(engine::Time::time() - diedAt, 0.8, 0.1);
  EXPECT_FALSE(HeaderShows());
  EXPECT_FALSE(S::HasContinued());
  EXPECT_EQ(GameOverText("PayToContinue_Button/Price"), "100");

  // Pay 100 of the 300 coins: back to the HUD, the line stands.
  TapUi(test_support::kPayToContinue);
  EXPECT_EQ(Active(), "HUD");
  EXPECT_EQ(S::Continues, 1);
  EXPECT_EQ(Currency::Read(*SaveManager::Instance(), Currency::kCoins), 200);
  EXPECT_TRUE(S::HasContinued());
  ASSERT_NE(S::playerZombie()->MyLine->GetHeadZombie(), nullptr);
  // A swipe left sends it into the left wall: game over again, now at 200.
  Input::KeyTap("left");
  ASSERT_TRUE(RunUntil([] { return S::IsInGameOver(); }, 30.0));
  engine::Engine::RunFrames(2);
  EXPECT_EQ(GameOverText("PayToContinue_Button/Price"), "200");

  // Decline: the results, with the header's coins.
  TapUi(test_support::kNoThanks);
  EXPECT_EQ(Active(), "PostMatch");
  EXPECT_TRUE(HeaderShows());
  // (the coins the line picked up join the balance at each game over)
  const int coins = Currency::Read(*SaveManager::Instance(), Currency::kCoins);
  EXPECT_GE(coins, 200);
  EXPECT_EQ(S::total_coins->Value(), coins);
  EXPECT_FALSE(S::hasWatchedVideoInCurrentRun);

  // The first results of a second session ask whether the game is fun, over CONTINUE; "No" closes it.
  const std::string rateNo = "NotchPosition/PopUpContainer/RatingsDialog(Clone)/Dialog_Box/Button_2";
  ASSERT_TRUE(RunUntil([] { return foundationPorts().screens->HasActivePopup(); }, 1.0));
  TapUi(rateNo);
  ASSERT_TRUE(RunUntil([] { return !foundationPorts().screens->HasActivePopup(); }, 2.0));
  EXPECT_EQ(SaveManager::Instance()->GetIntSaveData("RateAppStatus", -1), 1) << "not enjoying";
  EXPECT_EQ(Active(), "PostMatch");

  // Continue: "UpdateCurrency" first, then the restart, and the wipe to the collection.
  std::vector<std::string> order;
  EventManager::StartListening("UpdateCurrency", EventListener::Named(this, "currency", [&order] {
                                 order.push_back("UpdateCurrency");
                               }));
  GameBroadcasts::onRestartGame.Add([&order] { order.push_back("restart"); });
  TapUi(test_support::kResultsContinue, 10);  // the button fires 0.15 s into its click
  EXPECT_EQ(order, (std::vector<std::string>{"UpdateCurrency", "restart"}));
  EXPECT_TRUE(wipe->activeSelf());
  ASSERT_TRUE(RunUntil([wipe] { return !wipe->activeSelf(); }, 1.0));
  EXPECT_EQ(Active(), "ZombieCollection");
  EXPECT_TRUE(HeaderShows());
  EXPECT_FALSE(S::postMatch->activeSelf());

  // One log line per panel change, in order.
  std::vector<std::string> changes;
  for (const auto& line : log.lines())
    if (line.text.rfind("Screen: ", 0) == 0) changes.push_back(line.text);
  EXPECT_EQ(changes, (std::vector<std::string>{
                         "Screen: none -> MainScreen", "Screen: MainScreen -> Intro", "Screen: Intro -> HUD",
                         "Screen: HUD -> GameOver", "Screen: GameOver -> HUD", "Screen: HUD -> GameOver",
                         "Screen: GameOver -> PostMatch", "Screen: PostMatch -> ZombieCollection"}));

  // The next run starts from the collection's play button, once its own presentations are over.
  // (the results may have rolled a giveaway, which the idle collection opens: closed here)
  engine::Engine::RunSeconds(3.0);
  PopupManager::Instance()->CloseAllPopups();
  engine::Engine::RunSeconds(0.5);
  TapUi(test_support::kCollectionPlay, 40);
  EXPECT_EQ(Active(), "Intro");
  EXPECT_EQ(S::Continues, 0);
  ASSERT_TRUE(RunUntil([] { return S::IsInHUD(); }, 5.0));
}

TEST_F(ScreenFlow, CollectionShowsTheCollectionButStartsARunDuringTheFirstTutorial) {
  GameManager::Instance()->onButtonPressed("Collection");
  EXPECT_EQ(Active(), "ZombieCollection");
  // The first tutorial runs (the tutorial's own answer comes with it).
  test_support::ScopedFoundationDoubles tutorial({.screens = foundationPorts().screens});
  tutorial.screens.fn.OnFirstTutorial = [] { return true; };
  GameManager::Instance()->onButtonPressed("Collection");
  ASSERT_TRUE(RunUntil([] { return Active() == "Intro"; }, 1.0)) << "through the wipe";
  ASSERT_NE(S::playerZombie(), nullptr);
  // The key "Gameplay" enters the HUD before the countdown ends; the line's first move then changes
  // nothing more.
  GameManager::Instance()->onButtonPressed("Gameplay");
  EXPECT_EQ(Active(), "HUD");
  ASSERT_TRUE(RunUntil([] { return S::playerZombie()->MyLine->GetHeadZombie() != nullptr; }, 5.0));
  engine::Engine::RunSeconds(4.0);
  EXPECT_EQ(Active(), "HUD");
}

TEST_F(ScreenFlow, TheBackKeyDoesNothingDuringARunOrOnGameOverAndQuitsOnTheMainScreen) {
  test_support::TapUi(test_support::kPlay, 40);
  ASSERT_TRUE(RunUntil([] { return S::IsInHUD(); }, 5.0));
  Input::KeyTap("escape");
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(engine::Engine::exitRequested());
  const double before = engine::Time::time();
  engine::Engine::RunSeconds(0.5);
  EXPECT_GT(engine::Time::time(), before) << "the run goes on";
  ASSERT_TRUE(RunUntil([] { return S::IsInGameOver(); }, 20.0));
  Input::KeyTap("escape");
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(engine::Engine::exitRequested());
  // The button key "Main" goes to the main screen, where the back key quits.
  GameManager::Instance()->onButtonPressed("Main");
  EXPECT_EQ(Active(), "MainScreen");
  Input::KeyTap("escape");
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(engine::Engine::exitRequested());
}

TEST_F(ScreenFlow, TheMessageBoxesShowTheirDefaultsAndTheirButtonsWorkThroughTheHitTest) {
  ASSERT_NE(Popups(), nullptr);
  int okays = 0;
  Dialog* ok = Popups()->ShowOKOnlyDialog(
      "", "Line one", "", [&okays] { ++okays; }, false);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->gameObject()->parent()->name(), "PopUpContainer");
  engine::Engine::RunSeconds(1.0);  // opened, labels started
  EXPECT_EQ(Text(ok, "Dialog_Box/Title"), "Info");
  EXPECT_EQ(Text(ok, "Dialog_Box/Backing/DescriptionText"), "Line one");
  EXPECT_EQ(Text(ok, "Dialog_Box/Okay_Button/ButtonImage/ButtonText"), "Okay");
  // The popups' dimmer swallows taps: a tap does not reach the main screen's play button under it.
  Click(Centre(ok, "Dialog_Box/Okay_Button"));
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(okays, 1);
  EXPECT_EQ(Popups()->ActivePopup(), nullptr) << "the OK button closes its popup by itself";

  // A question with the default labels: each button closes it; hideClose hides the close button.
  for (const char* button : {"Dialog_Box/No_Button", "Dialog_Box/Yes_Button"}) {
    Dialog* q = Popups()->ShowTwoButtonDialog("Sure?", "", "", "", nullptr, nullptr, true);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->gameObject()->parent()->name(), "NotchPosition");
    engine::Engine::RunSeconds(1.0);
    EXPECT_EQ(Text(q, "Dialog_Box/Title"), "Sure?");
    EXPECT_EQ(Text(q, "Dialog_Box/No_Button/ButtonImage/ButtonText"), "No");
    EXPECT_EQ(Text(q, "Dialog_Box/Yes_Button/ButtonImage/ButtonText"), "Yes");
    EXPECT_FALSE(engine::UiLookup::Find(q->gameObject(), "Dialog_Box/Close_Button")->activeSelf());
    Click(Centre(q, button));
    engine::Engine::RunSeconds(0.5);
    EXPECT_EQ(Popups()->ActivePopup(), nullptr) << button;
  }
  // Given texts and actions land on their own buttons: button 1 is No, button 2 is Yes.
  std::vector<std::string> pressed;
  Dialog* consent = Popups()->ShowTwoButtonDialog(
      "", "", "TERMS", "ACCEPT", [&] { pressed.push_back("yes"); }, [&] { pressed.push_back("no"); }, false);
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(Text(consent, "Dialog_Box/No_Button/ButtonImage/ButtonText"),
            "TERMS");  // a missing key shows itself
  EXPECT_EQ(Text(consent, "Dialog_Box/Yes_Button/ButtonImage/ButtonText"), "ACCEPT");
  Click(Centre(consent, "Dialog_Box/No_Button"));
  engine::Engine::RunSeconds(0.5);
  Click(Centre(consent, "Dialog_Box/Yes_Button"));
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(pressed, (std::vector<std::string>{"no", "yes"}));
  EXPECT_EQ(Popups()->ActivePopup(), consent) << "callbacks given replace the closing";
  Click(Centre(consent, "Dialog_Box/Close_Button"));
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(Popups()->ActivePopup(), nullptr);
  EXPECT_EQ(Active(), "MainScreen");
  EXPECT_FALSE(S::transitionWipe->activeSelf()) << "no tap on a popup started a run";
}

TEST_F(ScreenFlow, TwoPopupsStackOnTheCanvasAndTheirEventsComeInOrderAndOnTime) {
  std::vector<std::pair<std::string, double>> events;
  for (const char* e : {"DialogOpen", "CloseDialog", "CleanupDialog"})
    EventManager::StartListening(e, EventListener::Named(this, e, [&events, e] {
                                   events.emplace_back(e, engine::Time::realtimeSinceStartup());
                                 }));
  const double t0 = engine::Time::realtimeSinceStartup();
  Dialog* below = Popups()->ShowOKOnlyDialog("First", "", "", nullptr, false);
  Dialog* above = Popups()->ShowOKOnlyDialog("Second", "", "", nullptr, true);
  EXPECT_EQ(Popups()->ActivePopup(), above);
  engine::Engine::RunSeconds(1.0);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "DialogOpen");
  EXPECT_NEAR(events[0].second - t0, 0.6, 1.0 / 60 + 1e-6);
  // The lower one closes first, under the other: the top stays the active popup.
  events.clear();
  const double t1 = engine::Time::realtimeSinceStartup();
  below->Close();
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(Popups()->ActivePopup(), above);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "CloseDialog");
  EXPECT_EQ(events[1].first, "CleanupDialog");
  EXPECT_NEAR(events[0].second - t1, 0.2, 1.0 / 60 + 1e-6);
  above->Close();
  above->Close();
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(events.size(), 4u) << "closed twice, cleaned up once";
  EXPECT_EQ(Popups()->ActivePopup(), nullptr);
  // A name with no popup gives none, logged.
  engine::LogCapture log;
  EXPECT_EQ(Popups()->ShowUIDialog("Nothing", false), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no popup named \"Nothing\""));
  EXPECT_EQ(Popups()->ActivePopup(), nullptr);
}

TEST_F(ScreenFlow, TheHeaderTotalTellsItReachedTheBalanceEvenWhenTheBalanceDidNotChange) {
  int reached = 0;
  EventManager::StartListening("CoinValueRollerComplete",
                               EventListener::Named(this, "reached", [&reached] { ++reached; }));
  GameManager::Instance()->onButtonPressed("Collection");
  EXPECT_EQ(Active(), "ZombieCollection");
  ASSERT_TRUE(HeaderShows());
  EventManager::TriggerEvent("UpdateCurrency");  // no change: the total jumps, and tells it
  EXPECT_EQ(reached, 1);
  SaveManager::Instance()->SetSaveData("Coins", 250);
  EventManager::TriggerEvent("UpdateCurrency");
  EXPECT_EQ(reached, 1);
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(reached, 1 + 1);
  EXPECT_EQ(S::total_coins->DisplayValue(), 250);
  EXPECT_EQ(S::total_coins->label->text(), "250");
}

}  // namespace
}  // namespace shamble

namespace shamble {
namespace {

// The executable with a feed: the back key during the run leaves it to its last frame; on the main
// screen it quits.
std::string RunFed(const std::string& feed, int* exitCode) {
  engine::test_support::TempDataDir data{"shamble-back-key"};
  test_support::WriteSavePastTheTutorial();
  const std::string input = (data.path() / "feed.txt").string();
  std::ofstream(input) << feed;
  std::string cmd = "'";
  cmd.append(SHAMBLE_BINARY).append("' --headless --play --seconds 14 --input '").append(input);
  cmd.append("' --data-dir '").append(data.string()).append("' 2>&1");
  std::string out;
  if (FILE* p = ::popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf;
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
    const int rc = ::pclose(p);
    *exitCode = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  return out;
}

TEST(ScreenFlowFed, EscapeDuringTheRunLeavesTheGameRunningToItsLastFrameAndOnTheMainScreenQuits) {
  int code = -1;
  // From t = 8 the HUD shows (play at about 4 s, then the intro's 3 s).
  std::string out = RunFed("t=8.5 key escape\nt=11 key escape\n", &code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("Screen: Intro -> HUD"), std::string::npos) << out;
  EXPECT_EQ(out.find("Back key: quitting"), std::string::npos) << out;
  EXPECT_NE(out.find("State hash: "), std::string::npos);
  // Before play is pressed (the splash, then the main screen) the back key quits.
  out = RunFed("t=3.9 key escape\n", &code);
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("Back key: quitting"), std::string::npos) << out;
  EXPECT_EQ(out.find("Screen: Intro -> HUD"), std::string::npos) << out;
}

}  // namespace
}  // namespace shamble
