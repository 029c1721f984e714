// The HUD in the assembled game: a run through the real screens with the ports as the app installs
// them. The score keeper moves the score and coin rollers, the player's line drives the party
// multiplier's look and its badges, the screen manager's pause reaches the HUD, and a restart clears it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/number_format.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/roster/pickup_data_object.h"
#include "foundation/time/time_scale_manager.h"
#include "line/control/player_zombie_controller.h"
#include "line/line/line_pickup.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"
#include "progression/ports.h"
#include "progression/score/score_manager.h"
#include "screens/hud/hud_manager.h"
#include "screens/hud/hud_movement_arrows.h"
#include "screens/hud/powerup_indicator.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "screens/run/pause_screen.h"
#include "screens/widgets/countdown.h"
#include "screens/widgets/shake.h"
#include "screens/widgets/throb.h"
#include "screens/widgets/value_roller.h"
#include "tests/app/game_boot.h"
#include "tests/support/line_port_doubles.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;

// The multiplier's text for n party points.
std::string Shown(int n) {
  std::string text = std::to_string(n);
  text.insert(text.begin(), 'x');
  return text;
}

class HudInGame : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrintToStderr(false);
    ScoreManager::ResetStatics();
    test_support::BootPastTheTutorial(4.0);  // past the splash, on the main screen
  }
  void TearDown() override {
    test_support::ShutTheGame();
    ScoreManager::ResetStatics();
    engine::Log::SetPrintToStderr(true);
  }
  template <class F>
  static bool RunUntil(F condition, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (condition()) return true;
      engine::Engine::RunFrames(1);
    }
    return condition();
  }
  // Play as the main screen's button does, until the line walks and the HUD shows.
  static HUDManager* Play() {
    GameManager::Instance()->onButtonPressed("Intro");
    EXPECT_TRUE(RunUntil([] { return S::IsInHUD(); }, 8.0)) << "the intro counts down, the line walks";
    EXPECT_NE(S::hudManager.get(), nullptr);
    return S::hudManager.get();
  }
  static ZombieLine* PlayerLine() {
    PlayerZombieController* p = S::playerZombie();
    return p ? p->MyLine.get() : nullptr;
  }
  engine::test_support::TempDataDir dir{"shamble-hud-in-game"};
};

TEST_F(HudInGame, TheKeepersScoreAndCoinsRollInTheHudAndARestartClearsThem) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  ValueRoller& score = *hud->score;
  ValueRoller& coins = *hud->coins;
  // The line walks: the walk score reaches the HUD as it is scored.
  ASSERT_TRUE(RunUntil([] { return ScoreManager::GetCurScore() > 0; }, 10.0));
  engine::Engine::RunFrames(1);
  EXPECT_EQ(score.Value(), ScoreManager::GetCurScore());
  EXPECT_EQ(score.label->text(), std::to_string(score.DisplayValue()));
  EXPECT_EQ(score.label->gameObject()->activeInHierarchy(), true);

  // A coin: the roller rolls to the run's coins and the icon wubs.
  PlayerZombieController* player = S::playerZombie();
  ASSERT_NE(player, nullptr);
  const int coinsBefore = ScoreManager::CoinsThisRun();
  progressionPorts().hud->UpdateCoin(coinsBefore + 5);
  EXPECT_EQ(coins.Value(), coinsBefore + 5);
  EXPECT_GT(coins.timer(), 0.0f) << "it rolls";
  engine::Engine::RunFrames(1);
  EXPECT_EQ(hud->coinIcon->currentStateName(0), "Wub");
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(coins.label->text(), std::to_string(coinsBefore + 5));

  // The restart handler: every number at 0 at once, the multiplier plain.
  hud->ShowPartyPoints(3, 10, 2.0f);
  GameManager::onRestartGame.Invoke();
  EXPECT_EQ(score.DisplayValue(), 0);
  EXPECT_EQ(coins.DisplayValue(), 0);
  EXPECT_EQ(hud->multiplier->DisplayValue(), 0);
  EXPECT_FALSE(hud->multiplier->ValueManipulator());
}

