// The game's local notifications over the phone's notification plug-in: the channel, the designers'
// definitions by name (assets/notifications.json), scheduling and cancelling, and a cap on how many
// notifications that are not exempt may fire close together (a more important one replaces a less
// important one). The player's answer to the permission question is kept in the preferences store.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "foundation/core/singleton.h"

namespace shamble {

class NotificationManager : public Singleton<NotificationManager> {
 public:
  struct Notification {
    std::string Name;
    // Localization keys ("[1]", "[2]", ... in the message take the values given when scheduling).
    std::string Title;
    std::string Message;
    // The lower, the more important.
    int Preference = 0;
    // Exempt from the cap: never counted, never replaced.
    bool IgnorePreference = false;
    int AndroidID = 0;
  };
  struct LocalNotification {
    int Identifier = 0;
    std::string Title;
    std::string Message;
    int Badge = 1;
    int FireInSeconds = 0;
  };
  struct ScheduledNotification {
    Notification notification;
    LocalNotification local;
    // Device-clock Unix seconds at which it fires.
    std::int64_t FireDate = 0;
  };

  static constexpr const char* NotificationPreferenceKey = "NotificationManager.Authorized";
  static constexpr const char* kFile = "notifications";

  std::string GCMSenderID;
  std::string AndroidChannelID;
  std::string AndroidChannelName;
  engine::Color AndroidNotificationColor{1, 1, 1, 1};
  // Cap per period (0 or less: no cap) and the period in seconds.
  int NotificationsPerPeriod = 0;
  int PeriodLength = 86400;
  std::vector<Notification> LocalNotifications;

  // Start-up (after the definitions are read): the definitions' texts localized.
  void InitializeNotifications();
  // Schedules the named notification `scheduleInSeconds` from now; its identifier, or 0 when nothing
  // was scheduled (unknown name, or the cap full of more important ones).
  int ScheduleNotification(const std::string& notificationName, int scheduleInSeconds,
                           const std::vector<std::string>& descValues = {});
  // Cancels a scheduled one; an identifier not scheduled (0, cancelled) changes nothing.
  void CancelNotification(int notificationID);
  void CancelAllLocalNotifications();
  // Registers for remote push with the ad network under GCMSenderID.
  void RegisterForNotifications();
  bool Authorized() const { return _Authorized; }
  // Stored (and the preferences written) only when it changes.
  void SetAuthorized(bool authorized);

  const std::vector<ScheduledNotification>& scheduled() const { return _ScheduledNotifications; }
  // a, r, g, b each × 255, truncated, packed as 0xAARRGGBB.
  static std::int64_t PackColour(const engine::Color& c);
  // Reads the manager's fields and definitions from the authored record (a bad record: logged,
  // nothing defined).
  void ReadDefinitions();

 protected:
  void Init() override;

 private:
  const Notification* Find(const std::string& name) const;
  std::vector<ScheduledNotification> _ScheduledNotifications;
  int _CurrentID = 1;
  bool _Authorized = false;
  bool _Localized = false;
};

}  // namespace shamble
