// The persistent data folder (saves, preferences, debug dumps) and whole-file reads and writes.
#pragma once
#include <string>
#include <string_view>

namespace engine {

class Paths {
 public:
  // Uses `dir` as the data folder from now on (the --data-dir option); an empty text restores the
  // default.
  static void SetDataDir(std::string dir);
  // The data folder, created when missing: the SetDataDir folder, else $XDG_DATA_HOME/shamble, else
  // ~/.local/share/shamble. No trailing slash. A folder that cannot be created is logged as an error.
  static std::string DataDir();

  // Reads the whole file into `out`. False (and `out` empty) when it is missing or unreadable.
  static bool ReadFile(const std::string& path, std::string& out);
  // Replaces the file's content as one step: writes "<path>.tmp" in the same folder, flushes it to
  // disk and renames it over `path`, so a crash leaves either the old or the new content. False (with
  // an error logged, and no temporary file left) when any step fails.
  static bool WriteFileAtomic(const std::string& path, std::string_view bytes);
  static bool Exists(const std::string& path);
};

}  // namespace engine
