// Every test of this program runs with the game's tags, layers and collision pairs registered.
#include "tests/support/game_vocabulary_environment.h"

static auto* const kVocabulary = shamble::test_support::AddGameVocabularyEnvironment();
