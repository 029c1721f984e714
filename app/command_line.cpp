/*
 * Turns the program's arguments into an Options value and then prints help, dumps the map or runs
 * the game. One table describes the options: ParseOptions looks an argument up there and calls the
 * row's `apply`, and Usage prints its help from the same rows. Values are checked as they are
 * read, and combinations of options after the last argument, so their order does not matter.
 * RunGame returns 2 for a command line it refuses.
 */
#include "app/command_line.h"

#include <charconv>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>

#include "app/data_folder_files.h"
#include "app/game_runner.h"
#include "engine/core/shown_text.h"
#include "engine/services/data_folder_lock.h"
#include "engine/services/paths.h"
#include "field/map/map_dump.h"
#include "foundation/field/map_manager.h"

namespace shamble {

namespace {

// Refuses the empty text, which is what rules out "1." and ".5" as decimals, since one side of the
// dot is then empty.
bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string RangeText(std::int64_t min, std::int64_t max) {
  return "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
}

// One option of the table: its name, its value's name in the usage (empty for a switch), its help
// line, and what it does with the value.
struct OptionRow {
  const char* name;
  // Also decides the parsing: with a non-empty name, ParseOptions consumes the next argument as
  // the value.
  const char* valueName;
  const char* help;
  // Returns false with the reason in `error`. ParseOptions puts the option's name in front, so the
  // reason starts with a verb, as in "needs a path".
  std::function<bool(Options&, const std::string& value, std::string& error)> apply;
};

// A path value: any text but the empty one.
auto PathInto(std::string Options::*field) {
  return [field](Options& o, const std::string& v, std::string& error) {
    // The comma operator sets the message first and then returns false.
    if (v.empty()) return error = "needs a path, not an empty text", false;
    o.*field = v;
    return true;
  };
}

// A whole number within [min, max] (the seed feeds a 32-bit generator, the frame count a 32-bit loop).
auto WholeInto(std::optional<std::int64_t> Options::*field, std::int64_t min, std::int64_t max) {
  // Captures by value: the field and the bounds must outlive this call, because the lambda is kept
  // in the table.
  return [=](Options& o, const std::string& v, std::string& error) {
    std::int64_t n = 0;
    if (!ParseWholeNumber(v, min, max, n, error)) return false;
    o.*field = n;
    return true;
  };
}

auto SwitchOn(bool Options::*field) {
  return [field](Options& o, const std::string&, std::string&) { return o.*field = true, true; };
}

// 2147483647, the largest value of a signed 32-bit integer.
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// Every option of the command line, in the order of the usage text. A new option is one entry here
// (and its place in the synopsis at the top of Usage).
const std::vector<OptionRow>& Table() {
  // Built once, at the first call, and never changed afterwards, so the pointers Find returns into
  // it stay valid.
  static const std::vector<OptionRow> table = {
      {"--headless", "", "run without a window on the virtual clock (frames of 1/60 s), as fast as it can",
       SwitchOn(&Options::headless)},
      {"--play", "",
       "press the main screen's play button once start-up reaches it (the run starts through the\n"
       "                     wipe and the intro's countdown)",
       SwitchOn(&Options::play)},
      {"--frames", "N", "stop after N frames", WholeInto(&Options::frames, 0, kMaxInt)},
      {"--seconds", "S", "stop after S seconds of the clock",
       [](Options& o, const std::string& v, std::string& error) {
         double s = 0;
         // Reads into a local, so a refused value leaves `seconds` unset.
         if (!ParseDecimalNumber(v, 0, 1e9, s, error)) return false;
         o.seconds = s;
         return true;
       }},
      {"--seed", "N", "seed the random generators (without it the run draws one and prints 'Seed: N')",
       WholeInto(&Options::seed, 0, kMaxInt)},
      {"--input", "FILE", "play a scripted input feed (timed touches and keys)",
       PathInto(&Options::inputFile)},
      {"--data-dir", "DIR", "keep the save and preferences in DIR", PathInto(&Options::dataDir)},
      {"--print-save", "", "print the decrypted save and exit", SwitchOn(&Options::printSave)},
      {"--dump-map", "",
       "lay the beach out (with --seed), print the tile grid and the spawn points, write the grid to\n"
       "                     mapthingy.json in the data folder, and exit",
       SwitchOn(&Options::dumpMap)},
      {"--layout", "L", "the layout --dump-map lays out: tutorial, easy or block",
       [](Options& o, const std::string& v, std::string& error) {
         if (!MapDump::ParseLayout(v))
           return error = "needs tutorial, easy or block, not '" + engine::ShownText(v) + "'", false;
         // Stored as the text that was checked; RunGame parses it again for the dump.
         o.layout = v;
         return true;
       }},
      {"--screenshot", "FILE", "write the last frame to FILE (PNG) at exit (needs a window)",
       PathInto(&Options::screenshot)},
      {"--show-ui", "NAME", "put the named UI template on the screen at start, over the game",
       [](Options& o, const std::string& v, std::string& error) {
         if (v.empty()) return error = "needs a template name, not an empty text", false;
         o.showUi = v;
         return true;
       }},
      {"--dump-ui", "",
       "at exit print the interface tree: one line per element with its path, active or not,\n"
       "                     interactable or not, screen rectangle and label text",
       SwitchOn(&Options::dumpUi)},
      {"--help", "", "print this text", SwitchOn(&Options::help)},
  };
  return table;
}

const OptionRow* Find(std::string_view name) {
  // An alias handled here alone, so the usage text does not list it. Names must match exactly:
  // "--seed=5" is an unknown option.
  if (name == "-h") name = "--help";
  for (const auto& option : Table())
    if (name == option.name) return &option;
  return nullptr;
}

}  // namespace

bool ParseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max, std::int64_t& out,
                      std::string& why) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars would accept "-5" and would stop quietly at the x of "12x". The digit check refuses
  // the sign, and the end check makes sure the whole text was read. A number too large for 64 bits
  // comes back as an error in `ec`. On any refusal `out` keeps its old value.
  if (!AllDigits(text) || ec != std::errc() || end != text.data() + text.size() || value < min ||
      value > max) {
    why = "needs " + RangeText(min, max) + ", not '" + engine::ShownText(text) + "'";
    return false;
  }
  out = value;
  return true;
}

