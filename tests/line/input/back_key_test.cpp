/*
 * Drives a simulated escape key through engine frames and checks both what QuitIfReleased returns
 * and whether the engine has been asked to exit. The two screen queries are answered by doubles,
 * so each case picks which screen counts as open.
 */
#include "line/input/back_key.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "tests/support/engine_test.h"
#include "tests/support/foundation_port_doubles.h"

namespace shamble {
namespace {

using engine::Engine;
using engine::Input;

class BackKeyTest : public engine::test_support::EngineTest {
 protected:
  test_support::ScopedFoundationDoubles foundationDoubles;
  void TearDown() override { EngineTest::TearDown(); }
};

TEST_F(BackKeyTest, QuitsOnReleaseOutsideTheHudAndTheGameOverScreen) {
  struct Case {
    bool inHud, inGameOver, quits;
  };
  for (const Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
    SCOPED_TRACE(testing::Message() << "hud " << c.inHud << ", game over " << c.inGameOver);
    // The first case ends with an exit requested; without a reset the next one would fail its
    // check that nothing is requested yet.
    Engine::Reset();
    foundationDoubles.screens.fn.IsInHUD = [c] { return c.inHud; };
    foundationDoubles.screens.fn.IsInGameOver = [c] { return c.inGameOver; };
    Input::KeyTap("escape");
    Engine::Frame(1.0 / 60);  // pressed: nothing yet
    EXPECT_FALSE(BackKey::QuitIfReleased());
    EXPECT_FALSE(Engine::exitRequested());
    Engine::Frame(1.0 / 60);  // released
    EXPECT_EQ(BackKey::QuitIfReleased(), c.quits);
    EXPECT_EQ(Engine::exitRequested(), c.quits);
  }
}

TEST_F(BackKeyTest, AHeldKeyOrAnotherKeyDoesNotQuit) {
  Input::KeyDown("escape");
  // Space goes down and up within the loop while escape stays down, so one run covers both keys.
  Input::KeyTap("space");
  for (int i = 0; i < 3; ++i) {
    Engine::Frame(1.0 / 60);
    EXPECT_FALSE(BackKey::QuitIfReleased());
  }
  EXPECT_FALSE(Engine::exitRequested());
}

}  // namespace
}  // namespace shamble
