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
#include "foundation/util/math_helpers.h"

namespace shamble::test_support {

// Loads the first scene; with `seconds` > 0 also runs that long (the splash is done after about 4 s).
// Both generators are seeded, so a test's run is the same every time.
inline void BootTheGame(double seconds = 0.0, int seed = 1) {
  engine::Http::SetTransport([](const std::string&, const engine::HttpOptions&) {
    engine::HttpResponse r;
    r.status = 204;
    return r;
  });
  engine::Engine::Reset();
  engine::Random::InitState(seed);
  MathHelpers::Seed(static_cast<std::uint32_t>(seed));
  WireGame();
  RegisterGameScenes();
  engine::SceneManager::LoadScene(FirstSceneName());
  if (seconds > 0) engine::Engine::RunSeconds(seconds);
}

inline void ShutTheGame() {
  engine::Engine::Reset();
  engine::Http::ResetTransport();
}

}  // namespace shamble::test_support
