// The wipe, the main screen's zombie, the zombie spinner, the loading indicator and the post-match
// screen on the real scenes, with the ports the app installs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/presentation/animator.h"
#include "engine/presentation/camera.h"
#include "engine/ui/tween.h"
#include "engine/ui/ui.h"
#include "foundation/core/disable_game.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_scale_manager.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "progression/score/score_manager.h"
#include "screens/menu/main_menu_events.h"
#include "screens/navigation/screen_transition.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/ports.h"
#include "screens/run/post_match_information_updater.h"
#include "screens/widgets/loading_indicator.h"
#include "screens/widgets/rotate_zombie.h"
#include "services/ports.h"
#include "tests/app/game_boot.h"
#include "tests/app/ui_taps.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using engine::Input;
using S = UIScreenManager;

// Fixture that boots the real game and stands on the main screen before the test body runs. The
// subclasses below extend SetUp and inherit the helpers. What a test changes in the roster is
// noted in disabled_ and put back in TearDown, so it does not leak into the next test.
class ScreenWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::BootPastTheTutorial();
    engine::Engine::RunSeconds(4.0);  // past the splash, on the main screen
    // A fatal failure here keeps the test body from running on the wrong screen.
    ASSERT_TRUE(S::IsOnMainScreen());
  }
  void TearDown() override {
    // The entries are looked up again through Load() while the game is still up, so this has to
    // stay ahead of ShutTheGame.
    for (auto& [c, on] : disabled_)
      if (CharacterVars* v = CharactersDataObject::Load()->Vars(c)) v->enabled = on;
    test_support::ShutTheGame();
  }
  // Steps the game frame by frame until the condition holds. The limit is counted in frames of
  // 1/60 s, not measured: 0.5 allows about 30 frames. A condition that holds at the start costs no
  // frame.
  template <class F>
  static bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    // The last frame may have made the condition true, so it is asked once more.
    return condition();
  }
  // Takes a plain int so that tests can also save numbers that match no character, such as 99 or
  // -3.
  static void SetSaved(const char* key, int v) { SaveManager::Instance()->SetSaveData(key, v); }
  // Turns a character off for this test and notes its former flag. Call it once per character: a
  // second call would note the flag as false, and TearDown, which restores in the order noted,
  // would leave the character off.
  void Disable(Characters c) {
    CharacterVars* v = CharactersDataObject::Load()->Vars(c);
    ASSERT_NE(v, nullptr);
    disabled_.emplace_back(c, v->enabled);
    v->enabled = false;
  }
  static ScreenTransition* Wipe() { return S::transitionWipe->GetComponent<ScreenTransition>(); }
  static MainMenuEvents* MainMenu() { return S::mainScreen->GetComponent<MainMenuEvents>(); }
  // The shown model is in display mode: a body marked as in the interface, its behaviours off, the
  // zombie model shown, the animator on real time, everything on "ZombieUI".
  static void ExpectDisplayMode(engine::GameObject* model, Characters kind) {
    // The ASSERTs return from this helper, not from the test that called it, so a null model is
    // reported and the caller goes on.
    ASSERT_NE(model, nullptr);
    auto* body = model->GetComponent<Humanoid>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->MyType, kind);
    EXPECT_TRUE(body->IsInUI());
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(body->zombie->enabled());
    EXPECT_FALSE(body->human->enabled());
    EXPECT_TRUE(body->zombie->model->activeSelf());
    EXPECT_FALSE(body->human->model->activeSelf());
    ASSERT_NE(body->anim.get(), nullptr);
    // The main screen sets the time scale to 0, and an animator on scaled time would freeze in its
    // pose there.
    EXPECT_EQ(body->anim->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    const int ui = engine::LayerMask::NameToLayer("ZombieUI");
    EXPECT_EQ(model->layer(), ui);
    EXPECT_EQ(body->zombie->model->layer(), ui);
    // This needs the parents to be active too, so it also checks that the screen holding the model
    // is showing.
    EXPECT_TRUE(model->activeInHierarchy());
  }

  // As a member it is made before SetUp and removed after TearDown, so the folder outlasts the
  // running game.
  engine::test_support::TempDataDir dir{"shamble-screen-widgets"};
  std::vector<std::pair<Characters, bool>> disabled_;
};

// --- the wipe ---

