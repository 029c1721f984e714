// Every test of this program runs with the engine knowing the game's names as the app's start-up
// gives them (tags, layers, collision pairs, the data folder's name), whether or not it goes through
// RunGame.
#include <gtest/gtest.h>

#include "app/game_runner.h"

namespace {

class AppStartUp : public ::testing::Environment {
 public:
  void SetUp() override { shamble::GameRunner::RegisterWithEngine(); }
};

auto* const kStartUp = ::testing::AddGlobalTestEnvironment(new AppStartUp);

}  // namespace
