// Runs a command inside a virtual X server (xvfb-run) for the window tests, and gives back the
// command's own exit status: xvfb-run's trouble of its own (a failed clean-up of its temporary folder
// exits 5, whatever the command did) does not stand in for the game's answer.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::test_support {

inline bool XvfbInstalled() {
  return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// `command` is one shell command line (its output should be redirected by the caller). `screen` is
// the X screen ("1280x1024x24"); the whole run is killed after `seconds`. The result is the
// command's exit status, or -1 when it never finished (killed, or the X server did not start).
inline int RunInXvfb(const std::string& command, const std::string& screen, int seconds = 120) {
  namespace fs = std::filesystem;
  char pattern[] = "/tmp/shamble-xvfb-XXXXXX";
  if (!::mkdtemp(pattern)) return -1;
  const fs::path dir = pattern;
  const fs::path script = dir / "run.sh", status = dir / "status";
  {
    std::ofstream out(script);
    out << command << "\necho $? > '" << status.string() << "'\n";
  }
  const std::string run = "timeout -s KILL " + std::to_string(seconds) + " xvfb-run -a -s '-screen 0 " +
                          screen + "' sh '" + script.string() + "' >/dev/null 2>&1";
  (void)std::system(run.c_str());
  int result = -1;
  if (std::ifstream in(status); !(in >> result)) result = -1;
  std::error_code ec;
  fs::remove_all(dir, ec);
  return result;
}

}  // namespace engine::test_support