TEST_F(ScreenWidgets, EachWipeRebuildsTheSavedZombieInItsTransitionPoseAndSwapsTheScreensUnderCover) {
  // The save is written before the button press because the wipe picks its model when it starts.
  SetSaved("CurrentZombie", static_cast<int>(Characters::Grandma));
  GameManager::Instance()->onButtonPressed("Intro");
  ASSERT_TRUE(S::transitionWipe->activeSelf());
  engine::GameObject* first = Wipe()->model();
  // The Ref turns false once the object is destroyed, which the raw pointer could not tell. The
  // check after the second wipe relies on it.
  const engine::Ref<engine::GameObject> firstRef(first);
  ExpectDisplayMode(first, Characters::Grandma);
  EXPECT_EQ(first->parent()->name(), "Character");
  EXPECT_EQ(first->parent()->parent()->name(), "Camera");
  EXPECT_EQ(first->GetComponent<engine::Animator>()->currentStateName(0), ScreenTransition::kPose);
  EXPECT_FLOAT_EQ(first->transform().localScale().x, ScreenTransition::kScale);
  const engine::Vector3 e = first->transform().localEulerAngles();
  // Euler angles are read back within 0 to 360, so a negative tilt comes out as 360 plus it: -10
  // would read 350.
  EXPECT_NEAR(e.x, 360.0f + ScreenTransition::kTilt, 0.01f);
  EXPECT_NEAR(e.y, ScreenTransition::kTurn, 0.01f);
  EXPECT_EQ(Wipe()->nextScreeen.get(), S::intro.get());
  // It swaps the panels halfway, on real time: the game's clock does not hold it.
  engine::Time::setTimeScale(0.0f);
  // No frame has run since the press, so the old screen is still the active one under the wipe.
  EXPECT_EQ(S::ActiveScreen(), S::mainScreen.get());
  ASSERT_TRUE(RunUntil([] { return S::ActiveScreen() == S::intro.get(); }, 0.5));
  EXPECT_TRUE(S::transitionWipe->activeSelf());
  ASSERT_TRUE(RunUntil([] { return !S::transitionWipe->activeSelf(); }, 0.5));
  // The next wipe shows whoever is saved then, in place of the last one.
  SetSaved("CurrentZombie", static_cast<int>(Characters::Cop));
  S::GotToScreen(S::zombieCollection.get(), true);
  ExpectDisplayMode(Wipe()->model(), Characters::Cop);
  // The replaced model goes away as frames run, so one is run before looking for it. The child
  // count below then shows that the new model took its place and was not added beside it.
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(firstRef) << "the last model is gone";
  EXPECT_EQ(engine::UiLookup::Find(S::transitionWipe.get(), "Camera/Character")->childCount(), 1);
}

TEST_F(ScreenWidgets, ASavedZombieOutOfTheRosterOrDisabledShowsTheCivilianInTheWipeAndOnTheMainScreen) {
  // Pirate has a roster entry that is switched off, while 99 and -3 have none at all. Both ways of
  // being unusable must end at the Civilian.
  Disable(Characters::Pirate);
  const struct {
    int saved;
    Characters shown;
  } cases[] = {{99, Characters::Civilian},
               {-3, Characters::Civilian},
               {static_cast<int>(Characters::Pirate), Characters::Civilian},
               {static_cast<int>(Characters::Clown), Characters::Clown}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    SetSaved("CurrentZombie", c.saved);
    // A new capture for each case, so a warning from an earlier one cannot satisfy the check
    // below.
    engine::LogCapture log;
    S::GotToScreen(S::zombieCollection.get(), true);
    ExpectDisplayMode(Wipe()->model(), c.shown);
    // The wipe has to finish before the main screen is asked for, so that the two models are
    // checked one after the other.
    ASSERT_TRUE(RunUntil([] { return !S::transitionWipe->activeSelf(); }, 1.0));
    S::GoToMainScreen();
    ExpectDisplayMode(MainMenu()->model(), c.shown);
    // The three fallbacks must log the warning and the Clown must not: for 99 the right side is
    // true, for the Clown it is false.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "is not an enabled character"),
              c.shown != Characters::Clown);
  }
}

// --- the main screen ---

