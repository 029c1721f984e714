// The persistent data folder (saves, preferences, debug dumps) and whole-file reads and writes.
#pragma once
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

class Paths {
 public:
  // Uses `dir` as the data folder from now on (the --data-dir option); an empty text restores the
  // default.
  static void SetDataDir(std::string dir);
  // The app's own name for its default data folder (a plain folder name), given by the app at
  // start-up; "game" until then.
  static void SetAppFolderName(std::string name);
  // The data folder, created when missing: the SetDataDir folder, else $XDG_DATA_HOME/<app folder>,
  // else ~/.local/share/<app folder>. No trailing slash. A folder that cannot be created is logged as
  // an error.
  static std::string DataDir();
  // The same into `out` (replaced; its storage reused): once `out` has held the path, nothing is
  // allocated while the folder is there (the save written at the end of a frame).
  static void DataDir(std::string& out);
  // The same folder's path, without making it (for a look that must leave no trace).
  static std::string DataDirPath();

  // Reads the whole file into `out`. False (and `out` empty) when it is missing, unreadable, not a
  // regular file (a folder, a FIFO, a device: opened without blocking and refused) or larger than
  // `maxBytes`; `why` then says which, in a few words.
  static bool ReadFile(const std::string& path, std::string& out,
                       std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                       std::string* why = nullptr);
  // Replaces the file's content as one step: removes whatever "<path>.tmp" is there, creates it
  // afresh (exclusively, never through a link), writes and flushes it, and renames it over `path`,
  // so a crash leaves either the old or the new content and a planted link is never written
  // through. False (with an error logged, and no temporary file left) when any step fails; `why`
  // (when given) then names the cause in a few words (WriteErrorText). Allocates nothing unless it
  // fails; a path of PATH_MAX bytes or more fails as too long.
  static bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* why = nullptr);
  // The cause of a failed write as a player reads it: a read-only filesystem, no space left, a part
  // of the path that is not a folder, no permission; else the system's text.
  static std::string WriteErrorText(int error);
  static bool Exists(const std::string& path);
};

}  // namespace engine
