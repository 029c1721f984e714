// The game-over panel on the real scenes: the doubling continue price paid through the till, the
// labels, the video button's rule, the new-best badge, "DialogOpen" after half a second, and the
// revive tutorial's free continue and shown coins. Its buttons are pressed through the hit test.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "app/run_controls.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/presentation/animator.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "line/control/player_zombie_controller.h"
#include "line/line/zombie_line.h"
#include "menus/store/store_screen.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/run/game_over_information_updater.h"
#include "screens/widgets/value_roller.h"
#include "tests/app/game_boot.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;
using engine::Input;

TEST(ContinuePrice, DoublesWithEachContinueAndHoldsAtTheTopOfTheIntRange) {
  const struct {
    int base, continues, price;
  } cases[] = {
      {100, 0, 100},      {100, 1, 200},        {100, 2, 400},         {100, 3, 800}, {100, 24, 1677721600},
      {100, 25, INT_MAX}, {100, 1000, INT_MAX}, {INT_MAX, 1, INT_MAX}, {-100, 2, 0},  {0, 5, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GameOverInformationUpdater::CostToContinue(c.base, c.continues), c.price)
        << c.base << " after " << c.continues;
}

class GameOverScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::BootPastTheTutorial();
    RunControls::Create(false);  // its arrow keys swipe
    engine::Engine::RunSeconds(4.0);
    ASSERT_TRUE(S::IsOnMainScreen());
    updater = S::gameOver->GetComponent<GameOverInformationUpdater>();
    ASSERT_NE(updater, nullptr);
    SetCoins(300);
    EventManager::StartListening("DialogOpen", EventListener::Named(this, "open", [this] {
                                   openedAt.push_back(engine::Time::realtimeSinceStartup());
                                 }));
  }
  void TearDown() override {
    EventManager::StopListening("DialogOpen", EventListener::Named(this, "open", [] {}));
    test_support::ShutTheGame();
  }
  static void SetCoins(int n) { SaveManager::Instance()->SetSaveData("Coins", n); }
  static int Coins() { return Currency::Read(*SaveManager::Instance(), Currency::kCoins); }
  template <class F>
  static bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    return condition();
  }
  // Walks the line into a wall and waits for the game-over panel.
  void DieAndWait() {
    ASSERT_TRUE(RunUntil([] { return S::IsInGameOver(); }, 40.0));
  }
  static void Tap(const char* path) {
    engine::GameObject* obj = engine::UiLookup::Find(S::gameOver.get(), path);
    ASSERT_NE(obj, nullptr) << path;
    ASSERT_TRUE(obj->activeInHierarchy()) << path;
    engine::Vector2 c[4];
    obj->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    const engine::Vector2 at = (c[0] + c[2]) * 0.5f;
    Input::MouseDown(at);
    engine::Engine::RunFrames(1);
    Input::MouseUp(at);
    engine::Engine::RunSeconds(0.3);  // the button fires 0.15 s into its click
  }
  std::string Text(engine::TextLabel* l) { return l ? l->text() : "<none>"; }

  GameOverInformationUpdater* updater = nullptr;
  std::vector<double> openedAt;
  engine::test_support::TempDataDir dir{"shamble-game-over"};
};

TEST_F(GameOverScreen, EachPaidContinueCostsDoubleAndTheNextRunStartsAgainAt100) {
  GameManager::Instance()->onButtonPressed("Intro");
  DieAndWait();
  const double shownAt = engine::Time::realtimeSinceStartup();
  EXPECT_EQ(Text(updater->coinsLabel.get()), "100");
  EXPECT_EQ(updater->currentCoinsValue->DisplayValue(), 300);
  EXPECT_TRUE(updater->watchAdButton->activeSelf());
  ASSERT_TRUE(RunUntil([this] { return !openedAt.empty(); }, 1.0));
  EXPECT_NEAR(openedAt[0] - shownAt, 0.5, 0.05);

  Tap("PayToContinue_Button");
  EXPECT_TRUE(S::IsInHUD());
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(S::Continues, 1);
  Input::KeyTap("left");
  DieAndWait();
  EXPECT_EQ(Text(updater->coinsLabel.get()), "200");
  // (the coins the line picked up since the continue join the balance at this game over)
  const int atSecond = Coins();
  EXPECT_EQ(updater->currentCoinsValue->DisplayValue(), atSecond);
  Tap("PayToContinue_Button");
  EXPECT_EQ(Coins(), atSecond - 200);
  Input::KeyTap("right");
  DieAndWait();
  EXPECT_EQ(Text(updater->coinsLabel.get()), "400");
  // Too few coins: the store at its coin packs, and the panel stays.
  const int atThird = Coins();
  ASSERT_LT(atThird, 400);
  Tap("PayToContinue_Button");
  EXPECT_TRUE(S::IsInGameOver());
  EXPECT_EQ(Coins(), atThird);
  EXPECT_EQ(S::Continues, 2);
  // The store came up over the panel at its coin packs; closed, the panel takes taps again.
  engine::Engine::RunSeconds(1.0);
  StoreScreen* store = StoreScreen::OpenStore();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->scrollToCoins);
  PopupManager::Instance()->CloseAllPopups();
  engine::Engine::RunSeconds(0.5);

  Tap("NoThanks_Button");
  EXPECT_TRUE(S::IsOnResults());
  GameManager::Instance()->onButtonPressed("RestartGame");
  GameManager::Instance()->onButtonPressed("Intro");
  SetCoins(150);
  DieAndWait();
  EXPECT_EQ(Text(updater->coinsLabel.get()), "100") << "a new run starts again at 100";
}

TEST_F(GameOverScreen, TheBadgeTheVideoButtonAndTheReviveTutorial) {
  updater->SetData(1200, 1200);
  EXPECT_TRUE(updater->triggerHighScore) << "equal to the best counts as a new best";
  EXPECT_TRUE(S::gameOver->GetComponent<engine::Animator>()->GetBool("HighScore"));
  updater->SetData(1199, 1200);
  EXPECT_FALSE(updater->triggerHighScore);
  EXPECT_EQ(Text(updater->currentScoreLabel.get()), "1,199");
  EXPECT_EQ(Text(updater->highScoreLabel.get()), "1,200");

  S::hasWatchedVideoInCurrentRun = true;
  updater->SetData(10, 20);
  EXPECT_FALSE(updater->watchAdButton->activeSelf()) << "one video revive per run";
  S::hasWatchedVideoInCurrentRun = false;
  updater->SetData(10, 20);
  EXPECT_TRUE(updater->watchAdButton->activeSelf());

  // The revive tutorial: no video, a free continue even at 0 coins, and the shown coins only.
  test_support::ScopedFoundationDoubles tutorial({.screens = foundationPorts().screens});
  tutorial.screens.fn.OnTutorial = [this](const std::string& name) {
    return name == updater->reviveTutorial;
  };
  SetCoins(0);
  GameManager::Instance()->onButtonPressed("Intro");
  DieAndWait();
  EXPECT_FALSE(updater->watchAdButton->activeSelf());
  EXPECT_EQ(updater->GetPopupReward().amount, 100);
  EXPECT_EQ(updater->GetPopupReward().icon, updater->coinsIcon.get());
  updater->GainCoinsForTutorial();
  ASSERT_TRUE(RunUntil([this] { return updater->currentCoinsValue->Value() == 100; }, 3.0));
  EXPECT_EQ(Coins(), 0) << "the tutorial's coins are only shown";
  Tap("PayToContinue_Button");
  EXPECT_TRUE(S::IsInHUD());
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(S::Continues, 1);
}

}  // namespace
}  // namespace shamble
