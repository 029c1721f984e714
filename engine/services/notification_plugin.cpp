/*
 * Keeps the notification channel and the pending notifications in memory and mirrors them to a
 * JSON file. The file is read once, on first use, and each change writes it out whole again, so a
 * method that changes the state must call Load first or it would overwrite entries it never saw.
 * Calls are recorded in memory only, including those that change nothing. All of it sits in one
 * state object without a lock.
 */
#include "engine/services/notification_plugin.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/services/device_clock.h"
#include "engine/services/paths.h"

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr std::size_t kMaxFileBytes = 1 << 20;
// Holds for loading and scheduling alike, but differently: a longer file keeps its first 256
// entries, while a new notification pushes out the oldest.
constexpr std::size_t kMaxPending = 256;

struct State {
  bool loaded = false;
  std::string channelId, channelName;
  std::vector<NotificationPlugin::Pending> pending;
  std::vector<NotificationPlugin::Call> calls;
};

State& state() {
  static State s;
  return s;
}

// An engine reset drops only the memory; the file stays, so pending notifications come back on the
// next use.
[[maybe_unused]] const bool kResetHook = [] {
  Engine::resetting().Add([] { NotificationPlugin::ResetForTests(); });
  return true;
}();

// A member of the wrong kind reads as empty (json::value would throw on it).
std::string Text(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// A missing member or one of another kind gives 0; a number written as 5.0 is not an integer here
// and gives 0 too.
std::int64_t Integer(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

void Load() {
  State& s = state();
  if (s.loaded) return;
  // Set before reading, so a missing or unreadable file is not tried, or logged, again until a
  // reset.
  s.loaded = true;
  const std::string path = NotificationPlugin::Path();
  if (!Paths::Exists(path)) return;
  std::string text, why;
  if (!Paths::ReadFile(path, text, kMaxFileBytes, &why)) {
    Log::Error("[NotificationPlugin] " + path + " cannot be read (" + why + "); no notifications pending");
    return;
  }
  Json j;
  bool damaged = JsonText::Parse(text, j) != JsonText::Result::Ok || !j.is_object();
  if (!damaged) {
    s.channelId = Text(j, "channelId");
    s.channelName = Text(j, "channelName");
    // The contains check comes first because [] on a non-const object would insert the missing
    // key. A file without "pending" is not damaged, just empty.
    const Json* list = j.contains("pending") ? &j["pending"] : nullptr;
    if (list && list->is_array()) {
      for (const Json& e : *list) {
        // Without an integer id an entry could not be replaced or cancelled, so it is skipped and
        // the rest still load. Other members of the wrong kind fall back to empty or 0 and do not
        // count as damage.
        if (!e.is_object() || !e.contains("androidId") || !e["androidId"].is_number_integer()) {
          damaged = true;
          continue;
        }
        NotificationPlugin::Pending p;
        p.androidId = e["androidId"].get<int>();
        p.title = Text(e, "title");
        p.message = Text(e, "message");
        p.delaySeconds = static_cast<int>(Integer(e, "delaySeconds"));
        p.fireAtUnixSeconds = Integer(e, "fireAt");
        p.colour = Integer(e, "colour");
        p.channelId = Text(e, "channelId");
        if (s.pending.size() < kMaxPending) s.pending.push_back(std::move(p));
      }
    } else if (list) {
      damaged = true;
    }
  }
  if (damaged) Log::Error("[NotificationPlugin] " + path + " is damaged; what it held in good form is kept");
}

// The keys written here must match those Load reads. A failed write is logged by WriteFileAtomic,
// and the state in memory stands.
void Store() {
  State& s = state();
  Json list = Json::array();
  for (const auto& p : s.pending)
    list.push_back({{"androidId", p.androidId},
                    {"title", p.title},
                    {"message", p.message},
                    {"delaySeconds", p.delaySeconds},
                    {"fireAt", p.fireAtUnixSeconds},
                    {"colour", p.colour},
                    {"channelId", p.channelId}});
  Json j = {{"channelId", s.channelId}, {"channelName", s.channelName}, {"pending", std::move(list)}};
  Paths::WriteFileAtomic(NotificationPlugin::Path(), j.dump(2) + "\n");
}

void Record(std::string method, std::vector<std::string> arguments) {
  state().calls.push_back({std::move(method), std::move(arguments)});
}

// Removes every entry with this id and keeps the order of the rest, on which dropping the oldest
// relies.
void Remove(int androidId) {
  auto& p = state().pending;
  p.erase(std::remove_if(p.begin(), p.end(), [&](const auto& n) { return n.androidId == androidId; }),
          p.end());
}

}  // namespace

std::string NotificationPlugin::Path() {
  return Paths::DataDir() + "/notifications.json";
}

void NotificationPlugin::setNotificationChannel(const std::string& channelId, const std::string& name,
                                                int importance, bool lights, bool vibrate) {
  Load();
  Record("setNotificationChannel", {channelId, name, std::to_string(importance), lights ? "true" : "false",
                                    vibrate ? "true" : "false"});
  State& s = state();
  // Importance, lights and vibration are recorded in the call only: they are not stored, and a
  // change in them alone writes nothing.
  if (s.channelId == channelId && s.channelName == name) return;
  s.channelId = channelId;
  s.channelName = name;
  Store();
}

void NotificationPlugin::cancelAllLocalNotifications() {
  Load();
  Record("cancelAllLocalNotifications", {});
  // With nothing pending the file needs no rewrite, but a missing one is still created with an
  // empty list.
  if (state().pending.empty() && Paths::Exists(Path())) return;
  state().pending.clear();
  Store();
}

void NotificationPlugin::scheduleLocalNotification(int androidId, const std::string& title,
                                                   const std::string& message, int delaySeconds,
                                                   std::int64_t colour, const std::string& channelId) {
  Load();
  Record("scheduleLocalNotification", {std::to_string(androidId), title, message,
                                       std::to_string(delaySeconds), std::to_string(colour), channelId});
  // Goes before the size check, so that rescheduling a known id in a full list drops nothing else:
  // 256 becomes 255, then 256 again. The replacement moves to the end, as the newest.
  Remove(androidId);
  if (state().pending.size() >= kMaxPending) {
    Log::Warning("[NotificationPlugin] " + std::to_string(kMaxPending) +
                 " notifications already pending; the oldest is dropped");
    state().pending.erase(state().pending.begin());
  }
  Pending p;
  p.androidId = androidId;
  p.title = title;
  p.message = message;
  p.delaySeconds = delaySeconds;
  // Whole seconds, the fraction cut off: a clock at 5,900,000 microseconds with a delay of 10
  // gives 5 + 10 = 15.
  p.fireAtUnixSeconds = DeviceClock::UtcNowMicros() / 1000000 + delaySeconds;
  p.colour = colour;
  p.channelId = channelId;
  state().pending.push_back(std::move(p));
  Store();
}

void NotificationPlugin::cancelLocalNotification(int androidId) {
  Load();
  Record("cancelLocalNotification", {std::to_string(androidId)});
  const std::size_t before = state().pending.size();
  Remove(androidId);
  // An unknown id leaves the size as it was, and the file is not written.
  if (state().pending.size() != before) Store();
}

// The reference is to the live list, so later calls that schedule, cancel or reset change what it
// shows.
const std::vector<NotificationPlugin::Pending>& NotificationPlugin::pending() {
  Load();
  return state().pending;
}

// Needs no Load, as calls are never in the file.
const std::vector<NotificationPlugin::Call>& NotificationPlugin::calls() {
  return state().calls;
}

std::string NotificationPlugin::channelId() {
  Load();
  return state().channelId;
}

void NotificationPlugin::ResetForTests() {
  // A fresh State also clears `loaded`, which is what makes the next Load read the file again.
  state() = State{};
}

}  // namespace engine
