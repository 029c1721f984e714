// The running game for the app's tests, built the way the executable builds it: the server-time
// requests answered at once without a date, the ports wired as the app wires them, the first scene loaded.
#pragma once
#include <cstdint>

#include "app/scenes.h"
#include "app/wiring.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/services/http.h"
#include "engine/services/random.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/math_helpers.h"
#include "tests/support/offline_http.h"

namespace shamble::test_support {

// Loads the first scene; with `seconds` > 0 also runs that long (the splash is done after about 4 s).
// Both generators are seeded, so a test's run is the same every time.
inline void BootTheGame(double seconds = 0.0, int seed = 1) {
  engine::test_support::OfflineHttp::Install();
  engine::Engine::Reset();
  engine::Random::InitState(seed);
  MathHelpers::Seed(static_cast<std::uint32_t>(seed));
  WireGame();
  RegisterGameScenes();
  engine::SceneManager::LoadScene(FirstSceneName());
  if (seconds > 0) engine::Engine::RunSeconds(seconds);
}

// BootTheGame with a save that is past the tutorial: "TutorialIndex" is -1 as soon as the save has
// loaded, before the tutorial looks at it (for tests of runs that are not about the tutorial).
inline void BootPastTheTutorial(double seconds = 0.0, int seed = 1) {
  engine::test_support::OfflineHttp::Install();
  engine::Engine::Reset();
  engine::Random::InitState(seed);
  MathHelpers::Seed(static_cast<std::uint32_t>(seed));
  SaveManager::onDataLoaded.Add([] {
    if (SaveManager* save = SaveManager::Instance()) save->SetSaveData("TutorialIndex", -1);
  });
  WireGame();
  RegisterGameScenes();
  engine::SceneManager::LoadScene(FirstSceneName());
  if (seconds > 0) engine::Engine::RunSeconds(seconds);
}

// Writes a save past the tutorial into the data folder now in use, for tests that then run the game
// through its command line on that folder.
inline void WriteSavePastTheTutorial() {
  BootPastTheTutorial();
  engine::Engine::RunFrames(2);
  if (SaveManager* save = SaveManager::Instance()) save->SaveNow();
  engine::Engine::Reset();
  engine::Http::ResetTransport();
}

inline void ShutTheGame() {
  engine::Engine::Reset();
  engine::Http::ResetTransport();
}

}  // namespace shamble::test_support
