#include "app/game_runner.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <iostream>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/sdl_window.h"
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
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    engine::Log::Info("No display available: running headless");
    return RunHeadless();
  }
  std::string error;
  auto window = engine::SdlWindow::Open("Shamble", 540, 960, error);
  if (!window) {
    engine::Log::Info("No window could be opened (" + error + "): running headless");
    return RunHeadless();
  }
  engine::Engine::setHeadless(false);
  engine::SdlWindow* raw = window.get();
  engine::Engine::SetRenderer(std::shared_ptr<engine::Renderer>(raw, [](engine::Renderer*) {}));
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto start = last;
  long long frames = 0;
  while (raw->Pump() && !engine::Engine::exitRequested()) {
    auto now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine::Engine::Frame(dt);
    ++frames;
    if (options_.frames && frames >= *options_.frames) break;
    if (options_.seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *options_.seconds) break;
    auto next = now + std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  if (!options_.screenshot.empty() && !raw->SaveScreenshot(options_.screenshot))
    engine::Log::Error("Could not write the screenshot to " + options_.screenshot);
  engine::Engine::Quit();
  engine::Engine::SetRenderer(nullptr);
  return engine::Engine::exitCode();
}

}  // namespace shamble
