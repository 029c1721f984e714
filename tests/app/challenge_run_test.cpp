// The challenges in the assembled game. A fed run on a save past the tutorial completes the active
// challenge, declines the continue, and the results screen's challenge bar pays its reward once; the
// save shows the coins, the earned key and a new challenge. And in the running game: the banner queue
// on the real banners, and the pause panel on focus loss in the HUD.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/run_controls.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "engine/ui/number_format.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_message.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_scale_manager.h"
#include "foundation/util/utility_functions.h"
#include "progression/challenges/achievement_manager.h"
#include "progression/score/score_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/challenge_data_setter.h"
#include "screens/notifications/game_notifications.h"
#include "screens/notifications/game_update_notification_events.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "screens/run/pause_screen.h"
#include "tests/app/game_boot.h"
#include "tests/app/run_game_captured.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;

constexpr const char* kChallenge = "SURVIVE_TIME_IN_SINGLE_RUN";

// A settings popup as the "TogglePauseGame" key would use it: closing it resumes the game.
class ResumesOnClose : public engine::Component, public engine::MessageReceiver {
 public:
  void Awake() override {
    OnMessage("onClose", [] { UtilityFunctions::UnPauseGame(); });
  }
};

void BuildSettings(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* box = engine::GameObject::Create("Box", &root);
  box->AddComponent<engine::RectTransform>();
  root.AddComponent<Dialog>()->Content = box;
  root.AddComponent<ResumesOnClose>();
}

template <class F>
bool RunUntil(F condition, double seconds) {
  for (double t = 0; t < seconds; t += 1.0 / 60.0) {
    if (condition()) return true;
    engine::Engine::RunFrames(1);
  }
  return condition();
}

// Writes a save past the tutorial whose active challenge is `challenge`, through the game itself.
void SaveAfterTheTutorial(const char* challenge) {
  test_support::BootPastTheTutorial(4.0);
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  save->SetSaveData("TutorialIndex", -1);
  save->SetStringSaveData("CurrentActiveChallengeID", challenge);
  ASSERT_TRUE(save->SaveNow());
  test_support::ShutTheGame();
  ScoreManager::ResetStatics();
}

class ChallengeRunTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetPrintToStderr(false); }
  void TearDown() override {
    engine::Log::SetPrintToStderr(true);
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    ScoreManager::ResetStatics();
  }
  nlohmann::json Save() {
    std::string out;
    EXPECT_EQ(test_support::RunGameCaptured({"--print-save", "--data-dir", dir.string()}, &out), 0);
    return nlohmann::json::parse(out);
  }

  engine::test_support::TempDataDir dir{"shamble-challenge-run"};
};

TEST_F(ChallengeRunTest, AFedRunThatCompletesTheChallengeAndDeclinesIsPaidItsRewardOnceOnTheResults) {
  SaveAfterTheTutorial(kChallenge);
  const nlohmann::json before = Save();
  ASSERT_EQ(before["CurrentActiveChallengeID"], kChallenge);
  ASSERT_EQ(before["ACHIEVEMENT_SURVIVE_TIME_IN_SINGLE_RUN0"], false);
  const int coinsBefore = before["Coins"];

  // The coin run's steer, turned at its first deaths so that the line lives past the challenge's 30 s
  // (it picks up two coins and meets the wall at about 48 s), then "no thanks" on the game-over screen
  // (up at about 52.6 s); the results screen's bar asks for the reward, the header rolls it out.
  std::stringstream feed;
  feed << "t=7.7262 key right\nt=8.9462 key up\nt=9.9762 key left\nt=10.8862 key up\n"
          "t=12.1062 key left\nt=12.8362 key up\nt=14.4562 key left\nt=15.3362 key down\n"
          "t=17.1862 key left\nt=18.0362 key down\nt=18.6462 key left\nt=19.3594 key up\n"
          "t=27.6088 key right\nt=38.3730 key down\n"
          "t=55.0 tap /UICanvas/NotchPosition/GameOver/NoThanks_Button\n";
  const std::string feedPath = (dir.path() / "feed.txt").string();
  std::ofstream(feedPath) << feed.str();

  engine::LogCapture log;
  ASSERT_EQ(test_support::RunGameCaptured({"--headless", "--play", "--seconds", "64", "--seed", "7",
                                           "--input", feedPath, "--data-dir", dir.string()}),
            0);
  const std::regex runOver(R"(Run over: score \d+, coins (\d+) \((\d+) added to "Coins"\))");
  std::vector<int> added;
  int earned = 0;
  for (const engine::LogLine& l : log.lines()) {
    std::smatch m;
    if (std::regex_search(l.text, m, runOver)) added.push_back(std::stoi(m[2].str()));
    if (l.text.find("ACHIEVEMENT EARNED: ") != std::string::npos) ++earned;
  }
  ASSERT_EQ(added.size(), 1u) << "one run, declined";
  EXPECT_GT(added[0], 0);
  EXPECT_EQ(earned, 1);
  EXPECT_TRUE(log.Contains("Screen: GameOver -> PostMatch"));

  const nlohmann::json after = Save();
  const int reward = 100;  // the catalogue's tier-0 reward of the challenge
  EXPECT_EQ(after["Coins"], coinsBefore + added[0] + reward);
  EXPECT_EQ(after["ACHIEVEMENT_SURVIVE_TIME_IN_SINGLE_RUN0"], true);
  EXPECT_EQ(after["CurrentAchievementTier"], 0);
  const std::string next = after["CurrentActiveChallengeID"];
  EXPECT_FALSE(next.empty());
  EXPECT_NE(next, kChallenge);
}

