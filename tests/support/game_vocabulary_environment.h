// Registers the game's tags, layers and collision pairs before the first test of a program that
// builds the game's objects, as the app does at start-up (they last for the whole program). The
// foundation's, the line's and the field's test programs add it once, from a source file of their own:
//   static auto* const kVocabulary = shamble::test_support::AddGameVocabularyEnvironment();
// (the app's tests start up through the app itself).
#pragma once
#include <gtest/gtest.h>

#include "foundation/core/game_vocabulary.h"

namespace shamble::test_support {

class GameVocabularyEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { RegisterGameVocabulary(); }
};

inline ::testing::Environment* AddGameVocabularyEnvironment() {
  return ::testing::AddGlobalTestEnvironment(new GameVocabularyEnvironment);
}

}  // namespace shamble::test_support
