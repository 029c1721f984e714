// Runs the game for the command line: headless on the virtual clock, or in a desktop window.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "engine/services/data_folder_lock.h"

namespace engine {
class SdlWindow;
}

namespace shamble {

class GameRunner {
 public:
  // The game's names for its folder under the user's data folder and for the lock file in it.
  static constexpr const char* kDataFolderName = "shamble";
  static constexpr const char* kLockFileName = "shamble.lock";

  // Gives the engine the game's own names: its tags, layers and collision pairs, and its data
  // folder's name. Once at start-up, before anything reads them (safe to repeat).
  static void RegisterWithEngine();

  // The largest input feed read (a feed is a few lines per second of play).
  static constexpr std::size_t kMaxInputFeedBytes = 4 * 1024 * 1024;

  // The exit code of a run whose last save could not be written (the old save stays intact).
  static constexpr int kExitSaveFailed = 4;

  explicit GameRunner(const Options& o) : options_(o) {}
  // Returns the process exit code: 0, 2 for refused arguments or input, 3 when another game holds
  // the data folder (nothing in it is touched then), 4 when the last save could not be written,
  // 128 + the signal after SIGTERM, SIGINT or SIGHUP (the game quits as when its window closes), or
  // the game's own exit code.
  int Run();
  // Takes the data folder for this process, as every game does before it reads or writes there:
  // 0 with `lock` held (or with a warning when locks cannot work there), 2 when the folder is not
  // a folder, 3 when another game holds it (said on standard error).
  static int TakeDataFolder(std::unique_ptr<engine::DataFolderLock>& lock);

 private:
  int Play();
  // The owned file of the data folder the screenshot would replace, or empty.
  std::string OwnedScreenshotTarget(const std::string& folder) const;
  int RunHeadless();
  int RunWindow();
  // A fed "screenshot NAME": NAME.png and NAME.ui.txt (what the interface draws) beside --screenshot.
  void TakeFedScreenshot(engine::SdlWindow& window, const std::string& name);
  // Last steps of a run: the map dump when asked, then the quit steps.
  void Finish();
  // A display the window could open on.
  static bool WindowPossible();
  Options options_;
  // Held from before the first read of the data folder until the game has quit.
  std::unique_ptr<engine::DataFolderLock> folderLock_;
};

}  // namespace shamble
