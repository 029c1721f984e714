// The menu popups and the game services in the running game: the rate prompt rule's thresholds, the
// rate dialog's two phases, the settings popup's close lock and rows, the credits, the pause key's
// settings, the links, and the game services' totals and leaderboard.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/services/game_services_plugin.h"
#include "engine/services/link_opener.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/date_time.h"
#include "foundation/time/time_manager.h"
#include "foundation/time/time_scale_manager.h"
#include "menus/settings/game_settings_events.h"
#include "progression/score/score_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/popups/rate_app_dialog_events.h"
#include "services/social/social_manager.h"
#include "tests/app/game_boot.h"
#include "tests/app/ui_taps.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;
// One day in the unit of ToSavedTicks() and of the saved prompt stamp, so a stamp of a given age
// is Now() minus a multiple of it.
constexpr std::int64_t kDay = 86'400 * DateTime::SavedTicksPerSecond;

// Boots the whole game for each test and replaces two port functions: the tutorial always counts
// as completed, and tracked events land in a list. A test sets up the save, shows a screen and
// then acts through popups, taps or triggered events.
class Menus : public ::testing::Test {
 protected:
  void SetUp() override {
    // The plugin and the link opener keep static state that would carry over from an earlier test.
    // They are reset before the boot because the boot itself signs in, and a later reset would
    // undo that.
    engine::GameServicesPlugin::ResetForTests();
    engine::LinkOpener::ClearOpened();
    test_support::BootTheGame(4.0);
    // The doubles start from copies of the ports as the boot left them, so this must follow the
    // boot; the screens and services functions not replaced below stay the game's own.
    doubles.emplace(
        FoundationPorts{.screens = foundationPorts().screens, .services = foundationPorts().services});
    doubles->screens.fn.IsTutorialCompleted = [] { return true; };
    // An event is kept as one string, such as "RatingGame Screen=PostMatch", so a test can compare
    // the whole list, order included.
    doubles->services.fn.TrackEvent = [this](const std::string& e, const std::string& k,
                                             const std::string& v) {
      events.push_back(e + " " + k + "=" + v);
    };
    save = SaveManager::Instance();
  }
  void TearDown() override {
    // Taken down in the reverse order of SetUp: the doubles were laid over a booted game's ports,
    // so they go before the game does.
    doubles.reset();
    test_support::ShutTheGame();
  }
  // Looks only at the active popup and matches part of its name. Null means that no popup is
  // active or that the active one has another name.
  static engine::GameObject* Popup(const char* name) {
    Dialog* top = PopupManager::Instance()->ActivePopup();
    return top && top->gameObject()->name().find(name) != std::string::npos ? top->gameObject() : nullptr;
  }
  // Presses and releases at the object's centre, through the same input path as a real touch. The
  // ASSERT leaves only this helper, so the calling test carries on after a missing path.
  static void Tap(engine::GameObject* root, const char* path) {
    engine::GameObject* obj = engine::UiLookup::Find(root, path);
    ASSERT_NE(obj, nullptr) << path;
    engine::Vector2 c[4];
    obj->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre: (10, 10) and (30, 50)
    // give (20, 30).
    const engine::Vector2 at = (c[0] + c[2]) * 0.5f;
    engine::Input::MouseDown(at);
    // The press gets a frame of its own, so that press and release are not both seen in one frame.
    engine::Engine::RunFrames(1);
    engine::Input::MouseUp(at);
    engine::Engine::RunSeconds(0.2);
  }
  std::int64_t Now() { return TimeManager::Instance()->GetServerTime().ToSavedTicks(); }
  // Shows `panel` (its own checks run as it shows: the results ask the rule themselves) and closes
  // whatever they opened.
  void On(engine::GameObject* panel) {
    // A panel that is already active is not shown again, so its own checks do not run a second
    // time.
    if (S::ActiveScreen() != panel) S::GotToScreen(panel, false);
    engine::Engine::RunSeconds(0.5);
    PopupManager::Instance()->CloseAllPopups();
    engine::Engine::RunSeconds(0.5);
  }
  // Asks the rule on the panel showing; whether a rate dialog opened.
  bool Asks() {
    // An ask that opens a dialog also raises the saved prompt count and stamps the time, so
    // callers set both again before an ask that must not depend on the last one.
    EventManager::TriggerEvent("CheckRatingsPossibility");
    engine::Engine::RunFrames(2);
    // Read before the popups are closed, since closing them removes what is being looked for.
    const bool opened = Popup("Ratings") != nullptr;
    PopupManager::Instance()->CloseAllPopups();
    engine::Engine::RunSeconds(0.5);
    return opened;
  }