// The running game, on the real banners and panels.
class ChallengeScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::BootPastTheTutorial();
    controls = RunControls::Create(false);
    engine::Engine::RunSeconds(4.0);  // past the splash
    save = SaveManager::Instance();
    save->SetSaveData("TutorialIndex", -1);
    bar = S::GetChallengeControl();
    quest = S::GetGameUpdateControl();
  }
  void TearDown() override { test_support::ShutTheGame(); }
  void Play() {
    S::onPlayButtonHit();
    ASSERT_TRUE(RunUntil([] { return S::IsInHUD(); }, 8.0));
    // The intro's challenge banners went with the HUD.
    ASSERT_TRUE(RunUntil(
        [&] { return !bar->gameObject()->activeSelf() && GameNotifications::Queue().empty(); }, 2.0));
  }

  engine::test_support::TempDataDir dir{"shamble-challenge-screens"};
  RunControls* controls = nullptr;
  SaveManager* save = nullptr;
  ChallengeDataSetter* bar = nullptr;
  GameUpdateNotificationEvents* quest = nullptr;
};

TEST_F(ChallengeScreens, ThreeBannersOfOneFrameShowOneAfterAnotherEachAfterThePreviousHasSlidOut) {
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(quest, nullptr);
  AchievementManager::Instance()->DebugForceActive(Challenges::CONGA_LINE);
  Play();
  // The run stands still (the banners count real time), so its line does not meet a wall meanwhile.
  TimeScaleManager::Pause(PauseReason::Settings);
  GameNotifications::AddMessage(std::string(), GameNotificationType::NONE);
  GameNotifications::AddMessage(Characters::Cop, true, "UNLOCKED", GameNotificationType::CHARACTER_UPDATE);
  GameNotifications::AddMessage(std::string(), GameNotificationType::CHALLENGE);
  GameNotifications::AddMessage(Characters::Grandma, false, "UPGRADED",
                                GameNotificationType::CHARACTER_UPDATE);
  EXPECT_FALSE(quest->gameObject()->activeSelf()) << "checked at the end of the frame";
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(quest->IsPanelAnimating());
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  EXPECT_EQ(GameNotifications::Queue().size(), 3u);
  int frames = 0;
  ASSERT_TRUE(RunUntil([&] { return ++frames, bar->gameObject()->activeSelf(); }, 6.0));
  EXPECT_FALSE(quest->gameObject()->activeSelf()) << "never both";
  EXPECT_GE(frames, 3 * 60) << "held 3 s of real time";
  EXPECT_EQ(GameNotifications::Queue().size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return quest->gameObject()->activeSelf(); }, 6.0));
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  ASSERT_EQ(GameNotifications::Queue().size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return !quest->gameObject()->activeSelf(); }, 6.0));
  // A request of no kind is never shown and stays until a force-hide.
  engine::Engine::RunSeconds(1.0);
  ASSERT_EQ(GameNotifications::Queue().size(), 1u);
  EXPECT_EQ(GameNotifications::Queue()[0]._type, GameNotificationType::NONE);
  GameNotifications::ForceHideNotifications();
  EXPECT_TRUE(GameNotifications::Queue().empty());
}

