/*
 * Checks the hub that turns button keys, event names and focus changes into screen actions,
 * broadcasts, saves and pauses. The screens and progression are doubles whose functions the tests
 * replace, so a test sets what the game seems to be showing and records what the hub asks for. A
 * fixture builds the hub and the save manager in a temporary data folder, with the network
 * answered locally, and runs one frame so that the hub has started. Several tests then depend on
 * frames being advanced, because saving, delays and the daily login check happen over time and not
 * within the call.
 */
#include "foundation/core/game_manager.h"
#include "foundation/time/time_scale_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "foundation/core/event_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/offline_http.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

class GameManagerTest : public ::testing::Test {
 protected:
  test_support::ScopedFoundationDoubles foundationDoubles;
  // The order matters: the progression double and the offline transport are in place before the
  // hub exists, because its start already registers keys and asks for the time.
  void SetUp() override {
    // The zombie of the cycle's keys and the roster's lists are progression's to register.
    foundationDoubles.progression.fn.ZombieCycleOnSaveDataInitialize = [this] { ++cycleKeyRegistrations; };
    engine::Engine::Reset();
    // The trusted-time manager asks a server at start: answer here, never over the network.
    engine::test_support::OfflineHttp::Install(engine::test_support::OfflineHttp::Unreachable());
    hub = engine::GameObject::Create("Managers")->AddComponent<GameManager>();
    save = SaveManager::Instance();
    // Without this frame the hub would not have run its start step, and the session count and hub
    // keys would be missing.
    engine::Engine::Frame(1.0 / 60);  // the hub's start step
  }
  // The engine is torn down first and the real transport restored afterwards, so nothing still
  // running in the engine can reach the network.
  void TearDown() override {
    engine::Engine::Reset();
    engine::Http::ResetTransport();
  }
  // As a member it is constructed before SetUp runs, so the save manager finds the temporary
  // folder from its first use.
  engine::test_support::TempDataDir dir{"shamble-hub"};
  GameManager* hub = nullptr;
  SaveManager* save = nullptr;
  int cycleKeyRegistrations = 0;
};

TEST_F(GameManagerTest, FirstLoadCountsOneSessionAndRegistersTheHubKeys) {
  // The default of -1 tells a missing key apart from a stored 0, which matters for the tier and
  // the collected count below.
  EXPECT_EQ(save->GetIntSaveData("SessionCount", -1), 1);
  EXPECT_EQ(save->GetIntSaveData("MagnetPowerupTier", -1), 0);
  EXPECT_EQ(save->GetFloatSaveData("ZombiesCollected", -1.0f), 0.0f);
  EXPECT_EQ(cycleKeyRegistrations, 1);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "save.json"))
      << "the new session is written at the end of the frame";
}

TEST_F(GameManagerTest, SwitchTogglesBroadcastTheInverseAndAreStored) {
  std::vector<bool> sfx;
  GameManager::onSFXChanged.Add([&](bool on) { sfx.push_back(on); });
  // Starting from off, the first press broadcasts true and the second false, so the stored value
  // ends where it began.
  save->SetBoolSaveData("SFXEnabled", false);
  hub->onButtonPressed("SFXToggle");
  hub->onButtonPressed("SFXToggle");
  EXPECT_EQ(sfx, (std::vector<bool>{true, false}));
  EXPECT_FALSE(save->GetBoolSaveData("SFXEnabled", true));
  hub->onButtonPressed("AudioToggle");
  bool music = save->GetBoolSaveData("SoundEnabled", false);
  // Saving happens at the end of a frame, so the file holds the new setting only after this.
  engine::Engine::Frame(1.0 / 60);
  std::string text;
  ASSERT_TRUE(engine::Paths::ReadFile((dir.path() / "save.json").string(), text));
  std::string reason, inspection;
  // The setting is looked up in the readable form that ReadSaveText produces, not in the raw file
  // text, which is only checked to be readable.
  ASSERT_TRUE(SaveManager::ReadSaveText((dir.path() / "save.json").string(), *SaveManager::ReadKeySetting(),
                                        inspection, reason));
  EXPECT_NE(inspection.find(std::string("\"SoundEnabled\": ") + (music ? "true" : "false")),
            std::string::npos);
}