TEST_F(ScreenWidgets, TheMainScreenPosesTheSelectedZombieLargeAndTiltedAndRebuildsItEachTimeItShows) {
  // A portrait screen 1920 high and 1080 wide: about 192.
  EXPECT_NEAR(MainMenuEvents::ModelScale(1080, 1920), 192.1f, 0.1f);
  // The same width on a shorter screen gives a smaller model: 95 * 1.8 = 171 here against about
  // 192 above.
  EXPECT_NEAR(MainMenuEvents::ModelScale(1080, 1440), 95.0f * 1.8f, 0.01f);
  engine::GameObject* first = MainMenu()->model();
  const engine::Ref<engine::GameObject> firstRef(first);
  ExpectDisplayMode(first, Characters::Civilian);
  engine::GameObject* holder = engine::UiLookup::Find(S::mainScreen.get(), "ZombieHolder");
  EXPECT_EQ(first->parent(), holder);
  // The expected scale is worked out from the current screen size, so the check does not depend on
  // the window the test runs in.
  EXPECT_NEAR(first->transform().localScale().y,
              MainMenuEvents::ModelScale(engine::Screen::width(), engine::Screen::height()), 1e-3f);
  EXPECT_NEAR(first->transform().localPosition().z, MainMenuEvents::kDistance, 1e-4f);
  EXPECT_NEAR(first->transform().localEulerAngles().x, 360.0f + MainMenuEvents::kTilt, 0.01f);
  SetSaved("CurrentZombie", static_cast<int>(Characters::Cop));
  // The main screen builds its model when it is shown, so the test leaves it and comes back to
  // have the new save picked up.
  GameManager::Instance()->onButtonPressed("Collection");
  GameManager::Instance()->onButtonPressed("Main");
  ExpectDisplayMode(MainMenu()->model(), Characters::Cop);
  engine::Engine::RunFrames(1);
  EXPECT_FALSE(firstRef) << "the last model is gone";
  EXPECT_EQ(holder->childCount(), 1);
}

// A card installed in place of the stand-in gets the holder and the character; the pose is applied
// to what it returns.
TEST_F(ScreenWidgets, TheCharacterCardPortPosesTheMainScreensZombie) {
  // Notes the character it was asked for, then lets the default port do the posing, so there is a
  // real model to check.
  struct Card : DefaultScreensCardsPort {
    std::vector<Characters> asked;
    engine::GameObject* PoseOnMainScreen(engine::GameObject& holder, Characters c) override {
      asked.push_back(c);
      return DefaultScreensCardsPort::PoseOnMainScreen(holder, c);
    }
  } card;
  // Declared after the card, so it is destroyed first and the installed ports do not outlive the
  // card they point to.
  ScopedScreensPorts ports({.cards = &card});
  SetSaved("CurrentZombie", static_cast<int>(Characters::Clown));
  GameManager::Instance()->onButtonPressed("Collection");
  GameManager::Instance()->onButtonPressed("Main");
  // Comparing the whole list also checks the count: one showing of the main screen asks the port
  // once.
  EXPECT_EQ(card.asked, (std::vector<Characters>{Characters::Clown}));
  EXPECT_NEAR(MainMenu()->model()->transform().localPosition().z, MainMenuEvents::kDistance, 1e-4f);
}

// --- the zombie spinner ---

class ZombieSpinner : public ScreenWidgets {
 protected:
  void SetUp() override {
    ScreenWidgets::SetUp();
    area = engine::UiLookup::Find(S::mainScreen.get(), "ZombieArea");
    ASSERT_NE(area, nullptr);
    spinner = area->GetComponent<RotateZombie>();
    ASSERT_NE(spinner, nullptr);
    // With this link a tap has a result the tests can see, the collection opening, and a drag that
    // wrongly counted as a tap would leave the main screen.
    spinner->screenLink = "Collection";
    centre = test_support::UiCentre("NotchPosition/MainScreen/ZombieArea");
  }
  engine::Quaternion Turned() const { return spinner->target->transform().localRotation(); }
  // Presses at the centre, moves sideways in four equal steps with a frame after each, and lets
  // go. For dx = 300 the steps are 75, 150, 225 and 300. The second finger, number 3, is still
  // down on return, so the caller has to lift it.
  void Drag(float dx, bool secondFinger = false) {
    Input::TouchDown(0, centre);
    if (secondFinger) Input::TouchDown(3, centre + engine::Vector2{0, -300});
    // The press gets a frame of its own, so the spinner sees it before the first move.
    engine::Engine::RunFrames(1);
    for (int i = 1; i <= 4; ++i) {
      Input::TouchMove(0, centre + engine::Vector2{dx * i / 4, 0});
      engine::Engine::RunFrames(1);
    }
    Input::TouchUp(0, centre + engine::Vector2{dx, 0});
    engine::Engine::RunFrames(1);
  }
  engine::GameObject* area = nullptr;
  RotateZombie* spinner = nullptr;
  engine::Vector2 centre;
};