TEST_F(ChallengeScreens, TheActiveChallengeCompletedInARunShowsItsBannerOnceOnTheHud) {
  ASSERT_NE(bar, nullptr);
  AchievementManager* challenges = AchievementManager::Instance();
  challenges->DebugForceActive(Challenges::CONGA_LINE);
  AchievementData* active = challenges->CurrentChallenge();
  ASSERT_NE(active, nullptr);
  const int target = active->Target(active->CurrentTier());
  Play();
  TimeScaleManager::Pause(PauseReason::Settings);  // the banner counts real time; the line waits
  challenges->SetValue(Challenges::CONGA_LINE, target);
  ASSERT_EQ(GameNotifications::Queue().size(), 1u) << "the HUD queued the challenge banner";
  EXPECT_EQ(GameNotifications::Queue()[0]._type, GameNotificationType::CHALLENGE);
  ASSERT_TRUE(RunUntil([&] { return bar->gameObject()->activeSelf(); }, 2.0));
  // Further reports of the complete challenge raise nothing more.
  challenges->SetValue(Challenges::CONGA_LINE, target + 5);
  challenges->IncrementValue(Challenges::CONGA_LINE, 1);
  EXPECT_TRUE(GameNotifications::Queue().size() <= 1u);
  ASSERT_TRUE(RunUntil([&] { return !bar->gameObject()->activeSelf(); }, 8.0));
  EXPECT_TRUE(GameNotifications::Queue().empty()) << "one banner";
  TimeScaleManager::Resume(PauseReason::Settings);
}

TEST_F(ChallengeScreens, AChallengeRequestBeforeItsTutorialIsDroppedAndTheQueueWaitsForTheNextRequest) {
  save->SetSaveData("TutorialIndex", 0);  // the challenge tutorial not passed yet
  GameNotifications::AddMessage(Characters::Cop, true, "FIRST", GameNotificationType::CHARACTER_UPDATE);
  engine::Engine::RunFrames(1);
  ASSERT_TRUE(quest->IsPanelAnimating());
  GameNotifications::AddMessage(std::string(), GameNotificationType::CHALLENGE);
  GameNotifications::AddMessage(Characters::Grandma, true, "SECOND", GameNotificationType::CHARACTER_UPDATE);
  ASSERT_TRUE(RunUntil([&] { return !quest->gameObject()->activeSelf(); }, 6.0));
  engine::Engine::RunSeconds(2.0);
  EXPECT_FALSE(bar->gameObject()->activeSelf()) << "the bar never shows before its tutorial";
  EXPECT_FALSE(quest->gameObject()->activeSelf()) << "the check that dropped the request showed nothing";
  ASSERT_EQ(GameNotifications::Queue().size(), 1u);
  GameNotifications::AddMessage(Characters::Cop, false, "THIRD", GameNotificationType::CHARACTER_UPDATE);
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(quest->IsPanelAnimating());
  EXPECT_EQ(quest->description->text(), "SECOND") << "oldest first";
}

TEST_F(ChallengeScreens, AForceHideInTheHoldClearsTheQueueOnceTheBannerHasSlidOut) {
  AchievementManager::Instance()->DebugForceActive(Challenges::CONGA_LINE);
  Play();
  GameNotifications::AddMessage(std::string(), GameNotificationType::CHALLENGE);
  ASSERT_TRUE(RunUntil([&] { return bar->showing(); }, 1.0));
  engine::Engine::RunSeconds(1.0);
  GameNotifications::ForceHideNotifications();
  GameNotifications::AddMessage(Characters::Cop, true, "LATE", GameNotificationType::CHARACTER_UPDATE);
  EXPECT_TRUE(GameNotifications::IsForcingClose());
  ASSERT_TRUE(RunUntil([&] { return !bar->gameObject()->activeSelf(); }, 1.5)) << "the hold ends at once";
  EXPECT_TRUE(GameNotifications::Queue().empty());
  EXPECT_FALSE(GameNotifications::IsForcingClose());
  engine::Engine::RunSeconds(1.0);
  EXPECT_FALSE(quest->gameObject()->activeSelf());
}

