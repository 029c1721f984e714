#include "app/game_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/run_controls.h"
#include "app/scenes.h"
#include "app/state_hash.h"
#include "app/wiring.h"
#include "app/world_painter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/sdl_window.h"
#include "engine/services/data_folder_lock.h"
#include "engine/services/device_clock.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "engine/services/random.h"
#include "foundation/field/map_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/math_helpers.h"

namespace shamble {

namespace {
constexpr double kFrame = 1.0 / 60.0;

// Whether the screenshot can go to `path`: its folder exists, and nothing but a plain file (or a link
// to one) is there already. A FIFO there would block the write at exit for ever, a folder or a device
// would fail only after the whole run.
bool ScreenshotTargetUsable(const std::string& path, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (parent.empty()) parent = ".";
  if (!fs::is_directory(parent, ec)) {
    why = "the folder " + parent.string() + " does not exist";
    return false;
  }
  fs::file_status st = fs::status(path, ec);
  if (st.type() != fs::file_type::not_found && st.type() != fs::file_type::regular) {
    why = "something other than a plain file is there";
    return false;
  }
  return true;
}

// Writes the picture next to `path` and renames it into place, so a failed or partial write never
// leaves a broken file and never writes through whatever lies at `path`.
bool SaveScreenshotTo(engine::SdlWindow& window, const std::string& path) {
  const std::string tmp = path + ".tmp";
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) {
    engine::Log::Error("Screenshot: cannot remove the old " + tmp + ": " + std::strerror(errno));
    return false;
  }
  struct stat st {};
  bool ok =
      window.SaveScreenshot(tmp) && ::lstat(tmp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
  if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
    engine::Log::Error("Screenshot: cannot move it to " + path + ": " + std::strerror(errno));
    ok = false;
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}
}  // namespace

int GameRunner::Run() {
  engine::Engine::Reset();
  if (!options_.dataDir.empty()) engine::Paths::SetDataDir(options_.dataDir);
  // Both of the game's generators: the engine's and the shuffling one (else a seeded run still
  // differs from run to run).
  if (options_.seed) {
    engine::Random::InitState(static_cast<int>(*options_.seed));
    MathHelpers::Seed(static_cast<std::uint32_t>(*options_.seed));
  }
  if (!options_.inputFile.empty()) {
    // Only a regular file of a sane size: a device such as /dev/zero would be read until memory ran out.
    std::string text, why;
    if (!engine::Paths::ReadFile(options_.inputFile, text, kMaxInputFeedBytes, &why)) {
      std::cerr << "shamble: cannot read the input feed " << options_.inputFile << ": " << why << "\n";
      return 2;
    }
    if (!engine::Input::LoadScriptText(text, &why)) {
      std::cerr << "shamble: cannot read the input feed " << options_.inputFile << ": " << why << "\n";
      return 2;
    }
  }
  // Reading the save needs no lock: the game replaces the file in one rename.
  if (options_.printSave) return PrintSave(std::cout, std::cerr);
  // One game per data folder: a second one would lose the first one's increments.
  const std::string folder = engine::Paths::DataDir();
  // A data folder that is not a folder (a file, a device) keeps nothing: the whole run would be lost
  // with a success at the end.
  if (std::error_code ec; !std::filesystem::is_directory(folder, ec)) {
    std::cerr << "shamble: the data folder " << folder << " is not a folder and cannot be made one\n";
    return 2;
  }
  std::string error;
  switch (engine::DataFolderLock::Acquire(folder, folderLock_, error)) {
    case engine::DataFolderLock::Result::Locked:
      if (!error.empty()) engine::Log::Warning("Data folder lock: " + error);
      break;
    case engine::DataFolderLock::Result::Busy:
      std::cerr << "shamble: " << error << "; only one game at a time can use it\n";
      return 3;
    case engine::DataFolderLock::Result::Failed:
      engine::Log::Warning("Running without the data folder lock: " + error);
      break;
  }
  if (!options_.screenshot.empty() && !options_.headless && !WindowPossible()) {
    std::cerr << "shamble: --screenshot needs a window, and no display is available\n";
    return 2;
  }
  if (std::string why; !options_.screenshot.empty() && !ScreenshotTargetUsable(options_.screenshot, why)) {
    std::cerr << "shamble: cannot write the screenshot to " << options_.screenshot << ": " << why << "\n";
    return 2;
  }
  WireGame();
  RegisterGameScenes();
  if (!options_.showUi.empty() && !engine::Templates::Exists(options_.showUi)) {
    std::cerr << "shamble: there is no UI template named '" << options_.showUi << "'\n";
    return 2;
  }
  engine::SceneManager::LoadScene(FirstSceneName());
  // Clicks, taps and arrows into a run; --play starts one as soon as the game is up.
  RunControls::Create(options_.play);
  if (!options_.showUi.empty()) {
    // Kept through scene changes, drawn over the game's own canvas.
    if (auto* shown = engine::Templates::Instantiate(options_.showUi)) engine::DontDestroyOnLoad(shown);
  }
  if (options_.headless) return RunHeadless();
  return RunWindow();
}

int GameRunner::RunHeadless() {
  engine::Engine::setHeadless(true);
  // The phone's clock follows the virtual clock, starting from now.
  engine::DeviceClock::SetVirtual(std::chrono::duration_cast<std::chrono::microseconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count());
  if (options_.frames) {
    engine::Engine::RunFrames(static_cast<int>(*options_.frames), kFrame);
  } else {
    engine::Engine::RunSeconds(options_.seconds.value_or(10.0), kFrame);
  }
  // The world as the run left it (before any frame the network may add), for comparing runs of one seed and
  // input.
  char hash[40];
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(WorldStateHash()));
  std::cout << "State hash: " << hash << std::endl;
  // The virtual clock outruns the network: give answers already asked for (the server time) a
  // moment of real time so the run reports them, then hand them to the game.
  if (engine::Http::InFlight() > 0 || engine::MainThread::Pending() > 0) {
    auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    while (engine::Http::InFlight() > 0 && std::chrono::steady_clock::now() < waitUntil)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    engine::Engine::RunFrames(2, kFrame);
  }
  Finish();
  return engine::Engine::exitCode();
}