TEST_F(HudInGame, TheNewBestCelebrationPlaysOnceTheShownScorePassesTheRunsScore) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  ValueRoller& score = *hud->score;
  engine::Animator& hype = *hud->highScoreHypeAnimator;
  EXPECT_EQ(hype.currentStateName(0), "IdleOn");
  const int now = ScoreManager::GetCurScore();
  hud->UpdateScore(now);
  progressionPorts().hud->TriggerHighScoreHype();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(hype.currentStateName(0), "IdleOn") << "not passed yet";
  progressionPorts().hud->AddScore(50);
  EXPECT_EQ(score.DisplayValue(), now + 50);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(hype.currentStateName(0), "Hype");
  // While it plays its label follows the shown score, at the score label's size.
  progressionPorts().hud->AddScore(1000);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(hud->highScoreHypeLabel->text(), engine::NumberFormat::N0(score.DisplayValue()));
  EXPECT_EQ(hud->highScoreHypeLabel->fontSize(), score.label->fontSize());
  EXPECT_TRUE(hud->highScoreHypeLabel->gameObject()->activeInHierarchy());
}

TEST_F(HudInGame, TheMultiplierShowsTheLinesPartyPointsAndItsLookFollowsThem) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  ZombieLine* line = PlayerLine();
  ASSERT_NE(line, nullptr);
  engine::Engine::RunFrames(2);
  // The player's controller hands its line in every frame.
  EXPECT_EQ(hud->multiplier->Value(), line->PointsPerTile());
  EXPECT_EQ(hud->multiplier->label->text(), Shown(line->PointsPerTile()));

  // The look: size, the label's own "_FaceTexLerp" and the shake from the bottom end to the top one,
  // held at the top from max.value on.
  const HUDManager::FontBoundry lo = hud->min, hi = hud->max;
  ASSERT_GT(hi.value, 0);
  struct Case {
    int points;
    float t;
  };
  const Case cases[] = {
      {0, 0.0f}, {hi.value / 2, 0.5f}, {hi.value, 1.0f}, {hi.value * 3, 1.0f}, {1, 1.0f / hi.value}};
  engine::TextLabel& label = *hud->multiplier->label;
  Shake& shake = *hud->multiplier->GetComponent<Shake>();
  for (const Case& c : cases) {
    hud->ShowPartyPoints(1, c.points, 1.0f);
    const float t = static_cast<float>(c.points >= hi.value ? hi.value : c.points) / hi.value;
    EXPECT_FLOAT_EQ(label.fontSize(), lo.size + (hi.size - lo.size) * t) << c.points;
    EXPECT_FLOAT_EQ(label.GetMaterialFloat("_FaceTexLerp"), lo.lerp + (hi.lerp - lo.lerp) * t) << c.points;
    EXPECT_FLOAT_EQ(shake.strength, lo.shakeStrength + (hi.shakeStrength - lo.shakeStrength) * t) << c.points;
  }
  // Only the multiplier's label carries the value: the score's does not.
  EXPECT_EQ(hud->score->label->GetMaterialFloat("_FaceTexLerp"), 0.0f);

  // A top end of 0 or below divides nothing: the top look.
  hud->max.value = 0;
  hud->ShowPartyPoints(1, 7, 1.0f);
  EXPECT_FLOAT_EQ(label.fontSize(), hi.size);
  hud->max.value = -5;
  hud->ShowPartyPoints(1, 9, 1.0f);
  EXPECT_FLOAT_EQ(label.GetMaterialFloat("_FaceTexLerp"), hi.lerp);
  hud->max = hi;

  // The pulse follows the line's length.
  hud->ShowPartyPoints(hud->throb->max.lineSize, 9, 1.0f);
  EXPECT_FLOAT_EQ(hud->throb->strength(), hud->throb->max.strength);
  hud->ShowPartyPoints(0, 9, 1.0f);
  EXPECT_FLOAT_EQ(hud->throb->strength(), 0.0f);
}

