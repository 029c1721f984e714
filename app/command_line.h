// The `shamble` command line: parses the options and runs the game headless or in a window.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace shamble {

struct Options {
  bool headless = false;
  bool play = false;
  std::optional<long long> frames;
  std::optional<double> seconds;
  std::optional<unsigned long long> seed;
  std::string inputFile;
  std::string dataDir;
  bool printSave = false;
  bool dumpMap = false;
  std::string screenshot;
  std::string showUi;
  bool help = false;
};

// Returns false with a message in `error` for an unknown or malformed option.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string Usage();
int RunGame(int argc, char** argv);

}  // namespace shamble