  // Built with the fixture, so the directory exists before SetUp boots the game and outlasts
  // TearDown.
  engine::test_support::TempDataDir dir{"shamble-menus"};
  // Optional because it can be filled only once the game has booted and its ports can be copied.
  std::optional<test_support::ScopedFoundationDoubles> doubles;
  std::vector<std::string> events;
  // Not owned; fetched anew after each boot and of no use once the game is shut.
  SaveManager* save = nullptr;
};

TEST_F(Menus, TheRatePromptRuleAppliesEachThresholdAsWritten) {
  struct Case {
    const char* what;
    bool before;  // prompted before, over 7 days ago
    // True asks on the results screen, false on the zombie collection; the two have different
    // thresholds.
    bool results;
    int high;
    // Whether the run beat the saved best, which is separate from how high that best is.
    bool broke;
    float playTime;
    int sessions;
    int unlocked;
    int upgrades;
    bool prompts;
  };
  // Rows come in pairs around a limit. A first prompt needs the limit reached (15000 points, 5
  // upgrades), a repeat needs it passed (15001, 6). Play time is tried on repeats only: 1200 s is
  // refused, 1201 s accepted.
  const Case cases[] = {
      {"second launch, a poor run", false, true, 10, false, 30, 2, 0, 0, true},
      {"first launch, a poor run", false, true, 10, false, 30, 1, 0, 0, false},
      {"first: best of 15000", false, true, 15000, true, 30, 1, 0, 0, true},
      {"repeat: best of 15000", true, true, 15000, true, 30, 1, 0, 0, false},
      {"repeat: best of 15001", true, true, 15001, true, 30, 1, 0, 0, true},
      {"1200 s is not long", true, true, 10, false, 1200, 5, 0, 0, false},
      {"1201 s is", true, true, 10, false, 1201, 5, 0, 0, true},
      {"collection: 4 unlocked first", false, false, 0, false, 0, 1, 4, 0, true},
      {"collection: 4 unlocked repeat", true, false, 0, false, 0, 1, 4, 0, false},
      {"collection: 5 upgrades first", false, false, 0, false, 0, 1, 0, 5, true},
      {"collection: 5 upgrades repeat", true, false, 0, false, 0, 1, 0, 5, false},
      {"collection: 6 upgrades repeat", true, false, 0, false, 0, 1, 0, 6, true},
  };
  for (const Case& c : cases) {
    // The panel is shown before the save is filled in: the results screen asks the rule as it
    // appears, and a prompt then would change the count and stamp this case is about to set.
    On(c.results ? S::postMatch.get() : S::zombieCollection.get());
    save->SetSaveData("RatingsPromptCount", c.before ? 1 : 0);
    // Eight days is past the week a repeat prompt has to wait, so the wait never decides a row; 0
    // stands for no earlier prompt.
    save->SetLongSaveData("RatingsPromptLastShownTime", c.before ? Now() - 8 * kDay : 0);
    // The run's new best: a run from a best of 0 breaks it at its first point.
    save->SetSaveData("HighScore", 0);
    ScoreManager::Instance()->ResetScore();
    if (c.broke) ScoreManager::Instance()->IncreaseWalkScore(1, 1);
    // Written only after the single walk point has beaten the zeroed best. Set earlier, one point
    // against 15000 would break nothing.
    save->SetSaveData("HighScore", c.high);
    save->SetFloatSaveData("PlayTimeForLastRun", c.playTime);
    save->SetSaveData("SessionCount", c.sessions);
    // This total is saved as a float, while the upgrades below are an int; each must be written
    // with the matching setter.
    save->SetFloatSaveData("ZombiesUnlocked", static_cast<float>(c.unlocked));
    save->SetSaveData("UpgradesPurchased", c.upgrades);
    // A static count that outlives a case, so it is cleared each time.
    S::zombieUnlockedCount = 0;
    EXPECT_EQ(Asks(), c.prompts) << c.what;
  }
  // Never on the main screen or the HUD, and not while the tutorial runs.
  for (engine::GameObject* panel : {S::mainScreen.get(), S::hud.get(), S::postMatch.get()}) {
    On(panel);
    // Only the last panel gets an unfinished tutorial. The first two refuse with the tutorial
    // completed, which shows that the panel itself is the reason.
    if (panel == S::postMatch.get()) doubles->screens.fn.IsTutorialCompleted = [] { return false; };
    // Two sessions without an earlier prompt are enough on the results screen in the table's first
    // row, so five leave only the panel or the tutorial to hold the prompt back.
    save->SetSaveData("SessionCount", 5);
    save->SetLongSaveData("RatingsPromptLastShownTime", 0);
    save->SetSaveData("RatingsPromptCount", 0);
    EXPECT_FALSE(Asks()) << panel->name();
  }
}