bool ParseDecimalNumber(std::string_view text, double min, double max, double& out, std::string& why) {
  auto fail = [&] {
    // Writes a bound in plain digits, so 1e9 appears in the message as 1000000000, in the form the
    // user has to type.
    auto bound = [](double v) {
      char buf[32];
      auto [p, e] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
      return e == std::errc() ? std::string(buf, p) : std::string("?");
    };
    why = "needs a number of plain digits (with an optional fraction) from " + bound(min) + " to " +
          bound(max) + ", not '" + engine::ShownText(text) + "'";
    return false;
  };
  const auto dot = text.find('.');
  // Without a dot, `dot` is npos and `whole` is the entire text. "1.5" splits into "1" and "5";
  // "1.2.3" leaves "2.3" after the first dot and is refused for its second one.
  const std::string_view whole = text.substr(0, dot);
  if (!AllDigits(whole)) return fail();
  if (dot != std::string_view::npos && !AllDigits(text.substr(dot + 1))) return fail();
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != text.data() + text.size() || !(value >= min && value <= max)) return fail();
  out = value;
  return true;
}

std::string Usage() {
  std::string usage =
      "usage: shamble [--headless] [--play] [--frames N | --seconds S] [--seed N] [--input FILE]\n"
      "               [--data-dir DIR] [--print-save] [--dump-map [--layout tutorial|easy|block]]\n"
      "               [--screenshot FILE] [--show-ui NAME] [--dump-ui] [--help]\n"
      "\n";
  for (const auto& option : Table()) {
    std::string left =
        std::string("  ") + option.name + (*option.valueName ? std::string(" ") + option.valueName : "");
    // Pads to 21 columns, the indent written into the continuation lines of the longer help texts.
    // The longest entry, "  --screenshot FILE", takes 19; one of 21 or more would run into its
    // help.
    if (left.size() < 21) left.resize(21, ' ');
    usage += left + option.help + "\n";
  }
  return usage;
}

// Applies the options as it goes, so after a failure `o` still holds those accepted earlier. A
// repeated option overwrites its earlier value.
bool ParseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const OptionRow* option = Find(a);
    if (!option) {
      error = "unknown option '" + engine::ShownText(a) + "'";
      return false;
    }
    std::string value;
    if (*option->valueName) {
      if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return false;
      }
      // Takes the next argument whatever it looks like: in "--input --play" the file's name is
      // "--play". Advancing `i` keeps the value from being read as an option.
      value = args[++i];
    }
    std::string why;
    if (!option->apply(o, value, why)) {
      error = std::string(option->name) + " " + why;
      return false;
    }
  }
  // Tests whether they were given, not their values, so "--frames 0 --seconds 0" is refused too.
  if (o.frames && o.seconds) {
    error = "--frames and --seconds cannot be used together";
    return false;
  }
  // The layout is --dump-map's: a game would run with the layout of its own choosing all the same.
  if (!o.layout.empty() && !o.dumpMap) {
    error = "--layout only goes with --dump-map";
    return false;
  }
  // A headless run draws nothing: a screenshot would be a success without a file.
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot needs a window and cannot be used with --headless";
    return false;
  }
  return true;
}

int RunGame(int argc, char** argv) {
  GameRunner::RegisterWithEngine();
  std::vector<std::string> args(argv + 1, argv + argc);
  Options o;
  std::string error;
  if (!ParseOptions(args, o, error)) {
    std::cerr << "shamble: " << error << "\n" << Usage();
    return 2;
  }
  // Reached only when the whole line was accepted: "--help" beside an unknown option ends with the
  // error and 2.
  if (o.help) {
    std::cout << Usage();
    return 0;
  }
  if (o.dumpMap) {
    // Must come before the lock and the DataDir call below, so that both concern the chosen
    // folder.
    if (!o.dataDir.empty()) engine::Paths::SetDataDir(o.dataDir);
    // The dump writes into the data folder: it takes the folder as a game does.
    std::unique_ptr<engine::DataFolderLock> lock;
    // A non-zero result becomes the exit code. `lock` lives to the end of this block, so the
    // folder is still held while MapDump::Run works.
    if (int refused = GameRunner::TakeDataFolder(lock)) return refused;
    const std::string folder = engine::Paths::DataDir();
    // Compares files and not just names: if the dump's name is a link to the save, writing the
    // dump would overwrite the save, so the run stops before that.
    if (const std::string owned = OwnedDataFileAt(folder + "/" + MapManager::kDumpFileName, folder);
        !owned.empty()) {
      std::cerr << "shamble: --dump-map's " << MapManager::kDumpFileName << " would replace the game's own "
                << owned << " in the data folder\n";
      return 2;
    }
    std::optional<unsigned long long> seed;
    // The cast loses nothing, since the table admits seeds from 0 to kMaxInt. Without --seed the
    // optional stays empty.
    if (o.seed) seed = static_cast<unsigned long long>(*o.seed);
    return MapDump::Run(std::cout, seed, MapDump::ParseLayout(o.layout));
  }
  return GameRunner(o).Run();
}

}  // namespace shamble