TEST_F(GameManagerTest, RouterKeysAreExactAndEachReachesItsAction) {
  std::vector<std::string> calls;
  // A reference to the live table of functions: assigning a member later in the test changes what
  // the hub sees on its next call.
  auto& s = foundationDoubles.screens.fn;
  // Builds a callable that notes its name. It refers to the call list, which must therefore
  // outlive every use of the doubles in this test.
  auto record = [&](const char* what) { return [&calls, what] { calls.push_back(what); }; };
  s.ShowSettingsDialog = record("settings");
  s.onPlayButtonHit = record("play");
  s.onZombieCollectionButtonHit = record("collection");
  s.GoToMainScreen = record("main");
  foundationDoubles.progression.fn.RefreshInformation = record("refresh");
  int restarts = 0;
  GameManager::onRestartGame.Add([&] { ++restarts; });

  struct Case {
    const char* key;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"settings", {}},  // case-sensitive
      {"", {}},
      {"Nonsense", {}},
      {"Settings", {"settings"}},
      {"Intro", {"play"}},
      {"Collection", {"collection"}},
      {"Main", {"main"}},
      {"Challenges", {}},  // only on the results or collection screen
      {"Achievements", {}},
      {"Twitter", {}},
      {"RemoveAds", {}},
  };
  // The list is cleared before each press, so an empty expectation means that the key reached none
  // of the recorded actions.
  for (const Case& c : cases) {
    calls.clear();
    hub->onButtonPressed(c.key);
    EXPECT_EQ(calls, c.expected) << c.key;
  }
  // Guards the size of the router table: adding or removing a key means changing this number too.
  EXPECT_EQ(GameManager::ButtonTable().size(), 22u);

  // During the first tutorial "Collection" starts a run instead.
  s.OnFirstTutorial = [] { return true; };
  calls.clear();
  hub->onButtonPressed("Collection");
  EXPECT_EQ(calls, (std::vector<std::string>{"play"}));
  // With the collection screen showing, "Challenges" now acts, though the same key did nothing in
  // the table above.
  s.IsOnZombipedia = [] { return true; };
  calls.clear();
  hub->onButtonPressed("Challenges");
  EXPECT_EQ(calls, (std::vector<std::string>{"refresh"}));
  hub->onButtonPressed("RestartGame");
  EXPECT_EQ(restarts, 1);

  // "TogglePauseGame" pauses and opens the settings in one press; the pause is its own and goes with
  // the last popup.
  engine::Time::setTimeScale(1.0f);
  bool popupUp = true;
  // Reads popupUp at each call, so the test can open and close the popup by setting the variable.
  s.HasActivePopup = [&] { return popupUp; };
  calls.clear();
  hub->onButtonPressed("TogglePauseGame");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(TimeScaleManager::IsHeld(PauseReason::TogglePauseGame));
  EXPECT_EQ(calls, (std::vector<std::string>{"settings"}));
  // The event alone does not release the pause. The hub also asks whether a popup is still up, and
  // here one is.
  EventManager::TriggerEvent("CleanupDialog");  // another popup closed above it
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  popupUp = false;
  EventManager::TriggerEvent("CleanupDialog");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the settings closed: the run goes on";
  EXPECT_FALSE(TimeScaleManager::IsHeld(PauseReason::TogglePauseGame));

  // Under the pause panel the settings' close leaves the game paused.
  popupUp = true;
  // Two separate reasons now hold the clock. Closing the settings gives back only the hub's own
  // hold, and the scale returns to 1 once the panel's is released as well.
  TimeScaleManager::Pause(PauseReason::PausePanel);
  hub->onButtonPressed("TogglePauseGame");
  popupUp = false;
  EventManager::TriggerEvent("CleanupDialog");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  TimeScaleManager::Resume(PauseReason::PausePanel);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);

  // A press that brings no popup up holds nothing.
  hub->onButtonPressed("TogglePauseGame");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(TimeScaleManager::AnyHeld());
}

