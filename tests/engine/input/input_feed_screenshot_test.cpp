// The feed's "screenshot NAME" and "focus off|on" lines: what they accept, and what they do in the
// frame they are due.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class InputFeedScreenshotTest : public test_support::EngineTest {};

TEST_F(InputFeedScreenshotTest, OnlyPlainNamesAndOffOrOnAreAccepted) {
  const struct {
    const char* line;
    bool ok;
  } cases[] = {
      {"t=1 screenshot pause", true},
      {"t=1 screenshot game-over_2", true},
      {"t=1 screenshot", false},
      {"t=1 screenshot a b", false},
      {"t=1 screenshot ../save", false},
      {"t=1 screenshot /tmp/x", false},
      {"t=1 screenshot x.png", false},
      {"t=1 focus off", true},
      {"t=1 focus on", true},
      {"t=1 focus", false},
      {"t=1 focus away", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string why;
    EXPECT_EQ(Input::LoadScriptText(c.line, &why), c.ok) << why;
  }
  std::string why;
  EXPECT_FALSE(Input::LoadScriptText("t=1 screenshot " + std::string(65, 'a'), &why));
}

TEST_F(InputFeedScreenshotTest, ANameReachesTheHookInItsFrameAndTheFocusGoesAndComesBack) {
  std::vector<std::string> names;
  std::vector<bool> focusAtShot;
  Input::SetScreenshotHook([&](const std::string& name) {
    names.push_back(name);
    focusAtShot.push_back(Engine::hasFocus());
  });
  std::string why;
  ASSERT_TRUE(
      Input::LoadScriptText("t=0.05 focus off\nt=0.05 screenshot away\nt=0.2 focus on\n"
                            "t=0.2 screenshot back\n",
                            &why))
      << why;
  Engine::RunFrames(2, 1.0 / 60);
  EXPECT_TRUE(names.empty());
  EXPECT_TRUE(Engine::hasFocus());
  Engine::RunFrames(3, 1.0 / 60);
  EXPECT_EQ(names, std::vector<std::string>{"away"});
  EXPECT_FALSE(Engine::hasFocus());
  Engine::RunFrames(12, 1.0 / 60);
  EXPECT_EQ(names, (std::vector<std::string>{"away", "back"}));
  EXPECT_EQ(focusAtShot, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Engine::hasFocus());
}

TEST_F(InputFeedScreenshotTest, WithoutAHookTheLineTakesNothingAndThePlayGoesOn) {
  std::string why;
  ASSERT_TRUE(Input::LoadScriptText("t=0 screenshot lost\nt=0 down 10 20\n", &why)) << why;
  Engine::RunFrames(2, 1.0 / 60);
  EXPECT_EQ(Input::scriptEventsLeft(), 0);
  EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
}  // namespace engine
