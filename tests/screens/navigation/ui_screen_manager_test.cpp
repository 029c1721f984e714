// The screen manager on a canvas of its own: the panels it finds, the banner and header rules of each
// panel, navigation to the panel already shown, the paid continue's rules, and a scene without the
// canvas.
#include "screens/navigation/ui_screen_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/tags.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/save/save_manager.h"
#include "screens/hud/hud_movement_arrows.h"
#include "screens/widgets/value_roller.h"
#include "tests/support/engine_test.h"
#include "tests/support/foundation_port_doubles.h"

namespace shamble {
namespace {

using S = UIScreenManager;

// Counts its object's enable and disable steps.
class Steps : public engine::Component {
 public:
  int enabled = 0, disabled = 0;
  void OnEnable() override { ++enabled; }
  void OnDisable() override { ++disabled; }
};

class ScreenManagerTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The screen manager's state is static and would carry over from one test to the next, so it
    // is cleared on both sides of each test.
    S::Reset();
    ports.screens.fn.ForceHideNotifications = [this] { ++forceHides; };
  }
  void TearDown() override {
    S::Reset();
    EngineTest::TearDown();
  }
  // The canvas with every panel but `missing`.
  void BuildCanvas(const std::string& missing = "") {
    auto* canvas = engine::GameObject::Create("UICanvas");
    // Tagged as well as named. The screens go under NotchPosition, which is why paths given to
    // GetTransform start at "Header" and not at the canvas.
    engine::Tags::Assign(*canvas, "UICanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* notch = engine::GameObject::Create("NotchPosition", canvas);
    notch->AddComponent<engine::RectTransform>();
    for (const char* p : {"MainScreen", "Intro", "HUD", "GameOver", "PostMatch", "ZombieCollection"}) {
      if (p == missing) continue;
      auto* panel = engine::GameObject::Create(p, notch);
      panel->AddComponent<engine::RectTransform>();
      panel->AddComponent<Steps>();
      // Panels start hidden, so a panel found active later was shown by navigation. The Steps
      // component is added before this, so its counts may already have moved; a test that reads
      // them zeroes them first.
      panel->SetActive(false);
    }
    auto* header = engine::GameObject::Create("Header", notch);
    header->AddComponent<engine::RectTransform>();
    auto* coins = engine::GameObject::Create("CoinsContainer", header);
    coins->AddComponent<engine::RectTransform>();
    auto* total = engine::GameObject::Create("Total Coins Container", coins);
    total->AddComponent<ValueRoller>()->label = total->AddComponent<engine::TextLabel>();
    engine::GameObject::Create("RewardPresentation", coins);
    auto* toasts = engine::GameObject::Create("Toasts", notch);
    engine::GameObject::Create("ChallengeToast", toasts);
    engine::GameObject::Create("QuestToast", toasts);
    engine::GameObject::Create("FullScreenTransitions", canvas)->SetActive(false);
    auto* arrows = engine::GameObject::Create("Arrows", notch);
    auto* set = arrows->AddComponent<HUDMovementArrows>();
    // All four children share the name "Arrow", so an arrow can be told apart only through the
    // slot that refers to it.
    for (auto* slot : {&set->Up, &set->Down, &set->Left, &set->Right})
      *slot = engine::GameObject::Create("Arrow", arrows);
    arrows->SetActive(false);
  }
  // Asks for the whole chain of parents, so the total also counts as hidden when only its
  // container or the header is switched off. The null check covers a scene in which no total was
  // found.
  static bool TotalShows() { return S::total_coins && S::total_coins->gameObject()->activeInHierarchy(); }
  test_support::ScopedFoundationDoubles ports;
  int forceHides = 0;
};

TEST_F(ScreenManagerTest,
       EachPanelHidesTheBannersButTheIntroAndShowsTheHeaderTotalOnlyOnResultsAndCollection) {
  BuildCanvas();
  S::Init();
  EXPECT_FALSE(TotalShows());
  EXPECT_FALSE(S::coinRoller->activeSelf());
  EXPECT_EQ(S::ActiveScreen(), nullptr) << "Init shows nothing";
  struct Case {
    // Points at the manager's own reference, so that a case can both reach its panel and be
    // compared by identity with the other cases.
    engine::Ref<engine::GameObject>* panel;
    bool banners, total;
  };
  const Case cases[] = {{&S::mainScreen, false, false}, {&S::intro, true, false},
                        {&S::hud, false, false},        {&S::gameOver, false, false},
                        {&S::postMatch, false, true},   {&S::zombieCollection, false, true}};
  for (const Case& c : cases) {
    // Cleared for each case, because the check below asks whether this one navigation hid the
    // banners at all, not how many times.
    forceHides = 0;
    S::GotToScreen(c.panel->get(), false);
    EXPECT_EQ(S::ActiveScreen(), c.panel->get());
    EXPECT_EQ(forceHides == 0, c.banners) << (*c.panel)->name();
    EXPECT_EQ(TotalShows(), c.total) << (*c.panel)->name();
    // Six panels are checked after each navigation, so a previous panel left active fails here as
    // well as a target that stayed hidden.
    for (const Case& other : cases) EXPECT_EQ((*other.panel)->activeSelf(), other.panel == c.panel);
  }
  // Relies on the collection being the last case in the table. Keep it last, or navigate there
  // again before these checks.
  EXPECT_TRUE(S::IsOnZombipedia());
  EXPECT_FALSE(S::CanShowChallenges());
  EXPECT_NE(S::GetTransform("Header/CoinsContainer"), nullptr);
  EXPECT_EQ(S::GetTransform("Header/Nothing"), nullptr);
}

TEST_F(ScreenManagerTest, TheArrowsShowOnlyWithoutTheMainScreenAndEachHiddenOneComesBackWithTheSet) {
  BuildCanvas();
  S::Init();
  ASSERT_NE(S::hudMovementArrows.get(), nullptr);
  HUDMovementArrows& set = *S::hudMovementArrows;
  S::GoToMainScreen();
  S::ShowArrows(true);
  EXPECT_FALSE(S::arrows->activeSelf()) << "not over the main screen";
  // The earlier ShowArrows(true) was refused, not kept for later, so the test leaves the main
  // screen and then asks again.
  S::GotToScreen(S::hud.get(), false);
  S::ShowArrows(true);
  ASSERT_TRUE(S::arrows->activeSelf());
  // None (and anything outside the four) hides nothing; each direction hides its own arrow.
  S::HideArrow(MoveDir::None);
  S::HideArrow(static_cast<MoveDir>(7));
  for (auto* a : {&set.Up, &set.Down, &set.Left, &set.Right}) EXPECT_TRUE((*a)->activeSelf());
  const std::pair<MoveDir, engine::Ref<engine::GameObject>*> dirs[] = {{MoveDir::Up, &set.Up},
                                                                       {MoveDir::Down, &set.Down},
                                                                       {MoveDir::Left, &set.Left},
                                                                       {MoveDir::Right, &set.Right}};
  // Arrows are not restored between rounds, so after the loop all four are hidden while the set
  // itself is still active. That is the state the hide and show below must undo.
  for (const auto& [dir, arrow] : dirs) {
    S::HideArrow(dir);
    EXPECT_FALSE((*arrow)->activeSelf()) << static_cast<int>(dir);
  }
  S::ShowArrows(false);
  EXPECT_FALSE(S::arrows->activeSelf());
  S::ShowArrows(true);
  for (auto* a : {&set.Up, &set.Down, &set.Left, &set.Right})
    EXPECT_TRUE((*a)->activeSelf()) << "shown again";
}

TEST_F(ScreenManagerTest, NavigatingToThePanelShownRunsItsDisableAndEnableAgain) {
  BuildCanvas();
  S::Init();
  Steps* steps = S::intro->GetComponent<Steps>();
  // Clears whatever building the canvas counted, so that the numbers below belong to the
  // navigation alone.
  steps->enabled = steps->disabled = 0;
  S::GotToScreen(S::intro.get(), false);
  EXPECT_EQ(steps->enabled, 1);
  // The first navigation left enabled at 1 and disabled at 0. Going to the same panel again adds
  // one to each, which shows that it was switched off and on and not skipped.
  S::GotToScreen(S::intro.get(), true);  // the wipe is not built: at once
  EXPECT_EQ(steps->disabled, 1);
  EXPECT_EQ(steps->enabled, 2);
  EXPECT_TRUE(S::intro->activeSelf());
  S::GotToScreen(nullptr, false);
  EXPECT_EQ(S::ActiveScreen(), S::intro.get()) << "a missing panel changes nothing";
}

TEST_F(ScreenManagerTest, AMissingPanelIsLoggedOnceAndNavigationToItDoesNothing) {
  BuildCanvas("GameOver");
  engine::LogCapture log;
  S::Init();
  // Exactly one, so everything else Init warns about must be on the test canvas. If Init starts to
  // warn about another missing object, add that object to BuildCanvas.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no \"GameOver\""));
  S::GoToMainScreen();
  // The game-over event leads to the panel that was left out, so the main screen has to stay the
  // active one.
  S::onGameOver();
  EXPECT_TRUE(S::IsOnMainScreen());
}

TEST_F(ScreenManagerTest, WithoutTheCanvasNothingShowsButTheSubscriptionsAreMade) {
  engine::LogCapture log;
  S::Init();
  S::Init();  // a second Init does not double them
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "UICanvas"));
  S::GoToMainScreen();
  EXPECT_EQ(S::ActiveScreen(), nullptr);
  // One listener after two calls to Init. With two, each currency event would be handled twice.
  EXPECT_EQ(EventManager::Instance()->ListenerCount("UpdateCurrency"), 1u);
  EXPECT_EQ(GameBroadcasts::onRestartGame.Count(), 1u);
  // Has no expectation of its own: the test passes here if the handler copes with a total that was
  // never found.
  EventManager::TriggerEvent("UpdateCurrency");  // no header: nothing to roll, nothing breaks
}