TEST_F(HudInGame, ARiseBlamsAndAFallOuchesAndShakesTheCameraOnlyFromIdle) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  engine::Animator& blam = *hud->blamAnimator;
  engine::Animator& ouch = *hud->ouchAnimator;
  PlayerZombieController& player = *S::playerZombie();
  engine::Engine::RunSeconds(1.0);
  // From here on the figures are the test's: the controller's hand-ins each frame are held back.
  const LinePorts game = linePorts();
  test_support::ScopedLineDoubles doubles{game};
  doubles.hud.fn.HudUpdateZombieCount = [](ZombieLine*) {};
  RunUntil([&] { return !player.CameraShaking(); }, 2.0);
  ASSERT_EQ(blam.currentStateName(0), "Idle");
  const int base = hud->multiplier->Value();

  hud->ShowPartyPoints(1, base + 10, 1.0f);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(blam.currentStateName(0), "Blam");
  // A rise while "Blam" plays triggers nothing more: it rests once and stays.
  hud->ShowPartyPoints(1, base + 20, 1.0f);
  EXPECT_EQ(hud->multiplier->Value(), base + 20);
  RunUntil([&] { return blam.currentStateName(0) == "Idle"; }, 2.0);
  engine::Engine::RunFrames(5);
  EXPECT_EQ(blam.currentStateName(0), "Idle") << "the second rise was not queued";

  ASSERT_FALSE(player.CameraShaking());
  hud->ShowPartyPoints(1, base + 5, 1.0f);
  EXPECT_TRUE(player.CameraShaking()) << "a fall from Idle shakes the camera";
  engine::Engine::RunFrames(1);
  EXPECT_EQ(ouch.currentStateName(0), "Ouch");
  EXPECT_EQ(blam.currentStateName(0), "Idle") << "a fall does not blam";
  hud->ShowPartyPoints(1, base + 2, 1.0f);
  RunUntil([&] { return ouch.currentStateName(0) == "Idle"; }, 2.0);
  engine::Engine::RunFrames(5);
  EXPECT_EQ(ouch.currentStateName(0), "Idle") << "the second fall was not queued";
  // The same points again change nothing.
  const int shapes = hud->multiplier->label->shapeCount();
  hud->ShowPartyPoints(1, base + 2, 1.0f);
  EXPECT_EQ(ouch.currentStateName(0), "Idle");
  EXPECT_EQ(hud->multiplier->label->shapeCount(), shapes);
}

// A shield reaches the HUD through the player's controller: the badge, the shielded look once, the
// scaled multiplier, and the normal look back when it ends.
TEST_F(HudInGame, AShieldTakesTheShieldedLookOnceAndItsEndBringsTheNormalLookBack) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  PlayerZombieController& player = *S::playerZombie();
  const LinePorts game = linePorts();
  test_support::ScopedLineDoubles doubles{game};
  engine::GameObject* holderObj = engine::GameObject::Create("ShieldPickup");
  LinePickup* shield = holderObj->AddComponent<LinePickup>();
  shield->MyType = PickupType::Shield;
  doubles.pickups.fn.PickupKind = [](LinePickup* p) { return p ? p->MyType : PickupType::None; };
  doubles.pickups.fn.PickupGrabbed = [](LinePickup*) {};
  doubles.pickups.fn.PickupStop = [](LinePickup*) {};

  engine::Animator& multAnim = *hud->multiplier->GetComponent<engine::Animator>();
  engine::TextLabel& label = *hud->multiplier->label;
  EXPECT_EQ(label.material(), hud->lerpMaterial);
  player.SetPowerup(shield);
  ASSERT_NE(hud->FindIndicator(PickupType::Shield), nullptr);
  EXPECT_TRUE(hud->shieldedLook());
  EXPECT_TRUE(multAnim.GetBool("Brain"));
  EXPECT_TRUE(hud->blamAnimator->GetBool("Brain"));
  EXPECT_EQ(label.material(), hud->brainMaterial);
  EXPECT_FALSE(hud->throb->enabled());

  // A second shield while shielded only renews the badge: one badge, the look untouched.
  label.setMaterial("touched");
  player.SetPowerup(shield);
  EXPECT_EQ(hud->powerupHolder->childCount(), 1);
  EXPECT_EQ(label.material(), "touched") << "the shielded look is applied once";
  label.setMaterial(hud->brainMaterial);
  const float seconds = hud->pickupVars->ShieldTier(PlayerLine()->ShieldTier()).Timer;
  EXPECT_FLOAT_EQ(hud->FindIndicator(PickupType::Shield)->countdown->time(), seconds);

  // 10 party points under a multiplier of 2 show 20; the end of the shield shows 10 again.
  const float by = hud->pickupVars->ShieldScoreMultiplier();
  hud->ShowPartyPoints(1, 10, by);
  EXPECT_EQ(label.text(), Shown(static_cast<int>(10 * by)));
  hud->ShowPartyPoints(1, 10, 1.0f);
  EXPECT_EQ(label.text(), Shown(10)) << "the shown multiplier changes though the points stay";

  player.RemovePowerup(PickupType::Shield);
  EXPECT_EQ(hud->FindIndicator(PickupType::Shield), nullptr);
  EXPECT_FALSE(hud->shieldedLook());
  EXPECT_FALSE(multAnim.GetBool("Brain"));
  EXPECT_EQ(label.material(), hud->lerpMaterial);
  EXPECT_TRUE(hud->throb->enabled());
  engine::Engine::RunSeconds(0.5);
  ASSERT_EQ(hud->powerupHolder->childCount(), 1);
  EXPECT_FALSE(hud->powerupHolder->GetChild(0)->activeSelf()) << "the stopped badge hides, kept for the next";
}

