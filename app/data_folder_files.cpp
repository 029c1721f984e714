#include "app/data_folder_files.h"

#include <sys/stat.h>

#include <filesystem>

#include "app/game_runner.h"
#include "foundation/save/save_manager.h"

namespace shamble {

namespace {

namespace fs = std::filesystem;

// The path with its links and relative parts resolved as far as it exists (the rest appended).
fs::path Resolved(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
  return ec ? fs::absolute(path).lexically_normal() : p;
}

}  // namespace

const std::vector<std::string>& OwnedDataFileNames() {
  static const std::vector<std::string> names = [] {
    const std::string save = SaveManager::_SaveLocation;
    return std::vector<std::string>{
        save,
        save + ".tmp",
        "preferences.json",
        "preferences.json.tmp",
        GameRunner::kLockFileName,
        "analytics.jsonl",
        "analytics.jsonl.tmp",
        // The simulated phone services' state.
        "notifications.json",
        "notifications.json.tmp",
        "game_services.json",
        "game_services.json.tmp",
        "shares.jsonl",
    };
  }();
  return names;
}

std::string OwnedDataFileAt(const std::string& path, const std::string& dataFolder) {
  const fs::path target = Resolved(path);
  struct stat targetStat {};
  const bool targetExists = ::stat(path.c_str(), &targetStat) == 0;
  for (const std::string& name : OwnedDataFileNames()) {
    const std::string owned = (fs::path(dataFolder) / name).string();
    if (Resolved(owned) == target) return name;
    // Another name for the same file (a hard link, or a link this side of a folder's link).
    struct stat ownedStat {};
    if (targetExists && ::stat(owned.c_str(), &ownedStat) == 0 && ownedStat.st_dev == targetStat.st_dev &&
        ownedStat.st_ino == targetStat.st_ino)
      return name;
  }
  return {};
}

}  // namespace shamble
