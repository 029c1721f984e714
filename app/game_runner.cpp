#include "app/game_runner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <thread>
#include <vector>

#include "app/data_folder_files.h"
#include "app/run_controls.h"
#include "app/scenes.h"
#include "app/state_hash.h"
#include "app/ui_templates.h"
#include "app/wiring.h"
#include "app/world_painter.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/scene.h"
#include "engine/core/shown_text.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/platform/sdl_window.h"
#include "engine/services/data_folder_lock.h"
#include "engine/services/device_clock.h"
#include "engine/services/game_services_plugin.h"
#include "engine/services/http.h"
#include "engine/services/paths.h"
#include "engine/services/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphics_dump.h"
#include "engine/ui/ui_tree_dump.h"
#include "foundation/core/game_vocabulary.h"
#include "foundation/field/map_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/math_helpers.h"
#include "screens/popups/dialog.h"

namespace shamble {

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The signal that asked the game to quit (SIGTERM, SIGINT, SIGHUP), or 0. The handler only sets it;
// the frame loop sees it at the end of the frame and takes the quit path of a closed window.
volatile std::sig_atomic_t gQuitSignal = 0;

extern "C" void OnQuitSignal(int signal) {
  if (gQuitSignal != 0) {
    // A second signal while quitting: the quit path is stuck or too slow for the sender.
    static const char kLine[] = "shamble: a second signal while quitting: ending at once\n";
    [[maybe_unused]] auto written = ::write(STDERR_FILENO, kLine, sizeof kLine - 1);
    ::_exit(128 + signal);
  }
  gQuitSignal = signal;
}

// The quit signals' handlers for the length of a run; the ones before it come back afterwards.
class QuitSignals {
 public:
  QuitSignals() {
    gQuitSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &action, &before_[i]);
  }
  ~QuitSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) ::sigaction(kSignals[i], &before_[i], nullptr);
    gQuitSignal = 0;
  }
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
  struct sigaction before_[std::size(kSignals)]{};
};

const char* SignalName(int signal) {
  switch (signal) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "a signal";
  }
}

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

// Writes the interface's drawn graphics next to `path` and renames the file into place.
bool SaveGraphicsTo(const std::string& path) {
  const std::string tmp = path + ".tmp";
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return false;
  {
    std::ofstream out(tmp, std::ios::trunc);
    engine::UiGraphicsDump::Write(out);
    if (!(out << std::flush)) {
      ::unlink(tmp.c_str());
      return false;
    }
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  return true;
}
}  // namespace

void GameRunner::RegisterWithEngine() {
  RegisterGameVocabulary();
  engine::Paths::SetAppFolderName(kDataFolderName);
}

int GameRunner::TakeDataFolder(std::unique_ptr<engine::DataFolderLock>& lock) {
  // One game per data folder: a second one would lose the first one's increments.
  const std::string folder = engine::Paths::DataDir();
  // A data folder that is not a folder (a file, a device) keeps nothing: the whole run would be lost
  // with a success at the end.
  if (std::error_code ec; !std::filesystem::is_directory(folder, ec)) {
    std::cerr << "shamble: the data folder " << folder << " is not a folder and cannot be made one\n";
    return 2;
  }
  std::string error;
  switch (engine::DataFolderLock::Acquire(folder, kLockFileName, lock, error)) {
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
  return 0;
}

int GameRunner::Run() {
  const QuitSignals signals;
  SaveManager::ForgetWriteFailure();
  const int code = Play();
  // A save that could not be written is not a success: the player has to hear of it.
  const std::string& saveFailure = SaveManager::lastWriteFailure();
  if (!saveFailure.empty())
    std::cerr << "shamble: the last save could not be written (" << saveFailure
              << "); the old save is intact\n";
  if (gQuitSignal != 0) {
    std::cerr << "shamble: quit on " << SignalName(gQuitSignal) << "\n";
    return 128 + gQuitSignal;
  }
  if (!saveFailure.empty() && code == 0) return kExitSaveFailed;
  return code;
}

int GameRunner::Play() {
  engine::Engine::Reset();
  if (!options_.dataDir.empty()) engine::Paths::SetDataDir(options_.dataDir);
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
  if (int refused = TakeDataFolder(folderLock_)) return refused;
  if (const std::string owned =
          options_.screenshot.empty() ? "" : OwnedScreenshotTarget(engine::Paths::DataDir());
      !owned.empty()) {
    std::cerr << "shamble: --screenshot " << options_.screenshot << " would replace the game's own " << owned
              << " in the data folder\n";
    return 2;
  }
  // Both of the game's generators get the seed: the engine's and the shuffling one (else a seeded run
  // still differs from run to run). A run without one draws it and says which, so that a run worth
  // seeing again can be replayed with --seed.
  std::int64_t seed = 0;
  if (options_.seed) {
    seed = *options_.seed;
  } else {
    seed = static_cast<std::int64_t>(std::random_device{}() & 0x7fffffffu);  // within --seed's range
    std::cout << "Seed: " << seed << std::endl;
  }
  engine::Random::InitState(static_cast<int>(seed));
  MathHelpers::Seed(static_cast<std::uint32_t>(seed));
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
  // Only the interface's own templates: a body or a manager put on the screen would play a part in the run.
  if (!options_.showUi.empty() &&
      !(IsUiTemplate(options_.showUi) && engine::Templates::Exists(options_.showUi))) {
    std::cerr << "shamble: there is no UI template named '" << engine::ShownText(options_.showUi) << "'\n";
    return 2;
  }
  engine::SceneManager::LoadScene(FirstSceneName());
  // Arrow keys and the back key; --play presses the main screen's play button once it shows.
  RunControls::Create(options_.play);
  // A quit signal ends the run after the frame it came in, as closing the window does.
  engine::Engine::endOfFrame().Add([] {
    if (gQuitSignal != 0 && !engine::Engine::exitRequested()) engine::Engine::RequestExit(128 + gQuitSignal);
  });
  if (!options_.showUi.empty()) {
    // Kept through scene changes, drawn over the game's own canvas.
    if (auto* shown = engine::Templates::Instantiate(options_.showUi)) {
      engine::GameObject* kept = shown;
      // A dialog or panel template has no canvas of its own: it goes on one made for it, over the
      // game's (off any canvas nothing would draw it).
      if (!shown->GetComponent<engine::Canvas>()) {
        kept = engine::GameObject::Create("ShownUi");
        kept->AddComponent<engine::Canvas>()->sortingOrder = 100;
        shown->SetParent(kept, false);
      }
      // A dialog opens as the game opens one (its box scales in).
      if (auto* dialog = shown->GetComponent<Dialog>()) dialog->Show();
      engine::DontDestroyOnLoad(kept);
    }
  }
  if (options_.headless) return RunHeadless();
  return RunWindow();
}

int GameRunner::RunHeadless() {
  engine::Engine::setHeadless(true);
  // The network keeps step with the virtual clock: a frame that leaves a request unanswered waits for
  // it (at most a request's own time limit), so its answer reaches the game on the next frame whatever
  // the network's speed, and the same seed, input and server give the same meta-game.
  engine::Engine::endOfFrame().Add([] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    while (gQuitSignal == 0 && engine::Http::InFlight() > 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  });
  // The phone's clock follows the virtual clock, starting from the whole minute of now: how long
  // start-up took before this point (a second or more in a sanitized build on a busy machine) does not
  // move the phone's times (purchase times, reminders' due times), so launches started at the same
  // moment keep them alike.
  const std::int64_t startSeconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count() /
      60 * 60;
  engine::DeviceClock::SetVirtual(startSeconds * 1000000);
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
  engine::GameServicesPlugin::Flush();  // the totals reported since the last score, into its file
  std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(MetaStateHash()));
  std::cout << "Meta hash: " << hash << std::endl;
  // The virtual clock outruns the network: give answers already asked for (the server time) a
  // moment of real time so the run reports them, then hand them to the game.
  if (gQuitSignal == 0 && (engine::Http::InFlight() > 0 || engine::MainThread::Pending() > 0)) {
    auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(12);
    while (engine::Http::InFlight() > 0 && std::chrono::steady_clock::now() < waitUntil)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    engine::Engine::RunFrames(2, kFrame);
  }
  Finish();
  return gQuitSignal != 0 ? 0 : engine::Engine::exitCode();
}