TEST_F(Menus, AfterFourPromptsAYearPassesAndAcceptingEndsItForGood) {
  On(S::postMatch.get());
  save->SetFloatSaveData("PlayTimeForLastRun", 1300.0f);  // a long run: qualifies every time
  save->SetSaveData("RatingsPromptCount", 4);
  // One day short of the year: the ask is refused and the count stays at 4.
  save->SetLongSaveData("RatingsPromptLastShownTime", Now() - 364 * kDay);
  EXPECT_FALSE(Asks());
  EXPECT_EQ(save->GetIntSaveData("RatingsPromptCount", -1), 4);
  // At exactly 365 days the first ask only turns the count from 4 to 0; the next one finds 0,
  // opens the dialog and records 1 with a new stamp.
  save->SetLongSaveData("RatingsPromptLastShownTime", Now() - 365 * kDay);
  EXPECT_FALSE(Asks());  // only the count resets
  EXPECT_EQ(save->GetIntSaveData("RatingsPromptCount", -1), 0);
  EXPECT_TRUE(Asks());
  EXPECT_EQ(save->GetIntSaveData("RatingsPromptCount", -1), 1);
  // Compared with a margin, because Asks() runs on for half a second after the stamp is written.
  EXPECT_NEAR(static_cast<double>(save->GetLongSaveData("RatingsPromptLastShownTime", 0)),
              static_cast<double>(Now()), 1e8);
  save->SetSaveData("RateAppStatus", 2);
  // The old stamp is cleared so that the week's wait cannot be the reason for the refusal; only
  // status 2 is left to explain it.
  save->SetLongSaveData("RatingsPromptLastShownTime", 0);
  EXPECT_FALSE(Asks());
  EXPECT_EQ(save->GetIntSaveData("RatingsPromptCount", -1), 1);
}