TEST_F(ZombieSpinner, BeforeAnyDragTheModelKeepsItsRotationAndATapSendsTheLinkOnce) {
  EXPECT_FALSE(spinner->HasTarget());
  const engine::Quaternion before = Turned();
  engine::Engine::RunSeconds(0.5);
  // Without a drag there is no wanted rotation, and the spinner must leave the model alone instead
  // of turning it towards an unset value.
  EXPECT_EQ(Turned(), before) << "no turning towards the all-zero rotation";
  test_support::TapAt(centre);
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(S::IsOnZombipedia()) << "the tap sent its link";
  GameManager::Instance()->onButtonPressed("Main");
  ASSERT_TRUE(S::IsOnMainScreen());
}

TEST_F(ZombieSpinner, ADragTurnsTheModelAndSendsNoLinkAndLettingGoTurnsItBack) {
  Drag(300);
  EXPECT_TRUE(S::IsOnMainScreen()) << "a drag is no tap";
  // Let go with one finger: the wanted rotation is the neutral one, and the model gets there.
  EXPECT_EQ(spinner->targetRotation, engine::Quaternion::identity());
  // The model turns back over several frames, so it gets two seconds and is allowed to be half a
  // degree off.
  engine::Engine::RunSeconds(2.0);
  EXPECT_NEAR(engine::Quaternion::Angle(Turned(), engine::Quaternion::identity()), 0.0f, 0.5f);
  // A drag with a second finger on the screen is let go of with the model still turned.
  Drag(-300, true);
  // Finger 0 went up while finger 3 was still down, so the wanted rotation was not reset. Lifting
  // finger 3 afterwards must not reset it either.
  Input::TouchUp(3);
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(S::IsOnMainScreen());
  ASSERT_TRUE(spinner->HasTarget());
  EXPECT_GT(engine::Quaternion::Angle(spinner->targetRotation, engine::Quaternion::identity()), 1.0f);
  // After the same two seconds that brought the model back above, it must still be turned.
  engine::Engine::RunSeconds(2.0);
  EXPECT_GT(engine::Quaternion::Angle(Turned(), engine::Quaternion::identity()), 1.0f);
}

// --- the main screen's stop of the game ---

