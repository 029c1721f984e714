#include "app/game_runner.h"

#include <cstdlib>
#include <iostream>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/time.h"

namespace shamble {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

int GameRunner::Run() {
  engine::Engine::Reset();
  if (options_.headless) return RunHeadless();
  return RunWindow();
}

int GameRunner::RunHeadless() {
  engine::Engine::setHeadless(true);
  if (options_.frames) {
    engine::Engine::RunFrames(static_cast<int>(*options_.frames), kFrame);
  } else {
    engine::Engine::RunSeconds(options_.seconds.value_or(10.0), kFrame);
  }
  engine::Engine::Quit();
  return engine::Engine::exitCode();
}

int GameRunner::RunWindow() {
  engine::Log::Info("No display available: running headless");
  return RunHeadless();
}

}  // namespace shamble
