/*
 * Keeps its own list of what it has handed to the phone's plug-in, because both the cap and
 * cancelling work from that list. Init reads the authored record first, since the channel's id and
 * name come from it, and then empties the plug-in and the list together. ScheduleNotification
 * finds a definition by name, weighs it against the listed entries that fire close to it, cancels
 * one if it must, and then sends and records the new one. InitializeNotifications swaps the
 * localization keys for texts in place, and scheduling handles both states.
 */
#include "services/notifications/notification_manager.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/services/device_clock.h"
#include "engine/services/notification_plugin.h"
#include "engine/services/preferences.h"
#include "foundation/common/logging.h"
#include "foundation/localization/language_data.h"
#include "foundation/util/record_reader.h"
#include "services/ads/ad_mediation_manager.h"

namespace shamble {

namespace {

constexpr const char* kSource = "NotificationManager";
constexpr int kMostDefinitions = 64;

std::int64_t NowUnixSeconds() {
  return engine::DeviceClock::UtcNowMicros() / 1000000;
}

}  // namespace

// Each channel takes one byte, so {r 1, g 0.5, b 0, a 1} gives 255, 127 (127.5 cut), 0 and 255,
// packed as 0xFFFF7F00. The sum is 64 bits wide because an alpha of 128 or more would not fit a
// signed 32-bit number.
std::int64_t NotificationManager::PackColour(const engine::Color& c) {
  auto byte = [](float v) -> std::int64_t {
    const float scaled = v * 255.0f;
    // NaN and both infinities become 0, and the limits are tested before the cast, as casting a
    // float outside the integer's range is undefined.
    if (!std::isfinite(scaled) || scaled <= 0.0f) return 0;
    return scaled >= 255.0f ? 255 : static_cast<std::int64_t>(scaled);
  };
  return (byte(c.a) << 24) | (byte(c.r) << 16) | (byte(c.g) << 8) | byte(c.b);
}

void NotificationManager::ReadDefinitions() {
  LocalNotifications.clear();
  // Freshly read definitions hold localization keys again, so InitializeNotifications must be able
  // to run once more.
  _Localized = false;
  const auto* j = engine::Resources::Json(kFile);
  const std::string file = std::string(kFile) + ".json";
  if (!j) {
    engine::Log::Error("[NotificationManager] " + file + " cannot be read: no notification is defined");
    return;
  }
  RecordReader r(file, *j);
  r.Read("GCMSenderID", GCMSenderID);
  r.Read("AndroidChannelID", AndroidChannelID);
  r.Read("AndroidChannelName", AndroidChannelName);
  r.Read("NotificationsPerPeriod", NotificationsPerPeriod);
  r.Read("PeriodLength", PeriodLength, 1, std::numeric_limits<int>::max());
  if (const auto* colour = r.Object("AndroidNotificationColor")) {
    RecordReader c(file + ": AndroidNotificationColor", *colour);
    c.Read("r", AndroidNotificationColor.r);
    c.Read("g", AndroidNotificationColor.g);
    c.Read("b", AndroidNotificationColor.b);
    c.Read("a", AndroidNotificationColor.a);
  }
  const auto* list = r.Array("LocalNotifications");
  // Without the list the fields read above stay in force, but each name is then unknown and
  // ScheduleNotification returns 0.
  if (!list) return;
  int index = 0;
  for (const auto& e : *list) {
    // The index moves on for skipped entries too, so the position in a log line is the zero-based
    // position in the file.
    const std::string where = file + ": LocalNotifications[" + std::to_string(index++) + "]";
    RecordReader n(where, e);
    if (!n.isObject()) continue;
    Notification d;
    n.Read("Name", d.Name);
    n.Read("Title", d.Title);
    n.Read("Message", d.Message);
    n.Read("Preference", d.Preference);
    n.Read("IgnorePreference", d.IgnorePreference);
    n.Read("AndroidID", d.AndroidID);
    if (d.Name.empty()) {
      engine::Log::Error(where + " has no Name; left out");
      continue;
    }
    // Tested after the name, so nameless entries do not use up places. The first named entry
    // beyond the 64th is logged and ends the reading.
    if (static_cast<int>(LocalNotifications.size()) >= kMostDefinitions) {
      engine::Log::Error(where + ": more than " + std::to_string(kMostDefinitions) +
                         " definitions; left out");
      break;
    }
    LocalNotifications.push_back(std::move(d));
  }
}

void NotificationManager::Init() {
  Singleton::Init();
  ReadDefinitions();
  _Authorized = engine::Preferences::GetInt(NotificationPreferenceKey, 0) != 0;
  engine::NotificationPlugin::setNotificationChannel(AndroidChannelID, AndroidChannelName, 3, true, true);
  // The list lives in memory only and starts empty, so notifications left by an earlier run could
  // be neither counted nor cancelled by identifier. They are dropped here, and the reminders have
  // to be scheduled anew.
  CancelAllLocalNotifications();
}

void NotificationManager::InitializeNotifications() {
  // A second pass would look up the already translated texts as if they were keys.
  if (_Localized) return;
  _Localized = true;
  for (Notification& n : LocalNotifications) {
    n.Title = LanguageData::GetLocalizedString(n.Title);
    n.Message = LanguageData::GetLocalizedString(n.Message);
  }
}

// The first of several definitions with the same name wins. The pointer leads into
// LocalNotifications and holds only until that vector changes.
const NotificationManager::Notification* NotificationManager::Find(const std::string& name) const {
  for (const Notification& n : LocalNotifications)
    if (n.Name == name) return &n;
  return nullptr;
}

int NotificationManager::ScheduleNotification(const std::string& notificationName, int scheduleInSeconds,
                                              const std::vector<std::string>& descValues) {
  const Notification* definition = Find(notificationName);
  if (!definition) {
    Logging::Log(Logging::Level::Error, kSource,
                 "Could not find local notification with name [" + notificationName + "].");
    return 0;
  }
  // The platform takes no past delay.
  const int seconds = scheduleInSeconds < 0 ? 0 : scheduleInSeconds;
  const std::int64_t fire = NowUnixSeconds() + seconds;
  if (NotificationsPerPeriod > 0) {
    // The window reaches half a period to each side of the new firing time. With a PeriodLength of
    // 86400 it is 43200 seconds, so an entry 43199 seconds away counts and one 43200 away does
    // not.
    const float window = static_cast<float>(PeriodLength) * 0.5f;
    int nearby = 0;
    const ScheduledNotification* replace = nullptr;
    // Entries leave the list only by being cancelled, so one whose time has passed still counts
    // while it lies within the window.
    for (const ScheduledNotification& s : _ScheduledNotifications) {
      if (s.notification.IgnorePreference) continue;
      if (std::fabs(static_cast<float>(s.FireDate - fire)) >= window) continue;
      ++nearby;
      // Only a strictly less important entry can give way, and the least important of them is
      // chosen. With a cap of 2 and nearby preferences 3 and 5, a new 2 replaces the 5, while a
      // new 5 finds nothing to replace and is refused.
      if (s.notification.Preference > definition->Preference &&
          (!replace || s.notification.Preference > replace->notification.Preference))
        replace = &s;
    }
    if (nearby >= NotificationsPerPeriod) {
      if (!replace) return 0;
      // This erases the element that `replace` points to, so the pointer must not be used after
      // the call.
      CancelNotification(replace->local.Identifier);
    }
  }
  // The record gets its own copy, so cancelling later uses the AndroidID it was scheduled with
  // even if the definitions have been read again.
  const Notification kept = *definition;
  LocalNotification local;
  // Identifiers start at 1, which leaves 0 free to mean that nothing was scheduled. The counter
  // moves on only after the plug-in call, so a refused request uses up no number.
  local.Identifier = _CurrentID;
  // Once localized at start-up the texts are only filled in.
  local.Title = _Localized ? kept.Title : LanguageData::GetLocalizedString(kept.Title);
  local.Message = _Localized ? LanguageData::FillPlaceholders(kept.Message, descValues)
                             : LanguageData::GetLocalizedString(kept.Message, descValues);
  local.FireInSeconds = seconds;
  engine::NotificationPlugin::scheduleLocalNotification(kept.AndroidID, local.Title, local.Message, seconds,
                                                        PackColour(AndroidNotificationColor),
                                                        AndroidChannelID);
  _ScheduledNotifications.push_back({kept, local, fire});
  ++_CurrentID;
  Logging::Log(Logging::Level::Verbose, kSource,
               "Scheduling notification [" + kept.Name + "] in [" + std::to_string(seconds) + "s].");
  return local.Identifier;
}

void NotificationManager::CancelNotification(int notificationID) {
  for (auto it = _ScheduledNotifications.begin(); it != _ScheduledNotifications.end(); ++it) {
    if (it->local.Identifier != notificationID) continue;
    // The name is copied because the log line comes after the erase, which destroys the entry. The
    // loop must also end there, as the iterator is no longer valid.
    const std::string name = it->notification.Name;
    engine::NotificationPlugin::cancelLocalNotification(it->notification.AndroidID);
    _ScheduledNotifications.erase(it);
    Logging::Log(Logging::Level::Verbose, kSource, "Clearing notification [" + name + "].");
    return;
  }
}

// Identifiers that callers still hold become stale but harmless: _CurrentID is not reset, so an
// old number does not match a newer entry.
void NotificationManager::CancelAllLocalNotifications() {
  engine::NotificationPlugin::cancelAllLocalNotifications();
  _ScheduledNotifications.clear();
}

void NotificationManager::RegisterForNotifications() {
  AdMediationManager::ManualRegisterForPushNotifications(GCMSenderID);
}

// Only the stored answer changes here. Notifications already pending stay until they are
// cancelled.
void NotificationManager::SetAuthorized(bool authorized) {
  if (authorized == _Authorized) return;
  _Authorized = authorized;
  engine::Preferences::SetInt(NotificationPreferenceKey, authorized ? 1 : 0);
  engine::Preferences::Save();
}

}  // namespace shamble