TEST_F(ScreenWidgets, TheMainScreenShownWithIgnoreOnceLeavesTheGameRunningOnceAndClearsTheFlag) {
  auto* disable = S::mainScreen->GetComponent<DisableGame>();
  ASSERT_NE(disable, nullptr);
  GameManager::Instance()->onButtonPressed("Collection");
  EXPECT_FALSE(TimeScaleManager::IsHeld(PauseReason::MainScreen));
  // Set by hand to a running clock, so that the check after the return would notice the main
  // screen stopping it.
  engine::Time::setTimeScale(1.0f);
  // The flag counts for one showing: the next one uses it up and clears it, and the one after
  // stops the game again.
  disable->ignoreOnce = true;
  GameManager::Instance()->onButtonPressed("Main");
  EXPECT_FALSE(disable->ignoreOnce);
  EXPECT_FALSE(TimeScaleManager::IsHeld(PauseReason::MainScreen));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // The next time it stops the game.
  GameManager::Instance()->onButtonPressed("Collection");
  GameManager::Instance()->onButtonPressed("Main");
  // The hold is the recorded reason and the time scale is its effect. Both are checked, since one
  // could change without the other.
  EXPECT_TRUE(TimeScaleManager::IsHeld(PauseReason::MainScreen));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// --- the loading indicator (through the purchases' port) ---

class Loading : public ScreenWidgets {
 protected:
  void SetUp() override {
    ScreenWidgets::SetUp();
    indicator = LoadingIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(indicator->background.get(), nullptr);
  }
  // Counts the tweens running on the background's own object. It reveals a second fade even before
  // that fade has changed the alpha.
  int Fades() const {
    std::vector<engine::TweenInfo> running;
    engine::Tween::Running(indicator->background->gameObject(), running);
    return static_cast<int>(running.size());
  }
  // Kept apart from isVisible so that tests can compare the flag with what is really switched on.
  bool Shown() const { return indicator->background->gameObject()->activeSelf(); }
  LoadingIndicator* indicator = nullptr;
};

TEST_F(Loading, TheIndicatorStartsHiddenAndShowTwiceFadesInOnceOnRealTime) {
  EXPECT_FALSE(indicator->isVisible);
  EXPECT_FALSE(Shown());
  // The object is off but its component is on, so switching the object on is enough to make it
  // draw.
  EXPECT_TRUE(indicator->background->enabled());
  // With the game's clock stopped, the fade can get ahead only on real time.
  engine::Time::setTimeScale(0.0f);
  servicesPorts().screens->ShowLoadingIndicator();
  EXPECT_TRUE(indicator->isVisible);
  EXPECT_TRUE(Shown());
  // Later siblings are drawn over earlier ones, so being the last child puts the indicator in
  // front.
  EXPECT_EQ(indicator->gameObject()->parent()->GetChild(indicator->gameObject()->parent()->childCount() - 1),
            indicator->gameObject())
      << "on top";
  EXPECT_FLOAT_EQ(indicator->background->alpha(), 0.0f);
  engine::Engine::RunSeconds(0.1);
  const float midway = indicator->background->alpha();
  // No frame runs between reading the alpha and comparing it, so a fade started over would show as
  // a drop back to 0.
  servicesPorts().screens->ShowLoadingIndicator();
  EXPECT_FLOAT_EQ(indicator->background->alpha(), midway) << "the second show starts no fade";
  EXPECT_EQ(Fades(), 1);
  // This makes 0.4 s since the first show, enough for the one fade to reach full alpha.
  engine::Engine::RunSeconds(0.3);
  EXPECT_FLOAT_EQ(indicator->background->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(indicator->loadingIcon->alpha(), 1.0f);
}

TEST_F(Loading, AShowInTheQuarterSecondAfterAHideDoesNothingAndTheIndicatorEndsHidden) {
  indicator->Show();
  engine::Engine::RunSeconds(0.5);
  indicator->Hide();
  // The flag stays true while the indicator fades out, and that is why the show below is ignored.
  EXPECT_TRUE(indicator->isVisible);
  engine::Engine::RunSeconds(0.1);
  indicator->Show();  // still counts as visible: ignored
  // 0.1 + 0.2 = 0.3 s since the hide, past the quarter second it takes.
  engine::Engine::RunSeconds(0.2);
  EXPECT_FALSE(indicator->isVisible);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(indicator->loadingIcon->gameObject()->activeSelf());
  // Hidden, a show works again; a hide of a hidden indicator does nothing.
  indicator->Show();
  EXPECT_TRUE(Shown());
  indicator->Hide();
  // Again longer than the quarter second, so the next hide meets an indicator that is already
  // hidden.
  engine::Engine::RunSeconds(0.3);
  indicator->Hide();
  EXPECT_FALSE(indicator->isVisible);
}

TEST_F(Loading, TheIconAndTheCircleTurnWhileTheGameIsPaused) {
  engine::GameObject* circle = engine::UiLookup::Find(indicator->gameObject(), "Icon/Circle");
  ASSERT_NE(circle, nullptr);
  indicator->Show();
  engine::Time::setTimeScale(0.0f);
  const engine::Quaternion icon0 = indicator->loadingIcon->transform().localRotation();
  const engine::Quaternion circle0 = circle->transform().localRotation();
  // Angle gives the smaller angle between two rotations, at most 180 degrees, so the wait is
  // short. In 0.25 s the icon turns 90 degrees, a full turn a second; after 0.75 s its 270 degrees
  // would read as 90 too.
  engine::Engine::RunSeconds(0.25);
  EXPECT_NEAR(engine::Quaternion::Angle(indicator->loadingIcon->transform().localRotation(), icon0), 90.0f,
              2.0f);
  // The local rotation leaves out the turning of the parent icon: 50 degrees in 0.25 s is the
  // circle's own 200 a second.
  EXPECT_NEAR(engine::Quaternion::Angle(circle->transform().localRotation(), circle0), 50.0f, 2.0f);
  // The circle follows "StartLoading" and "StopLoading".
  EventManager::TriggerEvent("StopLoading");
  EXPECT_FALSE(circle->activeSelf());
  // The circle is inactive at this point, so the event has to reach whatever switches it back on
  // even then. Both events take effect at once, with no frame between.
  EventManager::TriggerEvent("StartLoading");
  EXPECT_TRUE(circle->activeSelf());
}

}  // namespace
}  // namespace shamble