std::string GameRunner::OwnedScreenshotTarget(const std::string& folder) const {
  // The picture is written to "<path>.tmp" first, then renamed over the path: neither may be owned.
  for (const std::string& path : {options_.screenshot, options_.screenshot + ".tmp"})
    if (std::string owned = OwnedDataFileAt(path, folder); !owned.empty()) return owned;
  return {};
}

void GameRunner::Finish() {
  if (options_.dumpMap) MapManager::PrintMap();
  if (options_.dumpUi) engine::UiTreeDump::Write(std::cout);
  engine::Engine::Quit();
}

void GameRunner::TakeFedScreenshot(engine::SdlWindow& window, const std::string& name) {
  if (options_.screenshot.empty()) {
    engine::Log::Warning("Input feed: screenshot " + name +
                         " needs --screenshot FILE (its folder keeps the pictures); none taken");
    return;
  }
  std::filesystem::path folder = std::filesystem::path(options_.screenshot).parent_path();
  if (folder.empty()) folder = ".";
  const std::string png = (folder / (name + ".png")).string(), ui = (folder / (name + ".ui.txt")).string();
  for (const std::string& path : {png, ui}) {
    std::string why;
    if (!ScreenshotTargetUsable(path, why)) {
      engine::Log::Error("Input feed: screenshot " + name + ": cannot write " + path + ": " + why);
      return;
    }
    for (const std::string& each : {path, path + ".tmp"})
      if (const std::string owned = OwnedDataFileAt(each, engine::Paths::DataDir()); !owned.empty()) {
        engine::Log::Error("Input feed: screenshot " + name + " would replace the game's own " + owned);
        return;
      }
  }
  if (!SaveScreenshotTo(window, png) || !SaveGraphicsTo(ui)) {
    engine::Log::Error("Input feed: screenshot " + name + " could not be written to " + folder.string());
    return;
  }
  engine::Log::Info("Input feed: screenshot " + name + " saved as " + png);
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
  // A fed "screenshot NAME" is taken once its frame has been drawn.
  std::vector<std::string> shots;
  engine::Input::SetScreenshotHook([&shots](const std::string& name) { shots.push_back(name); });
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
    for (const std::string& name : shots) TakeFedScreenshot(*raw, name);
    shots.clear();
    if (options_.frames && frames >= *options_.frames) break;
    if (options_.seconds && std::chrono::duration<double>(Clock::now() - start).count() >= *options_.seconds)
      break;
    auto next = now + std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  engine::Input::SetScreenshotHook(nullptr);
  bool screenshotFailed = false;
  if (!options_.screenshot.empty() && !SaveScreenshotTo(*raw, options_.screenshot)) {
    engine::Log::Error("Could not write the screenshot to " + options_.screenshot);
    screenshotFailed = true;
  }
  raw->SetDrawer(nullptr);
  Finish();
  engine::Engine::SetRenderer(nullptr);
  if (gQuitSignal != 0) return 0;  // Run gives the signal's own code
  // Asked for a picture and wrote none: not a success.
  if (screenshotFailed && engine::Engine::exitCode() == 0) return 1;
  return engine::Engine::exitCode();
}

}  // namespace shamble