TEST_F(ScreenManagerTest, APaidContinueTakesItsPriceUnlessPretendedAndTooFewCoinsChangeNothing) {
  BuildCanvas();
  S::Init();
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  int currency = 0;
  // Counts the currency events beside the manager's own listener, which Init has already added.
  EventManager::StartListening("UpdateCurrency",
                               EventListener::Named(this, "c", [&currency] { ++currency; }));
  S::GotToScreen(S::gameOver.get(), false);
  struct Case {
    int coins, price;
    bool pretend;
    int coinsAfter, continuesAfter;
    bool revived;
  };
  // The order of the rows matters: continues add up over the whole table, from 0 to 1 to 2,
  // because nothing resets them between cases. In the paid row 250 - 200 leaves 50 coins.
  const Case cases[] = {
      {0, 100, false, 0, 0, false},    // too few: the store opens (once it exists), nothing else
      {0, 100, true, 0, 1, true},      // the revive tutorial: no coins taken, yet it counts
      {250, 200, false, 50, 2, true},  // paid
  };
  for (const Case& c : cases) {
    // A revive ends in the HUD, so each case has to return to game over before it pays.
    S::GotToScreen(S::gameOver.get(), false);
    save->SetSaveData("Coins", c.coins);
    // Zeroed after the navigation and the save, so that only events raised by the payment are
    // counted.
    currency = 0;
    S::PayToSaveLife(c.price, c.pretend);
    // The default of -1 keeps a missing "Coins" entry from passing as a balance of 0.
    EXPECT_EQ(save->GetIntSaveData("Coins", -1), c.coinsAfter);
    EXPECT_EQ(S::Continues, c.continuesAfter);
    EXPECT_EQ(S::IsInHUD(), c.revived);
    EXPECT_EQ(S::IsInGameOver(), !c.revived);
    // The pretended continue raises the event too, although its balance stays the same.
    EXPECT_EQ(currency, c.revived ? 1 : 0);
  }
  EXPECT_TRUE(S::HasContinued());
  // The decline clears the video flag; a new run clears the continues.
  S::onSaveVideoRewarded();
  S::onGameOverContinueHit();
  EXPECT_FALSE(S::hasWatchedVideoInCurrentRun);
  EXPECT_TRUE(S::IsOnResults());
}

}  // namespace
}  // namespace shamble
