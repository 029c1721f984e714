// The player's controller: a run from the play button and the countdown, steering by swipes and
// taps, the tutorial gate and input lock, the arrows, death, revive, game over and restart, with the
// calls it makes outside the line recorded in order.
#include "line/control/player_zombie_controller.h"

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "engine/presentation/animator.h"
#include "tests/line/control/player_test_support.h"

namespace shamble::player_test {
namespace {

using engine::Vector3;
using Calls = std::vector<std::string>;

// The HUD's power-up indicators dropped by `clears` clears of the line (each stops every power-up and
// then each one again: Boombox, Magnet, Shield, twice).
Calls Removals(int clears) {
  Calls out;
  for (int i = 0; i < clears * 2; ++i)
    for (const char* t : {"HudRemovePowerup(3)", "HudRemovePowerup(1)", "HudRemovePowerup(2)"})
      out.push_back(t);
  return out;
}

Calls Join(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(PlayerTest, ARunStartsOnTheSavedZombieRisesAndWalksDownAtTheCountdown) {
  c->Initialize();
  // The line is set up (and cleared) on the head, then the run's accounting starts.
  EXPECT_EQ(calls, Join(Removals(2), {"ResetScore()", "Report(PlayerInit)", "SetHeadZombie(Civilian)",
                                      "SetCongaLineSize(1)", "IncrementSavedInt(TutorialMatchesPlayed)"}));
  ASSERT_NE(Head(), nullptr);
  EXPECT_TRUE(Head()->IsPlayerMainZombie());
  EXPECT_EQ(line->GetHeadZombie(), Head()->zombie.get());
  EXPECT_EQ(rig->parent(), Head()->gameObject());  // the camera follows the head
  EXPECT_EQ(PlayerZombieController::playerZombie(), c);
  EXPECT_EQ(HeadPos().z, start.z);
  // Risen (the rise takes a second) and waiting for the countdown: the line stands, the arrows stay
  // hidden.
  Steps(60);
  EXPECT_EQ(HeadPos().z, start.z);
  ASSERT_FALSE(Named("ShowArrows").empty());
  EXPECT_EQ(Named("ShowArrows").back(), "ShowArrows(false)");
  ClearRecord();
  EventManager::TriggerEvent("CountdownComplete");
  EXPECT_EQ(calls, (Calls{"Report(PlayerStartMoving)", "TutorialEvent(FinishedRising)"}));
  EXPECT_EQ(c->nextDir, MoveDir::Down);
  EXPECT_TRUE(Head()->HasFirstMoved());
  EXPECT_FALSE(Head()->zombie->FirstMatch());
  Steps(25);  // half a second at speed 5
  EXPECT_NEAR(HeadPos().z, start.z - 2.5f, 0.11f);
  EXPECT_EQ(HeadPos().x, start.x);
  // The walk score counts each tile once, with the line's party points per tile.
  EXPECT_EQ(Named("IncreaseWalkScore"), Calls(2, "IncreaseWalkScore(1,1)"));
  // A second countdown is not heard again.
  ClearRecord();
  EventManager::TriggerEvent("CountdownComplete");
  EXPECT_TRUE(Named("Report").empty());
}

TEST_F(PlayerTest, TheSavedZombieIsUsedOnlyWhenItIsAnEnabledCharacter) {
  struct Case {
    int saved;
    Characters head;
  };
  for (Case k : {Case{3, Characters::Cop}, Case{0, Characters::Civilian}, Case{7, Characters::Civilian},
                 Case{52, Characters::Civilian}, Case{-4, Characters::Civilian}}) {
    SCOPED_TRACE(k.saved);
    saved["CurrentZombie"] = k.saved;
    c->Initialize();
    ASSERT_NE(Head(), nullptr);
    EXPECT_EQ(Head()->MyType, k.head);
    EXPECT_EQ(Named("SetHeadZombie").back(), std::string("SetHeadZombie(") + CharacterName(k.head) + ")");
    c->Restart();
    Steps(1);
  }
}

TEST_F(PlayerTest, SwipesAcrossTheAxisSteerAndSwipesAlongItChangeNothing) {
  tutorialCompleted = true;
  StartRun();
  EXPECT_EQ(saved["MatchesPlayed"], 1);
  SwipeBy(0, 120);  // up, along the axis of a line walking down: ignored by the reader
  EXPECT_EQ(c->nextDir, MoveDir::Down);
  SwipeBy(120, 10);
  EXPECT_EQ(c->nextDir, MoveDir::Right);
  const Vector3 p = HeadPos();
  Steps(10);
  EXPECT_GT(HeadPos().x, p.x + 0.5f);
  SwipeBy(-10, 120);
  EXPECT_EQ(c->nextDir, MoveDir::Up);
  const Vector3 q = HeadPos();
  Steps(10);
  EXPECT_GT(HeadPos().z, q.z + 0.5f);
}

TEST_F(PlayerTest, DuringTheCountdownSwipesAreIgnoredAndATapAsksOnlyForALimbo) {
  c->Initialize();
  Steps(2);
  // Still rising: a tap asks for nothing.
  Tap();
  EXPECT_EQ(line->CurLimboTimer(), 0.0f);
  Steps(60);  // risen
  SwipeBy(120, 0);
  EXPECT_EQ(c->nextDir, MoveDir::None);
  EXPECT_EQ(HeadPos(), (Vector3{start.x, 0, start.z}));
  Tap();
  EXPECT_EQ(c->nextDir, MoveDir::None);  // the risen head has no direction yet
  EXPECT_GT(line->CurLimboTimer(), 0.0f);
  for (const auto& s : Named("ShowArrows")) EXPECT_EQ(s, "ShowArrows(false)");
}

TEST_F(PlayerTest, TheLineDiesAndAContinueStandsItUntilTheFirstSwipe) {
  StartRun();
  Steps(20);
  const Vector3 atDeath = HeadPos();
  const Vector3 rigAtDeath = rig->transform().position();
  ClearRecord();
  line->GameOver(true);
  EXPECT_EQ(rig->parent(), c->gameObject());  // the death zoom takes the camera off the head
  Steps(60);
  // The head bursts at once, so the run's clock stops with it: no second is counted during the death.
  const float clockAtDeath = c->CurPlayTime();
  EXPECT_LT(clockAtDeath, 1.0f);
  // The line's own heavy impact at its death is the same haptic call as the controller's.
  EXPECT_EQ(calls, Join(Join({"HapticImpact(2)", "Report(PlayerDeath)"}, Removals(1)),
                        {"HapticImpact(2)", "ScoreGameOver()", "GameManagerGameOver()"}));
  EXPECT_EQ(c->CurPlayTime(), clockAtDeath);
  EXPECT_EQ(Named("ShowArrows").back(), "ShowArrows(false)");
  EXPECT_LT(rig->transform().position().y, rigAtDeath.y);  // it zoomed in
  EXPECT_GE(rig->transform().position().y, 24.5f - 1e-3f);
  EXPECT_EQ(c->PreDeathCameraPos(), rigAtDeath);

  ClearRecord();
  c->DoRevive(true);
  // The revive's shield is granted as a pickup (this scene's shield tier has no duration, so it ends
  // at once), then the revive is reported.
  EXPECT_EQ(calls, (Calls{"HapticImpact(0)", "ScoreGrabbedPowerup(none,1)", "HudSetPowerup(none,object)",
                          "StatsGrabbedPowerup(none)", "PickupGrabbed(none)", "HudRemovePowerup(2)",
                          "Report(PlayerRevive)", "IncrementStat(STAT_USE_REVIVE,1)"}));
  EXPECT_EQ(rig->parent(), Head()->gameObject());
  EXPECT_EQ(rig->transform().position(), rigAtDeath);
  EXPECT_FALSE(Head()->HasFirstMoved());
  // Standing: no report, no timers, no walk score, the arrows shown.
  ClearRecord();
  Steps(30);
  EXPECT_TRUE(calls.empty()) << calls.front();
  EXPECT_EQ(c->nextDir, MoveDir::None);
  EXPECT_NEAR(HeadPos().z, atDeath.z, 0.6f);
  EXPECT_EQ(Named("ShowArrows").back(), "ShowArrows(true)");
  // The first swipe moves the line and only then is the run moving again.
  SwipeBy(-120, 0);
  EXPECT_EQ(Named("Report"), Calls{"Report(PlayerStartMoving)"});
  EXPECT_TRUE(Head()->HasFirstMoved());
  const Vector3 p = HeadPos();
  Steps(10);
  EXPECT_LT(HeadPos().x, p.x - 0.5f);
  EXPECT_EQ(Named("Report").size(), 1u);
}

TEST_F(PlayerTest, ATapWhileStandingTurnsAlongTheHeadsFacingAndAsksForALimbo) {
  StartRun();
  Steps(5);
  SwipeBy(120, 0);  // now walking right
  Steps(5);
  line->StopMoving();
  ASSERT_EQ(c->nextDir, MoveDir::None);
  Steps(60);  // the first limbo's cooldown runs out
  ASSERT_EQ(line->CurLimboTimer(), 0.0f);
  Tap();
  EXPECT_EQ(c->nextDir, MoveDir::Right);
  EXPECT_GT(line->CurLimboTimer(), 0.0f);
}

TEST_F(PlayerTest, DecliningTheContinueEndsTheLineWithoutAReviveReport) {
  StartRun();
  line->GameOver(true);
  Steps(60);
  ClearRecord();
  c->DoRevive(false);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(line->GetQueueSize(), 0);
}

TEST_F(PlayerTest, ForcingTheWalkSetsFinishedRisingSoAStoppedLineCanStartAgain) {
  auto controller = std::make_shared<engine::AnimatorController>();
  using P = engine::AnimatorControllerParameter;
  using T = engine::AnimatorControllerParameterType;
  controller->parameters = {P("FinishedRising", T::Bool), P("IsIdle", T::Bool), P("ZombieRise", T::Trigger),
                            P("ConvertToZombie", T::Trigger), P("IsHuman", T::Float)};
  engine::AnimatorLayerDesc layer;
  layer.states = {engine::AnimatorStateDesc("Rise", 3.0f), engine::AnimatorStateDesc("Walk", 1.0f, true)};
  controller->layers = {layer};
  c->Initialize();
  auto* anim = Head()->gameObject()->AddComponent<engine::Animator>();
  anim->setController(controller);
  Head()->anim = anim;
  Steps(5);
  EXPECT_TRUE(Named("SetSelfieCamera").empty());  // not risen: no photo yet
  EventManager::TriggerEvent("CountdownComplete");
  EXPECT_EQ(anim->currentStateName(), "Walk");
  EXPECT_TRUE(anim->GetBool("FinishedRising"));
  EXPECT_FALSE(anim->GetBool("IsIdle"));
  Steps(2);
  EXPECT_EQ(Named("SetSelfieCamera"), Calls{"SetSelfieCamera(Down,Civilian,true)"});
  line->StopMoving();
  Steps(2);
  SwipeBy(120, 0);
  EXPECT_EQ(c->nextDir, MoveDir::Right);
}

TEST_F(PlayerTest, TheHeadRisesForItsAuthoredSecondIsPhotographedOnceAndWalksAtTheCountdown) {
  c->Initialize();
  engine::Animator* anim = Head()->anim.get();
  ASSERT_NE(anim, nullptr);  // the body template's shared controller
  Steps(2);
  EXPECT_EQ(anim->currentStateName(), "ZombieRise");
  Steps(40);
  // Still rising: no flag, no photo, and input is held.
  EXPECT_FALSE(anim->GetBool("FinishedRising"));
  EXPECT_TRUE(Named("SetSelfieCamera").empty());
  Tap();
  EXPECT_EQ(line->CurLimboTimer(), 0.0f);
  EXPECT_EQ(c->nextDir, MoveDir::None);
  Steps(10);  // past the one second rise
  EXPECT_TRUE(anim->GetBool("FinishedRising"));
  // Once risen the standing line clears "IsIdle" every frame, so the head shambles in place.
  EXPECT_FALSE(anim->GetBool("IsIdle"));
  EXPECT_EQ(anim->currentStateName(), "Walk");
  Steps(20);
  EXPECT_EQ(Named("SetSelfieCamera"), Calls{"SetSelfieCamera(Down,Civilian,true)"});
  EXPECT_EQ(HeadPos(), (Vector3{start.x, 0, start.z}));
  EventManager::TriggerEvent("CountdownComplete");
  EXPECT_EQ(c->nextDir, MoveDir::Down);
  Steps(25);
  EXPECT_EQ(anim->currentStateName(), "Walk");
  EXPECT_NEAR(HeadPos().z, start.z - 2.5f, 0.11f);
  EXPECT_EQ(Named("SetSelfieCamera").size(), 1u);
}

TEST_F(PlayerTest, WhileRisingTheLineHoldsStill) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters = {
      engine::AnimatorControllerParameter("FinishedRising", engine::AnimatorControllerParameterType::Bool)};
  controller->layers = {engine::AnimatorLayerDesc{}};
  controller->layers[0].states = {engine::AnimatorStateDesc("Rise", 3.0f)};
  StartRun();
  auto* anim = Head()->gameObject()->AddComponent<engine::Animator>();
  anim->setController(controller);
  Head()->anim = anim;
  line->StopMoving();
  SwipeBy(120, 0);
  EXPECT_EQ(c->nextDir, MoveDir::None);
  anim->SetBool("FinishedRising", true);
  SwipeBy(120, 0);
  EXPECT_EQ(c->nextDir, MoveDir::Right);
}

TEST_F(PlayerTest, TheTutorialGateLetsOnlyTheAskedInputThroughOnceThePopupIsDone) {
  firstTutorial = true;
  StartRun();
  EXPECT_TRUE(c->IsInputLocked());
  // Locked, nothing pending: swipes and taps change nothing and the arrows are not refreshed.
  ClearRecord();
  SwipeBy(120, 0);
  EXPECT_EQ(c->nextDir, MoveDir::Down);
  EXPECT_TRUE(Named("ShowArrows").empty());
  line->PauseAndDoTutorial(TutorialInstruction::swipeLeft, true);
  EXPECT_EQ(Named("TutorialEvent").back(), "TutorialEvent(Guided Movement)");
  EXPECT_TRUE(c->AwaitsInputTutorial());
  engine::Time::setTimeScale(0);  // the tutorial step freezes the game; the controller still runs
  SwipeBy(120, 0);                // the wrong way
  EXPECT_EQ(c->nextDir, MoveDir::None);
  popupFinished = false;
  SwipeBy(-120, 0);  // the right way, but the popup is still on its first page
  EXPECT_EQ(c->nextDir, MoveDir::None);
  EXPECT_TRUE(c->AwaitsInputTutorial());
  popupFinished = true;
  ClearRecord();
  SwipeBy(-120, 0);
  EXPECT_EQ(calls, Calls{"TutorialPopupDismiss()"});
  EXPECT_FALSE(c->AwaitsInputTutorial());
  EXPECT_FALSE(c->IsInputLocked());
  EXPECT_EQ(c->nextDir, MoveDir::Left);
  engine::Time::setTimeScale(1);
}

TEST_F(PlayerTest, ATapInstructionIsMetByATap) {
  StartRun();
  c->PauseAndDoTutorial(TutorialInstruction::tap, false);
  SwipeBy(120, 0);
  EXPECT_TRUE(c->AwaitsInputTutorial());
  Tap();
  EXPECT_FALSE(c->AwaitsInputTutorial());
}

TEST_F(PlayerTest, StandingArrowsAreHiddenTowardWallsAndBackAgainstTheFacing) {
  struct Case {
    int score;
    Calls hidden;
  };
  for (const Case& k : {Case{3, {"HideArrow(Right)", "HideArrow(Down)"}}, Case{0, {"HideArrow(Right)"}}}) {
    SCOPED_TRACE(k.score);
    SetUp();
    StartRun();
    line->StopMoving();
    const Vector3 p = HeadPos();
    auto* wall = engine::GameObject::Create("Wall");
    wall->setLayer(engine::LayerMask::NameToLayer("DeathZone"));
    wall->transform().setPosition(p + Vector3{1.5f, 0, 0});
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.5f, 2, 0.5f};
    Head()->bodyContainer->transform().setLocalRotation(engine::Quaternion::identity());  // facing +z
    score = k.score;
    Steps(1);
    ClearRecord();
    Steps(1);
    EXPECT_EQ(Named("HideArrow"), k.hidden);
    EXPECT_EQ(Named("ShowArrows"), Calls{"ShowArrows(true)"});
    TearDown();
  }
}

TEST_F(PlayerTest, TheBackKeyQuitsOnlyOutsideTheRunAndTheGameOverScreen) {
  StartRun();
  engine::Input::KeyTap(engine::KeyCode::Escape);
  Steps(2);
  EXPECT_FALSE(engine::Engine::exitRequested());
  inHUD = false;
  engine::Input::KeyTap(engine::KeyCode::Escape);
  Steps(2);
  EXPECT_TRUE(engine::Engine::exitRequested());
}

TEST_F(PlayerTest, RestartDestroysTheHeadButKeepsTheCameraAndForgetsTheRun) {
  StartRun();
  Steps(60);
  c->IncreaseDist(3);
  EXPECT_GT(c->CurPlayTime(), 1.0f);
  const Vector3 original{24.5f, 30.0f, 6.0f};
  ClearRecord();
  c->Restart();
  EXPECT_EQ(calls, Calls{"SetCongaLineSize(1)"});
  Steps(1);
  EXPECT_EQ(Head(), nullptr);
  ASSERT_TRUE(engine::Ref<engine::GameObject>(rig));
  EXPECT_EQ(rig->parent(), c->gameObject());
  EXPECT_EQ(rig->transform().position(), original);
  EXPECT_EQ(c->CurPlayTime(), 0.0f);
  EXPECT_EQ(c->CameraDistanceLeft(), 0.0f);
  EXPECT_EQ(c->LongestZombieLine(), 1);
  // The next run starts cleanly, and a countdown with no run waiting does nothing.
  ClearRecord();
  EventManager::TriggerEvent("CountdownComplete");
  EXPECT_TRUE(calls.empty());
  StartRun();
  EXPECT_EQ(c->nextDir, MoveDir::Down);
}

TEST_F(PlayerTest, ASecondStartWithoutARestartKeepsOneHeadAndHearsTheCountdownOnce) {
  c->Initialize();
  Humanoid* first = Head();
  engine::Ref<engine::GameObject> firstObject = first->gameObject();
  c->Initialize();
  Steps(1);
  EXPECT_FALSE(firstObject);
  ClearRecord();
  EventManager::TriggerEvent("CountdownComplete");
  EXPECT_EQ(Named("Report"), Calls{"Report(PlayerStartMoving)"});
}

// One whole run, every call outside the line in order (the per-frame HUD, arrows and saved play time
// left out): the start, the countdown, half a second Down, a swipe Right, a bite, the death, the
// continue, the swipe that starts the line again.
TEST_F(PlayerTest, AWholeRunMakesItsCallsInOrder) {
  c->Initialize();
  Steps(2);
  EventManager::TriggerEvent("CountdownComplete");
  Steps(25);
  SwipeBy(120, 0);
  Steps(10);
  Bite(Characters::Cop);
  Steps(5);
  line->GameOver(true);
  Steps(55);
  c->DoRevive(true);
  Steps(3);
  SwipeBy(0, -120);
  Steps(5);
  const Calls walk(4, "IncreaseWalkScore(1,1)");
  Calls expected = Removals(2);
  for (const Calls& part :
       {Calls{"ResetScore()", "Report(PlayerInit)", "SetHeadZombie(Civilian)", "SetCongaLineSize(1)",
              "IncrementSavedInt(TutorialMatchesPlayed)", "Report(PlayerStartMoving)",
              "TutorialEvent(FinishedRising)", "SetSelfieCamera(Down,Civilian,true)"},
        walk,
        Calls{"HapticImpact(0)", "ScoreAteHuman(Cop,1)", "IncrementAchievementProgress(HumansInfected,1)",
              "TutorialZombieCollected()", "SetChallengeValue(CONGA_LINE,2)",
              "IncrementChallengeValue(INFECT_HUMANS,1)", "IncrementChallengeValue(INFECT_HUMANS_IN_RUN,1)",
              "IncrementChallengeValue(INFECT_COPS,1)", "SetCongaLineSize(2)", "SetLineLength(2)",
              "SetStatValue(STAT_CONGALINE_HUMANS,2)", "SetStatValue(STAT_CONGALINE_HUMANS_PER_GAME,2)",
              "HapticImpact(2)", "Report(PlayerDeath)"},
        Removals(1),
        // The continue grants its shield as a pickup; the run's first whole second comes once the
        // revived line walks again, its clock kept from the death.
        Calls{"HapticImpact(2)", "ScoreGameOver()", "GameManagerGameOver()", "HapticImpact(0)",
              "ScoreGrabbedPowerup(none,2)", "HudSetPowerup(none,object)", "StatsGrabbedPowerup(none)",
              "PickupGrabbed(none)", "HudRemovePowerup(2)", "Report(PlayerRevive)",
              "IncrementStat(STAT_USE_REVIVE,1)", "Report(PlayerStartMoving)", "IncreaseWalkScore(1,2)",
              "IncrementChallengeValue(SURVIVE_TIME_IN_SINGLE_RUN,1)"}})
    expected = Join(expected, part);
  EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace shamble::player_test