TEST_F(GameManagerTest, GameOverWaitsPointEightSecondsOfGameTime) {
  int shown = 0;
  foundationDoubles.screens.fn.onGameOver = [&] { ++shown; };
  int hidden = 0;
  foundationDoubles.screens.fn.ForceHideNotifications = [&] { ++hidden; };
  engine::Time::setTimeScale(0.0f);
  // Called while the scale is 0: the banners are hidden in the call itself, and only the results
  // screen is delayed.
  hub->GameOver();
  EXPECT_EQ(hidden, 1) << "banners go at once";
  engine::Engine::RunSeconds(3.0);
  EXPECT_EQ(shown, 0) << "a paused game does not count down";
  engine::Time::setTimeScale(1.0f);
  // 0.7 s is short of the 0.8 s delay; the next 0.2 s brings the total to 0.9 s and passes it. The
  // three paused seconds count for nothing.
  engine::Engine::RunSeconds(0.7);
  EXPECT_EQ(shown, 0);
  engine::Engine::RunSeconds(0.2);
  EXPECT_EQ(shown, 1);
}

TEST_F(GameManagerTest, EventsBecomeBroadcasts) {
  int deaths = 0, moves = 0;
  GameManager::onPlayerDeath.Add([&] { ++deaths; });
  GameManager::onPlayerStartMoving.Add([&] { ++moves; });
  // Event names are matched exactly: the lower-case "playerdeath" is ignored just like an empty or
  // unknown name.
  for (const char* e : {"", "Whatever", "playerdeath"}) hub->onEventHappened(e);
  EXPECT_EQ(deaths + moves, 0);
  hub->onEventHappened("PlayerDeath");
  hub->onEventHappened("PlayerStartMoving");
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(moves, 1);
}

TEST_F(GameManagerTest, FocusLossPausesOnlyInTheHudWithoutAPopup) {
  int pauses = 0;
  auto& s = foundationDoubles.screens.fn;
  s.Pause = [&] { ++pauses; };
  s.IsInHUD = [] { return true; };
  bool popup = true;
  s.HasActivePopup = [&] { return popup; };
  // The first loss happens with a popup open and must not pause; the second, with the popup gone,
  // pauses once. Regaining focus adds no pause of its own.
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  EXPECT_EQ(pauses, 0);
  popup = false;
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  EXPECT_EQ(pauses, 1);
  // The HUD is showing and no popup is up, so the overlay is the only thing that can stop this
  // pause.
  s.IsTutorialOverlayUp = [] { return true; };
  engine::Engine::SetFocus(false);
  EXPECT_EQ(pauses, 1) << "ignored while the tutorial overlay shows";
}

