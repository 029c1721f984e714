// The trusted current time: the "date" of a time server's HTTP answer whenever one arrives, advanced
// by real frame time between answers, and the device's clock until the first answer. Features that
// need it wait while no answer has arrived since start or since focus last returned.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/sequence.h"
#include "engine/services/http.h"
#include "foundation/core/singleton.h"
#include "foundation/time/date_time.h"

namespace shamble {

// Where the time comes from: the "time" section of the settings resource.
struct TimeSettings {
  // An http or https address whose answers carry a "date" header (https in the shipped settings).
  std::string serverUrl;
  double connectTimeoutSeconds = 5;
  // A request still unanswered after this long counts as an error answer.
  double totalTimeoutSeconds = 10;

  // Reads "settings" / "time"; nothing (logged as an error) when the section or its address is
  // missing or unusable.
  static std::optional<TimeSettings> Read();
};

class TimeManager : public Singleton<TimeManager> {
 public:
  // Real seconds between periodic refreshes.
  static constexpr float ForceUpdateLength = 300.0f;
  // Real seconds a request counts as in flight (the waiting window).
  static constexpr float TimeOutTime = 2.0f;

  // The trusted current time in universal time (UTC), whatever the device's time zone: saved
  // deadlines are taken from it, and only a display turns it to local time.
  DateTime GetServerTime() const { return serverTime; }
  // An answer has arrived since start or since focus last returned.
  bool HasReceivedServerTime() const { return serverTimeReceived; }
  // True while the waiting window is open (up to 2 s after start, a refresh or a return of focus).
  bool WaitingOnServerTime() const { return gettingTimer > 0.0f; }

  // Each frame, on real time: the periodic refresh, a forced request, the waiting window, and the
  // frame's duration added to the trusted time.
  void Update() override;
  // Focus regained: the time counts as not received until a new answer, which is asked for at once.
  void OnApplicationFocus(bool hasFocus) override;

  const std::optional<TimeSettings>& settings() const { return settings_; }

 protected:
  // Starts from the device's clock (in universal time) with the waiting window open.
  void Init() override;

 private:
  // What a request's answer says, as far as the time needs it. Kept between requests (one per
  // request in flight), so a request every few minutes costs the frame no heap allocation.
  struct Answer {
    bool inUse = false;
    bool arrived = false;
    bool error = false;
    long status = 0;
    bool hasDate = false;
    std::string errorText;
    std::string date;
    engine::Http::RequestId request = 0;
    // Main thread, from the HTTP answer.
    void Take(const engine::HttpResponse& response);
  };

  void ReceivedServerTime(const DateTime& time);
  void StartTimeRequest();
  // One request: waits over frames for the answer in `answer` and applies a good one. A request
  // whose sequence ends early (the manager going) is cancelled.
  engine::Sequence TimeRequest(Answer* answer, engine::HttpOptions options);
  Answer* FreeAnswer();
  void AdvanceServerTime(float realSeconds);

  DateTime serverTime{0, DateTimeKind::Universal};
  bool serverTimeReceived = false;
  bool forceUpdate = true;
  float timeToForceUpdate = ForceUpdateLength;
  float gettingTimer = TimeOutTime;
  // Fraction of a tick carried between frames, so frame times sum without rounding drift.
  double tickCarry_ = 0.0;
  std::optional<TimeSettings> settings_;
  std::vector<std::unique_ptr<Answer>> answers_;
  std::string logLine_;  // the request's log lines are put together here
};

}  // namespace shamble