// An edited save's prompt count and stamp at the ends of their ranges: a stamp before any real day is
// long ago (a prompt is due; after four, the year has passed), one past now is not yet a week old.
TEST_F(Menus, AnEditedSavesPromptTimesAtTheEndsOfTheirRangesNeverOverflow) {
  // For any present time of zero or more, now minus kMin does not fit in 64 bits, so a stamp's age
  // cannot come from a plain subtraction.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  // With kMin, a count of 1 prompts and becomes 2, while 4 or the largest int only resets to 0.
  // With kMax neither the week nor the year has passed, so nothing opens and the count stays.
  const struct {
    std::int64_t last;
    int count;
    bool prompts;
    int countAfter;
  } cases[] = {
      {kMin, 1, true, 2},
      {kMin + 1, 1, true, 2},
      {-1, 1, true, 2},
      {kMin, 4, false, 0},
      {kMin, std::numeric_limits<int>::max(), false, 0},
      {kMax, 1, false, 1},
      {kMax, 4, false, 4},
  };
  On(S::postMatch.get());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.last) + " / " + std::to_string(c.count));
    save->SetFloatSaveData("PlayTimeForLastRun", 1300.0f);  // a long run: qualifies every time
    save->SetSaveData("RatingsPromptCount", c.count);
    save->SetLongSaveData("RatingsPromptLastShownTime", c.last);
    EXPECT_EQ(Asks(), c.prompts);
    EXPECT_EQ(save->GetIntSaveData("RatingsPromptCount", -1), c.countAfter);
  }
}

TEST_F(Menus, YesThenRateNowSavesZeroThenTwoAndOpensTheStorePageOnceAfterwards) {
  // The screen beneath the dialog supplies the Screen value of the tracked events checked at the
  // end.
  S::GotToScreen(S::postMatch.get(), false);
  PopupManager::Instance()->ShowRateAppCheckPrompt();
  engine::Engine::RunSeconds(1.0);
  engine::GameObject* dialog = Popup("Ratings");
  ASSERT_NE(dialog, nullptr);
  auto* rate = dialog->GetComponent<RateAppDialogEvents>();
  EXPECT_EQ(rate->button_1_text->text(), "Yes");
  Tap(dialog, "Dialog_Box/Button_1");
  // Yes saves 0 and keeps the same dialog open in its second phase; only the second press saves 2.
  EXPECT_EQ(save->GetIntSaveData("RateAppStatus", -1), 0);
  EXPECT_EQ(rate->Type(), RateAppDialogEvents::TwoButtonDialogTypes::Phase2);
  EXPECT_EQ(rate->button_1_text->text(), "Rate now");
  EXPECT_EQ(rate->TitleString(), "Rate Shamble");
  EXPECT_TRUE(engine::LinkOpener::Opened().empty());
  // Both phases share the dialog and its buttons, so the same path now presses "Rate now".
  Tap(dialog, "Dialog_Box/Button_1");
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(save->GetIntSaveData("RateAppStatus", -1), 2);
  EXPECT_EQ(Popup("Ratings"), nullptr);
  EXPECT_EQ(events,
            (std::vector<std::string>{"EnjoyingGame Screen=PostMatch", "RatingGame Screen=PostMatch"}));
  ASSERT_EQ(engine::LinkOpener::Opened().size(), 1u);
  EXPECT_NE(engine::LinkOpener::Opened()[0].find("play.google.com"), std::string::npos);
}

TEST_F(Menus, NoClosesWithOneAndADialogClosedOtherwiseOpensNothing) {
  S::GotToScreen(S::zombieCollection.get(), false);
  PopupManager::Instance()->ShowRateAppCheckPrompt();
  engine::Engine::RunSeconds(1.0);
  // The second button in the first phase means no: it saves 1 and closes without going on to the
  // rating phase.
  Tap(Popup("Ratings"), "Dialog_Box/Button_2");
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(save->GetIntSaveData("RateAppStatus", -1), 1);
  EXPECT_EQ(events, std::vector<std::string>{"NotEnjoyingGame Screen=ZombieCollection"});
  PopupManager::Instance()->ShowRateAppCheckPrompt();
  engine::Engine::RunSeconds(1.0);
  // Closed without an answer, the dialog must leave the status at the 1 saved above and open no
  // link.
  PopupManager::Instance()->CloseAllPopups();
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(save->GetIntSaveData("RateAppStatus", -1), 1);
  EXPECT_TRUE(engine::LinkOpener::Opened().empty());
}

