// The phone's share sheet and file provider, simulated. The provider hands out a content address only
// for a share image ("Image_<width>X<height>.png", a regular file in the data folder, never a link)
// and lets a reader open only the addresses a share granted. The sheet records each intent (in memory
// and as a line of "shares.jsonl" in the data folder), takes the focus away from the game at the next
// frame, as the phone's chooser does, and gives it back after a scripted time of real time.
#pragma once
#include <string>
#include <vector>

namespace engine {

struct ShareIntent {
  static constexpr const char* ACTION_SEND = "android.intent.action.SEND";
  static constexpr const char* EXTRA_STREAM = "android.intent.extra.STREAM";
  static constexpr const char* EXTRA_TEXT = "android.intent.extra.TEXT";
  static constexpr int FLAG_GRANT_READ_URI_PERMISSION = 1;

  std::string action;
  std::string type;
  std::vector<std::pair<std::string, std::string>> extras;
  int flags = 0;

  void putExtra(const std::string& key, const std::string& value) { extras.emplace_back(key, value); }
  // The last value put under `key` ("" when none).
  std::string extra(const std::string& key) const;
};

class FileProvider {
 public:
  // "content://<authority>/<file name>" for a share image in the data folder; "" (logged) for any
  // other path, a missing file, a folder or a link.
  static std::string GetUriForFile(const std::string& authority, const std::string& path);
  // The file a reader may open for `uri`: only while a share has granted it, else "".
  static std::string OpenGranted(const std::string& uri);
};

class ShareSheet {
 public:
  struct Shared {
    ShareIntent intent;
    std::string chooserTitle;
  };
  // Records the share, grants read access to its stream when the intent asks for it, and takes the
  // focus away for awaySeconds() of real time. False (logged) for an intent that is not a send.
  static bool StartChooser(const ShareIntent& intent, const std::string& chooserTitle);
  static void SetAwaySeconds(double seconds);
  static double awaySeconds();
  static const std::vector<Shared>& shared();
  // "<data folder>/shares.jsonl".
  static std::string Path();
  static void ResetForTests();
};

}  // namespace engine