TEST_F(GameManagerTest, ReturningFromAShareRewardsOnceAndOnlyAfterTheTutorial) {
  int presentations = 0, awards = 0;
  auto& s = foundationDoubles.screens.fn;
  s.IsOnResults = [] { return true; };
  s.onCoinPresentation = [&](int amount, engine::Vector3, bool inHud) {
    EXPECT_EQ(amount, 100);
    EXPECT_FALSE(inHud);
    ++presentations;
  };
  // The listener is named by the fixture's address and a label, which lets a plain lambda be
  // registered without a component.
  EventManager::StartListening("ShareRewardAwarded", EventListener::Named(this, "award", [&] { ++awards; }));
  // Coins are compared with this starting balance, so the test does not depend on what a new save
  // contains.
  int coins = save->GetIntSaveData("Coins", 0);

  // The flag is set before the focus leaves, and the reward is given when it comes back. The event
  // is sent even before the tutorial is complete; only the coins are withheld.
  GameManager::IsReturningFromShare(true);
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  EXPECT_EQ(awards, 1);
  EXPECT_EQ(presentations, 0) << "no coins before the tutorial is complete";
  EXPECT_EQ(save->GetIntSaveData("Coins", 0), coins);

  s.IsTutorialCompleted = [] { return true; };
  GameManager::IsReturningFromShare(true);
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);  // a second return: the flag was cleared
  EXPECT_EQ(presentations, 1);
  // One award from the return before the tutorial was complete and one after it. The last return
  // adds nothing because the flag was used up.
  EXPECT_EQ(awards, 2);
  EXPECT_EQ(save->GetIntSaveData("Coins", 0), coins + 100);
}

TEST_F(GameManagerTest, TheShareRewardHoldsTheBalanceAtTheTopInsteadOfWrapping) {
  auto& s = foundationDoubles.screens.fn;
  s.IsOnResults = [] { return true; };
  s.IsTutorialCompleted = [] { return true; };
  // The balance is 40 below the 32-bit maximum, so the reward of 100 would pass it by 60. The
  // result has to stop at 2147483647.
  save->SetSaveData("Coins", std::numeric_limits<std::int32_t>::max() - 40);
  GameManager::IsReturningFromShare(true);
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  EXPECT_EQ(save->GetIntSaveData("Coins", 0), std::numeric_limits<std::int32_t>::max());
}

TEST_F(GameManagerTest, ReturningToTheCollectionChecksTheDailyLoginOnceTheTimeIsBack) {
  bool onCollection = true;
  foundationDoubles.screens.fn.IsOnZombipedia = [&] { return onCollection; };
  int checks = 0;
  EventManager::StartListening("CheckForDailyLogin", EventListener::Named(this, "check", [&] { ++checks; }));
  // The time server answers this time.
  engine::test_support::OfflineHttp::Install(engine::test_support::OfflineHttp::DatedNoContent());
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  // Regaining focus only schedules the check; nothing is sent until the server has answered on a
  // later frame.
  EXPECT_EQ(checks, 0);
  // Stops at the first check and gives up after ten frames, so a missing answer fails the test
  // instead of hanging it.
  for (int i = 0; i < 10 && checks == 0; ++i) engine::Engine::Frame(1.0 / 60);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(TimeManager::Instance()->HasReceivedServerTime()) << "checked with the trusted time in";
  engine::Engine::RunFrames(10);
  EXPECT_EQ(checks, 1);

  // Out of reach: the check waits, and returning twice waits once; leaving the collection drops it.
  engine::test_support::OfflineHttp::Install(engine::test_support::OfflineHttp::Unreachable());
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  engine::Engine::SetFocus(false);
  engine::Engine::SetFocus(true);
  // Three seconds without an answer: the waiting check must neither fire nor give up on the
  // trusted time.
  engine::Engine::RunSeconds(3);
  EXPECT_EQ(checks, 1);
  onCollection = false;
  // The hub has to see one frame off the collection while the check is still waiting, or it would
  // not be dropped.
  engine::Engine::Frame(1.0 / 60);
  engine::test_support::OfflineHttp::Install(engine::test_support::OfflineHttp::DatedNoContent());
  engine::Engine::SetFocus(false);
  onCollection = true;
  engine::Engine::SetFocus(true);
  for (int i = 0; i < 10 && checks == 1; ++i) engine::Engine::Frame(1.0 / 60);
  // Exactly one more than before: a check left over from the earlier returns would push the count
  // higher in this loop or in the ten frames after it.
  EXPECT_EQ(checks, 2);
  engine::Engine::RunFrames(10);
  EXPECT_EQ(checks, 2);
}

}  // namespace
}  // namespace shamble