TEST_F(Menus, TheSettingsCloseIsLockedHalfASecondAfterTheLeaderboardAndRowsFollowTheSwitches) {
  GameManager::Instance()->onButtonPressed("Settings");
  engine::Engine::RunSeconds(1.0);
  engine::GameObject* settings = Popup("Settings");
  ASSERT_NE(settings, nullptr);
  // This local hides the fixture's list of tracked events for the rest of the test.
  auto* events = settings->GetComponent<GameSettingsEvents>();
  EXPECT_FALSE(events->hapticsContainer->activeSelf());  // this platform has no haptics
  engine::GameObject* musicOff = engine::UiLookup::Find(events->musicContainer.get(), "Disabled");
  EXPECT_EQ(musicOff->activeSelf(), !save->IsSoundOn());
  // The starting value is remembered, so the checks hold whether the sound begins on or off.
  const bool before = save->IsSoundOn();
  Tap(settings, "Dialog_Box/Music");
  EXPECT_EQ(save->IsSoundOn(), !before);
  EXPECT_EQ(musicOff->activeSelf(), before);
  // Starts the half-second lock. The close pressed at 0.3 s is ignored; the one pressed at about
  // 0.65 s (0.3 + 0.05 + 0.3) goes through.
  events->onLeaderboardButtonPressed();
  engine::Engine::RunSeconds(0.3);
  events->onCloseButtonPressed();
  engine::Engine::RunSeconds(0.05);
  EXPECT_NE(Popup("Settings"), nullptr);
  engine::Engine::RunSeconds(0.3);
  events->onCloseButtonPressed();
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(Popup("Settings"), nullptr);
}

