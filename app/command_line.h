// The `shamble` command line: parses the options and runs the game headless or in a window.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shamble {

struct Options {
  bool headless = false;
  bool play = false;
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;
  std::optional<std::int64_t> seed;
  std::string inputFile;
  std::string dataDir;
  bool printSave = false;
  bool dumpMap = false;
  // --dump-map's layout: "tutorial", "easy" or "block"; empty for the one the game would choose.
  std::string layout;
  std::string screenshot;
  std::string showUi;
  // Print the interface tree at exit.
  bool dumpUi = false;
  bool help = false;
};

// The one number rule of the command line: plain decimal digits ("42"), with a fraction only where
// a fraction is allowed ("1.5"); no blanks, signs, exponents, hex or separators. Read into 64 bits
// and refused outside [min, max]. False with a reason in `why`.
bool ParseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out,
                      std::string& why);
bool ParseDecimalNumber(std::string_view text, double min, double max, double& out, std::string& why);

// Returns false with a message in `error` for an unknown or malformed option.
bool ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
std::string Usage();
int RunGame(int argc, char** argv);

}  // namespace shamble