void GameRunner::Finish() {
  if (options_.dumpMap) MapManager::PrintMap();
  engine::Engine::Quit();
}

bool GameRunner::WindowPossible() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

int GameRunner::RunWindow() {
  if (!WindowPossible()) {
    engine::Log::Info("No display available: running headless");
    return RunHeadless();
  }
  std::string error;
  auto window = engine::SdlWindow::Open("Shamble", 540, 960, error);
  if (!window) {
    if (!options_.screenshot.empty()) {
      std::cerr << "shamble: --screenshot needs a window, and none could be opened: " << error << "\n";
      engine::Engine::Quit();
      return 2;
    }
    engine::Log::Info("No window could be opened (" + error + "): running headless");
    return RunHeadless();
  }
  engine::Engine::setHeadless(false);
  engine::SdlWindow* raw = window.get();
  // Clicks and keys of the window reach the game (and the UI) as touches and keys.
  engine::Input::AttachWindow(*raw);
  engine::Engine::SetRenderer(std::shared_ptr<engine::Renderer>(raw, [](engine::Renderer*) {}));
  // The world under the canvases, from the game camera.
  WorldPainter painter;
  raw->SetDrawer([&painter](engine::SdlWindow& w) { painter.Paint(w); });
  // A scripted feed plays on frames of 1/60 s, as headless: its times are the game's, however slow the
  // machine, so a script steers the same run every time. Played by hand, a frame is the time it took.
  const bool scripted = !options_.inputFile.empty();
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  auto start = last;
  long long frames = 0;
  while (raw->Pump() && !engine::Engine::exitRequested()) {
    auto now = Clock::now();
    double dt = scripted ? kFrame : std::chrono::duration<double>(now - last).count();
    last = now;
    engine::Engine::Frame(dt);
    ++frames;
    if (options_.frames && frames >= *options_.frames) break;
    if (options_.seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *options_.seconds)
      break;
    auto next = now + std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  bool screenshotFailed = false;
  if (!options_.screenshot.empty() && !SaveScreenshotTo(*raw, options_.screenshot)) {
    engine::Log::Error("Could not write the screenshot to " + options_.screenshot);
    screenshotFailed = true;
  }
  raw->SetDrawer(nullptr);
  Finish();
  engine::Engine::SetRenderer(nullptr);
  // Asked for a picture and wrote none: not a success.
  if (screenshotFailed && engine::Engine::exitCode() == 0) return 1;
  return engine::Engine::exitCode();
}

}  // namespace shamble
