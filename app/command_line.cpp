#include "app/command_line.h"

#include <charconv>
#include <cstdlib>
#include <iostream>

#include "app/game_runner.h"

namespace shamble {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  if (text.empty()) return false;
  if constexpr (std::is_floating_point_v<T>) {
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !(v >= 0) || v > 1e9) return false;
    out = static_cast<T>(v);
    return true;
  } else {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
  }
}
}  // namespace

std::string Usage() {
  return "usage: shamble [--headless] [--play] [--frames N | --seconds S] [--seed N] [--input FILE]\n"
         "               [--data-dir DIR] [--print-save] [--dump-map] [--screenshot FILE]\n"
         "               [--show-ui NAME] [--help]\n"
         "\n"
         "  --headless         run without a window on the virtual clock (frames of 1/60 s), as fast as it can\n"
         "  --play             start a run at once (skips the menus)\n"
         "  --frames N         stop after N frames\n"
         "  --seconds S        stop after S seconds of the clock\n"
         "  --seed N           seed the shared random generator\n"
         "  --input FILE       play a scripted input feed (timed touches and keys)\n"
         "  --data-dir DIR     keep the save and preferences in DIR\n"
         "  --print-save       print the decrypted save and exit\n"
         "  --dump-map         write the tile grid to mapthingy.json in the data folder at exit\n"
         "  --screenshot FILE  write the last frame to FILE (PNG) at exit\n"
         "  --show-ui NAME     put the named UI template on the screen at start, over the game\n"
         "  --help             print this text\n";
}

bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--play") {
      o.play = true;
    } else if (a == "--print-save") {
      o.printSave = true;
    } else if (a == "--dump-map") {
      o.dumpMap = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--frames") {
      long long n = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, n) || n < 0) return error = "--frames needs a whole number, not '" + v + "'", false;
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, s)) return error = "--seconds needs a number of seconds, not '" + v + "'", false;
      o.seconds = s;
    } else if (a == "--seed") {
      unsigned long long s = 0;
      if (!value(v)) return false;
      if (!ParseNumber(v, s)) return error = "--seed needs a whole number, not '" + v + "'", false;
      o.seed = s;
    } else if (a == "--input") {
      if (!value(o.inputFile)) return false;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--show-ui") {
      if (!value(o.showUi)) return false;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (o.frames && o.seconds) {
    error = "--frames and --seconds cannot be used together";
    return false;
  }
  return true;
}

int RunGame(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) {
    std::cerr << "shamble: " << error << "\n" << Usage();
    return 2;
  }
  if (o.help) {
    std::cout << Usage();
    return 0;
  }
  return GameRunner(o).Run();
}

}  // namespace shamble
