// The phone's local-notification plug-in, simulated: a notification channel and the notifications
// waiting to fire, kept in "notifications.json" in the data folder (so they outlive the game, as the
// phone's would), and every call recorded in the order it came. A notification scheduled again under
// the same platform id replaces the old one. Main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class NotificationPlugin {
 public:
  struct Pending {
    int androidId = 0;
    std::string title;
    std::string message;
    int delaySeconds = 0;
    // Device-clock Unix seconds at which it fires (virtual now + delay).
    std::int64_t fireAtUnixSeconds = 0;
    std::int64_t colour = 0;
    std::string channelId;
  };
  struct Call {
    std::string method;
    // The arguments in order, as text.
    std::vector<std::string> arguments;
  };

  // The plug-in's state as the file holds it; read on first use (a damaged or missing file: empty,
  // logged when damaged).
  static void setNotificationChannel(const std::string& channelId, const std::string& name, int importance,
                                     bool lights, bool vibrate);
  static void cancelAllLocalNotifications();
  static void scheduleLocalNotification(int androidId, const std::string& title, const std::string& message,
                                        int delaySeconds, std::int64_t colour, const std::string& channelId);
  static void cancelLocalNotification(int androidId);

  // What a test reads: the pending notifications in scheduling order, and the calls since the last
  // reset.
  static const std::vector<Pending>& pending();
  static const std::vector<Call>& calls();
  static std::string channelId();
  // "<data folder>/notifications.json".
  static std::string Path();
  // Forgets what is held in memory; the next use reads the file again.
  static void ResetForTests();
};

}  // namespace engine