TEST_F(Menus, SettingsOpenedByThePauseKeyReleaseThePauseWhenTheyGo) {
  S::GotToScreen(S::hud.get(), false);
  engine::Engine::RunFrames(1);
  // Time must be running first, or the zero seen below would not show that the key paused it.
  ASSERT_GT(engine::Time::timeScale(), 0.0f);
  GameManager::Instance()->onButtonPressed("TogglePauseGame");
  // The wait runs on real time, so it passes even though the pause stops the game's time.
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_NE(Popup("Settings"), nullptr);
  Popup("Settings")->GetComponent<GameSettingsEvents>()->onCloseButtonPressed();
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(Popup("Settings"), nullptr);
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

TEST_F(Menus, TheCreditsAreListedOnceAtTheFirstDialogOpenAndAClosedOneStopsListening) {
  PopupManager::Instance()->ShowUIDialog("Credits", true);
  engine::GameObject* credits = Popup("Credits");
  ASSERT_NE(credits, nullptr);
  auto* screen = credits->GetComponent<CreditsScreen>();
  // Showing the dialog lists nothing yet; the names are made when "DialogOpen" arrives during the
  // second that follows.
  EXPECT_EQ(screen->linesMade(), 0);
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(screen->linesMade(), static_cast<int>(screen->names.size()));
  // The event is global and can come again while the credits are up, for instance from another
  // dialog; the names must not be listed twice.
  EventManager::TriggerEvent("DialogOpen");
  EXPECT_EQ(screen->linesMade(), static_cast<int>(screen->names.size()));
  PopupManager::Instance()->CloseAllPopups();
  engine::Engine::RunSeconds(0.5);
  PopupManager::Instance()->ShowUIDialog("Credits", true);
  PopupManager::Instance()->CloseAllPopups();  // before its "DialogOpen"
  engine::Engine::RunSeconds(1.0);
  // A listener left behind by the dialog just closed would be called here.
  EventManager::TriggerEvent("DialogOpen");  // nothing left listening
}

TEST_F(Menus, TheGameServicesCountOnlySignedInAndPostScoresAnyway) {
  SocialManager* social = SocialManager::Instance();
  ASSERT_TRUE(SocialManager::Authenticated());  // signed in at start-up
  // A single achievement with a target of 10, so each zombie is worth 10 percent: three give 30.
  social->_Achievements = {{"Ten", SocialAchievementTypes::ZombiesCollected, "", "z10", 10.0f}};
  for (int i = 0; i < 3; ++i) social->IncrementAchievementProgress("ZombiesCollected", 1);
  EXPECT_NEAR(engine::GameServicesPlugin::progress().at("z10"), 30.0, 1e-4);
  engine::GameServicesPlugin::SignOut();
  social->IncrementAchievementProgress(SocialAchievementTypes::ZombiesCollected, 1);
  // The signed-out increment is dropped rather than saved for later: the total is still 3.
  EXPECT_FLOAT_EQ(save->GetFloatSaveData("ZombiesCollected", -1), 3.0f);
  // Unlike the totals, a score is posted while signed out.
  SocialManager::ReportScore(4321);
  EXPECT_EQ(engine::GameServicesPlugin::scores().at("lb_high_scores"), std::vector<std::int64_t>{4321});
  engine::GameServicesPlugin::SetSignInAllowed(true);
  engine::GameServicesPlugin::Authenticate();
  social->IncrementAchievementProgress(SocialAchievementTypes::ZombiesCollected, 1);
  // Four of ten. Had the signed-out zombie been counted, this would be 50.
  EXPECT_NEAR(engine::GameServicesPlugin::progress().at("z10"), 40.0, 1e-4);
  engine::LogCapture log;
  engine::GameServicesPlugin::SetScriptedScores({{"p1", 100, "100", "2026-12-29"}});
  SocialManager::ShowLeaderboard();
  EXPECT_TRUE(log.Contains("Received 1 scores"));
  // The second argument makes the scripted request fail, which takes the error path instead of an
  // empty list.
  engine::GameServicesPlugin::SetScriptedScores({}, true);
  SocialManager::ShowLeaderboard();
  EXPECT_TRUE(log.Contains("Error retrieving leaderboard"));
  social->_Leaderboards.clear();
  SocialManager::ReportScore(1);  // logged, nothing posted
  // Still only the 4321 from before: with no leaderboard configured the score has nowhere to go.
  EXPECT_EQ(engine::GameServicesPlugin::scores().at("lb_high_scores").size(), 1u);
}

// The title screen's settings button, on a game past the tutorial (the first run's tutorial points
// at PLAY alone).
TEST(MainScreenSettings, TheButtonOpensTheSettingsAndTheGameStaysBehindTheMainScreen) {
  // Stands outside the fixture because it boots past the real tutorial instead of replacing the
  // check, so it has to make its own directory and shut the game itself.
  engine::test_support::TempDataDir dir{"shamble-main-settings"};
  test_support::BootPastTheTutorial(4.0);
  ASSERT_TRUE(S::IsOnMainScreen());
  // Clears whatever the start-up opened, so the tap reaches the button and the active popup
  // afterwards is the one it opened.
  PopupManager::Instance()->CloseAllPopups();
  engine::Engine::RunSeconds(0.5);
  test_support::TapUi("NotchPosition/MainScreen/Settings");
  Dialog* top = PopupManager::Instance()->ActivePopup();
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top->gameObject()->name().find("Settings"), std::string::npos) << top->gameObject()->name();
  top->GetComponent<GameSettingsEvents>()->onCloseButtonPressed();
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(PopupManager::Instance()->ActivePopup(), nullptr);
  EXPECT_TRUE(S::IsOnMainScreen());
  // Closing the settings on the HUD starts time again, but here the main screen holds the game
  // paused, so the scale must stay at 0.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "still paused behind the main screen";
  test_support::ShutTheGame();
}

}  // namespace
}  // namespace shamble
