// Runs the game for the command line: headless on the virtual clock, or in a desktop window.
#pragma once
#include "app/command_line.h"

namespace shamble {

class GameRunner {
 public:
  explicit GameRunner(const Options& o) : options_(o) {}
  // Returns the process exit code.
  int Run();

 private:
  int RunHeadless();
  int RunWindow();
  // Last steps of a run: the map dump when asked, then the quit steps.
  void Finish();
  Options options_;
};

}  // namespace shamble