TEST_F(ChallengeScreens, AnIncompleteChallengeOnTheResultsClosesAtOnceAndTheQueueGoesOn) {
  AchievementManager::Instance()->DebugForceActive(Challenges::CONGA_LINE);
  S::GotToScreen(S::postMatch.get(), false);
  engine::Engine::RunFrames(2);
  GameNotifications::AddMessage(std::string(), GameNotificationType::CHALLENGE);
  GameNotifications::AddMessage(Characters::Cop, true, "UNLOCKED", GameNotificationType::CHARACTER_UPDATE);
  engine::Engine::RunFrames(3);
  EXPECT_FALSE(bar->IsPanelAnimating());
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  ASSERT_TRUE(RunUntil([&] { return quest->gameObject()->activeSelf(); }, 0.5)) << "the next banner shows";
  // A force-hide then ends with the update banner's close, and the flag does not linger.
  GameNotifications::ForceHideNotifications();
  ASSERT_TRUE(RunUntil([&] { return !quest->gameObject()->activeSelf(); }, 2.0));
  EXPECT_FALSE(GameNotifications::IsForcingClose());
}

TEST_F(ChallengeScreens, FocusLostInTheHudPausesUntilThePanelsHideAnimationHasEnded) {
  Play();
  engine::Engine::RunSeconds(1.0);
  engine::Engine::SetFocus(false);
  PauseScreen* pause = S::hud->GetComponentInChildren<PauseScreen>(true);
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(pause->gameObject()->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(TimeScaleManager::IsHeld(PauseReason::PausePanel));
  EXPECT_EQ(pause->highScoreLabel->text(), engine::NumberFormat::N0(ScoreManager::GetHighScore()));
  EXPECT_EQ(pause->scoreLabel->text(), engine::NumberFormat::N0(ScoreManager::GetCurScore()));
  EXPECT_TRUE(bar->isOnPause) << "the pause holds the challenge banner";
  engine::Engine::RunSeconds(4.0);
  EXPECT_TRUE(bar->gameObject()->activeSelf()) << "held past its 3 s";

  // The settings over the panel leave the game paused when they close, even as they resume it.
  engine::Templates::Register("Settings", BuildSettings);
  pause->Settings();
  engine::Engine::RunSeconds(0.5);
  ASSERT_NE(PopupManager::Instance()->ActivePopup(), nullptr);
  PopupManager::Instance()->CloseAllPopups();
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(PopupManager::Instance()->ActivePopup(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_TRUE(pause->gameObject()->activeSelf());

  engine::Engine::SetFocus(true);
  // The resume button, tapped through the hit test while the clock stands still.
  for (const char* path : {"Toasts/ChallengeToast", "Toasts/QuestToast", "HUD/PauseScreen/Settings_Button"})
    EXPECT_NE(S::GetTransform(path), nullptr) << path;
  engine::RectTransform* resume = S::GetTransform("HUD/PauseScreen/Resume_Button");
  ASSERT_NE(resume, nullptr);
  engine::Vector2 corners[4];
  resume->GetScreenCorners(corners);
  const engine::Vector2 at = (corners[0] + corners[2]) * 0.5f;
  engine::Input::MouseDown(at);
  engine::Engine::RunFrames(1);
  engine::Input::MouseUp(at);
  ASSERT_TRUE(RunUntil([&] { return pause->closing(); }, 1.0)) << "the button fires on real time";
  EXPECT_FALSE(bar->isOnPause);
  int frames = 0;
  while (pause->closing() && frames < 120) {
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "frame " << frames;
    engine::Engine::RunFrames(1);
    ++frames;
  }
  EXPECT_GE(frames, 2 + static_cast<int>(0.3 * 60) - 1) << "two frames and the hide clip";
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
  EXPECT_FALSE(TimeScaleManager::IsHeld(PauseReason::PausePanel));
}

}  // namespace
}  // namespace shamble
