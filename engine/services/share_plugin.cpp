/*
 * Simulates sharing an image with another app. A caller turns a path into a content address with
 * GetUriForFile, puts it in an intent and passes that to StartChooser, which records the share,
 * grants the address and asks for the focus to be taken. A listener at the start of each frame
 * then runs the absence: it drops the focus, waits in real time, clears the grants and gives the
 * focus back. OpenGranted answers from the same shared state, so an address opens only between the
 * share and the return.
 */
#include "engine/services/share_plugin.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/paths.h"

namespace engine {

namespace {

constexpr const char* kScheme = "content://";

// `returnAt` is a moment of real time since start-up; a negative value means no return is pending.
struct State {
  std::vector<ShareSheet::Shared> shared;
  std::vector<std::string> granted;
  double awaySeconds = 2.0;
  bool loseFocusNextFrame = false;
  double returnAt = -1.0;
  bool hooked = false;
};

State& state() {
  static State s;
  return s;
}

// The initialiser runs while the program loads and registers the reset; the constant itself is
// never read.
[[maybe_unused]] const bool kResetHook = [] {
  Engine::resetting().Add([] { ShareSheet::ResetForTests(); });
  return true;
}();

// regex_match must cover the whole name: "Image_1080X1920.png" passes, while a lower-case x, a
// sixth digit or a slash does not. Callers rely on this to keep names from reaching into another
// folder.
bool IsShareImageName(const std::string& name) {
  static const std::regex kName("Image_[0-9]{1,5}X[0-9]{1,5}\\.png");
  return std::regex_match(name, kName);
}

// The file name when `path` names a share image right in the data folder.
std::string ShareImageName(const std::string& path) {
  const std::string dir = Paths::DataDirPath() + "/";
  // The path must start with the folder and have something after it. The comparison is plain text,
  // so another spelling of the same folder is refused.
  if (path.size() <= dir.size() || path.compare(0, dir.size(), dir) != 0) return "";
  std::string name = path.substr(dir.size());
  return IsShareImageName(name) ? name : "";
}

// lstat describes a link itself instead of its target, so a link to a regular file fails here.
bool IsRegularFileNotLink(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

void AppendLine(const std::string& path, const std::string& line) {
  // O_NOFOLLOW makes the open fail on a link, and O_NONBLOCK keeps a FIFO without a reader from
  // hanging the game. What does open is still checked through the descriptor, so the check and the
  // write concern the same file.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (fd >= 0) ::close(fd);
    Log::Warning("[ShareSheet] " + path + " is not a regular file; the share is not written down");
    return;
  }
  const std::string text = line + "\n";
  if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    Log::Warning("[ShareSheet] " + path + " could not be written");
  ::close(fd);
}

void FrameBegin() {
  State& s = state();
  if (s.loseFocusNextFrame) {
    s.loseFocusNextFrame = false;
    // The wait starts when the focus goes, not at the share. With 2 seconds away and a loss at
    // 5.0, the first frame at or after 7.0 brings the focus back.
    s.returnAt = Time::realtimeSinceStartup() + s.awaySeconds;
    Engine::SetFocus(false);
    return;
  }
  if (s.returnAt >= 0.0 && Time::realtimeSinceStartup() >= s.returnAt) {
    s.returnAt = -1.0;
    // The chooser is gone: its grants end with it.
    s.granted.clear();
    Engine::SetFocus(true);
  }
}

// Adds the listener once, at the first share; a second one would run FrameBegin twice a frame.
void Hook() {
  State& s = state();
  if (s.hooked) return;
  s.hooked = true;
  Engine::frameBegin().Add([] { FrameBegin(); });
}

}  // namespace

std::string ShareIntent::extra(const std::string& key) const {
  // Searched from the back, so the latest value of a repeated key wins.
  for (auto it = extras.rbegin(); it != extras.rend(); ++it)
    if (it->first == key) return it->second;
  return "";
}

std::string FileProvider::GetUriForFile(const std::string& authority, const std::string& path) {
  const std::string name = ShareImageName(path);
  if (name.empty()) {
    Log::Error("[FileProvider] " + path + " is not a share image of the data folder; refused");
    return "";
  }
  if (!IsRegularFileNotLink(path)) {
    Log::Error("[FileProvider] " + path + " is missing or not a regular file; refused");
    return "";
  }
  return kScheme + authority + "/" + name;
}

std::string FileProvider::OpenGranted(const std::string& uri) {
  const State& s = state();
  // The address must equal a granted one character for character. The name and file are checked
  // again below, since the file may have changed after the grant.
  if (std::find(s.granted.begin(), s.granted.end(), uri) == s.granted.end()) return "";
  const std::size_t slash = uri.rfind('/');
  if (slash == std::string::npos) return "";
  const std::string path = Paths::DataDirPath() + "/" + uri.substr(slash + 1);
  return IsShareImageName(uri.substr(slash + 1)) && IsRegularFileNotLink(path) ? path : "";
}

bool ShareSheet::StartChooser(const ShareIntent& intent, const std::string& chooserTitle) {
  if (intent.action != ShareIntent::ACTION_SEND) {
    Log::Error("[ShareSheet] only sends can be shared; \"" + intent.action + "\" refused");
    return false;
  }
  Hook();
  State& s = state();
  s.shared.push_back({intent, chooserTitle});
  const std::string stream = intent.extra(ShareIntent::EXTRA_STREAM);
  // The new grant replaces the earlier one, so at most one address is open at a time.
  if ((intent.flags & ShareIntent::FLAG_GRANT_READ_URI_PERMISSION) && !stream.empty()) s.granted = {stream};
  nlohmann::json extras = nlohmann::json::object();
  // A repeated key keeps its last value, as in ShareIntent::extra.
  for (const auto& [k, v] : intent.extras) extras[k] = v;
  nlohmann::json line = {{"action", intent.action},
                         {"type", intent.type},
                         {"extras", extras},
                         {"flags", intent.flags},
                         {"chooser", chooserTitle}};
  AppendLine(Path(), line.dump());
  Log::Info("[ShareSheet] \"" + chooserTitle + "\": " + intent.type + " " + stream);
  s.loseFocusNextFrame = true;
  return true;
}

void ShareSheet::SetAwaySeconds(double seconds) {
  // Negative times become 0, which gives the focus back at the frame after the loss.
  state().awaySeconds = std::max(0.0, seconds);
}

double ShareSheet::awaySeconds() {
  return state().awaySeconds;
}

const std::vector<ShareSheet::Shared>& ShareSheet::shared() {
  return state().shared;
}

std::string ShareSheet::Path() {
  return Paths::DataDir() + "/shares.jsonl";
}

void ShareSheet::ResetForTests() {
  // An engine reset drops its frame listeners too: the next share hooks again.
  state() = State{};
}

}  // namespace engine