TEST_F(HudInGame, TheArrowsShowWhileTheLineWaitsForASwipeAndHideWithTheMainScreen) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(S::arrows.get(), nullptr);
  linePorts().hud->ShowArrows(true);
  EXPECT_TRUE(S::arrows->activeInHierarchy());
  linePorts().hud->HideArrow(MoveDir::Up);
  EXPECT_FALSE(S::hudMovementArrows->Up->activeSelf());
  EXPECT_TRUE(S::hudMovementArrows->Down->activeSelf());
  linePorts().hud->ShowArrows(false);
  EXPECT_FALSE(S::arrows->activeSelf());
  S::GoToMainScreen();
  linePorts().hud->ShowArrows(true);
  EXPECT_FALSE(S::arrows->activeSelf());
}

TEST_F(HudInGame, FocusLostInTheHudReachesItsPauseAndWithoutAPanelOnlyLogsOnce) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  PauseScreen* panel = hud->gameObject()->GetComponentInChildren<PauseScreen>(true);
  ASSERT_NE(panel, nullptr) << "the HUD carries its pause panel";
  EXPECT_EQ(hud->pauseScreen.get(), panel) << "the HUD's pause panel is connected";
  hud->pauseScreen.reset();
  {
    engine::LogCapture log;
    foundationPorts().screens->Pause();
    foundationPorts().screens->Pause();
    int told = 0;
    for (const auto& line : log.lines()) told += line.text.find("No pause panel") != std::string::npos;
    EXPECT_LE(told, 1) << "once per process";
    EXPECT_GT(engine::Time::timeScale(), 0.0f) << "nothing could resume it";
    EXPECT_FALSE(panel->holdsPause());
  }
  // The real panel again: focus lost in the run shows it with the best score and pauses the game.
  hud->pauseScreen = panel;
  engine::Engine::SetFocus(false);
  engine::Engine::RunFrames(1);
  EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
  EXPECT_TRUE(panel->holdsPause());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_NE(panel->highScoreLabel.get(), nullptr);
  EXPECT_EQ(panel->highScoreLabel->text(), engine::NumberFormat::N0(ScoreManager::GetHighScore()));
  // Its resume button gives the run back.
  engine::Engine::SetFocus(true);
  panel->Close();
  RunUntil([&] { return !panel->holdsPause(); }, 3.0);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  EXPECT_GT(engine::Time::timeScale(), 0.0f);
}

// The HUD's "TogglePauseGame": the game pauses under the popups it brings up and goes on once the
// last has closed, not before while the pause panel also holds it; with no popup coming up (no
// settings popup in the interface) the run never freezes.
TEST_F(HudInGame, TogglePauseGameHoldsThePauseOnlyWhileAPopupIsUp) {
  HUDManager* hud = Play();
  ASSERT_NE(hud, nullptr);
  PopupManager* popups = PopupManager::Instance();
  ASSERT_NE(popups, nullptr);
  GameManager::Instance()->onButtonPressed("TogglePauseGame");
  if (!popups->ActivePopup()) {
    EXPECT_GT(engine::Time::timeScale(), 0.0f) << "nothing came up to resume from";
    EXPECT_FALSE(TimeScaleManager::AnyHeld());
  }
  for (bool panelHolds : {false, true}) {
    if (!popups->ActivePopup())
      progressionPorts().screens->ShowOKOnlyDialog("", "Paused", "", false, nullptr);
    ASSERT_NE(popups->ActivePopup(), nullptr);
    if (panelHolds) TimeScaleManager::Pause(PauseReason::PausePanel);
    GameManager::Instance()->onButtonPressed("TogglePauseGame");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::Engine::RunSeconds(1.0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "paused while a popup shows";
    while (Dialog* d = popups->ActivePopup()) {
      d->Close();
      engine::Engine::RunSeconds(1.0);
    }
    EXPECT_FALSE(TimeScaleManager::IsHeld(PauseReason::TogglePauseGame));
    EXPECT_EQ(engine::Time::timeScale() > 0.0f, !panelHolds) << panelHolds;
    if (panelHolds) TimeScaleManager::Resume(PauseReason::PausePanel);
    EXPECT_GT(engine::Time::timeScale(), 0.0f);
  }
}

}  // namespace
}  // namespace shamble
