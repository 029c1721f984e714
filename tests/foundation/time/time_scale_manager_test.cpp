/*
 * Checks how TimeScaleManager drives the engine's global time scale, by setting a scale, pausing,
 * resuming and reading the scale back. Plain pauses go through one stored scale, lastTimescale,
 * which is saved on the way into a pause and written back on the way out. Pauses with a reason are
 * held one by one on top of that, and the clock stays at zero while one is held. The stored scale
 * and the held reasons are static, so they outlive a single call until the engine is reset.
 */
#include "foundation/time/time_scale_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

using namespace shamble;
using engine::Time;

namespace {

class TimeScaleManagerTest : public engine::test_support::EngineTest {};

TEST_F(TimeScaleManagerTest, PausesDoNotNestAndResumeRestoresTheScaleBeforeTheFirst) {
  Time::setTimeScale(0.7f);
  TimeScaleManager::PauseTime();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  TimeScaleManager::PauseTime();  // keeps the stored scale
  // Had the second pause saved the current scale, 0 would have replaced 0.7 and the resume would
  // leave the clock stopped.
  EXPECT_EQ(TimeScaleManager::lastTimescale, 0.7f);
  TimeScaleManager::ResumeTime();
  EXPECT_EQ(Time::timeScale(), 0.7f);
  TimeScaleManager::ResumeTime();
  EXPECT_EQ(Time::timeScale(), 0.7f);
}

TEST_F(TimeScaleManagerTest, ResumeWhileRunningDoesNothing) {
  // The stored 2.0 differs from the running 0.5 so that a resume which wrote it back regardless
  // would show.
  TimeScaleManager::lastTimescale = 2.0f;
  Time::setTimeScale(0.5f);
  TimeScaleManager::ResumeTime();
  EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeScaleManagerTest, ToggleSwitchesBetweenStoppedAndTheStoredScale) {
  Time::setTimeScale(0.5f);
  TimeScaleManager::TogglePause();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  TimeScaleManager::TogglePause();
  EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST_F(TimeScaleManagerTest, PausedClockStopsScaledTimeOnly) {
  TimeScaleManager::PauseTime();
  const double game = Time::time();
  const double real = Time::realtimeSinceStartup();
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(Time::time(), game);
  EXPECT_NEAR(Time::realtimeSinceStartup() - real, 1.0, 1e-6);
}

TEST_F(TimeScaleManagerTest, ReasonsCountAndTheClockResumesOnlyWhenTheLastIsReleased) {
  Time::setTimeScale(0.8f);
  TimeScaleManager::Pause(PauseReason::MainScreen);
  TimeScaleManager::Pause(PauseReason::PausePanel);
  TimeScaleManager::Pause(PauseReason::PausePanel);  // held once
  // PausePanel was asked for twice but is held once, so this one release drops it and MainScreen
  // alone keeps the clock at zero.
  TimeScaleManager::Resume(PauseReason::PausePanel);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  TimeScaleManager::ResumeTime();  // a plain resume cannot end a held pause
  TimeScaleManager::Resume(PauseReason::TutorialStep);  // never held
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(TimeScaleManager::IsHeld(PauseReason::MainScreen));
  TimeScaleManager::Resume(PauseReason::MainScreen);
  EXPECT_FALSE(TimeScaleManager::AnyHeld());
  EXPECT_EQ(Time::timeScale(), 0.8f);
}

TEST_F(TimeScaleManagerTest, EngineResetForgetsTheStoredScale) {
  Time::setTimeScale(0.25f);
  TimeScaleManager::PauseTime();
  // A plain pause and a held one are both left open, so the reset has to clear the stored 0.25 as
  // well as the reason.
  TimeScaleManager::Pause(PauseReason::PausePanel);
  engine::Engine::Reset();
  EXPECT_EQ(TimeScaleManager::lastTimescale, 1.0f);
  EXPECT_FALSE(TimeScaleManager::AnyHeld());
}

}  // namespace
