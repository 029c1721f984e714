#include "foundation/time/time_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "foundation/common/utils.h"

namespace shamble {

std::optional<TimeSettings> TimeSettings::Read() {
  const auto* settings = engine::Resources::Json("settings");
  const nlohmann::ordered_json* time = nullptr;
  if (settings && settings->is_object()) {
    auto it = settings->find("time");
    if (it != settings->end() && it->is_object()) time = &*it;
  }
  if (!time) {
    engine::Log::Error("No time server configured: the settings have no \"time\" section");
    return std::nullopt;
  }
  TimeSettings out;
  auto url = time->find("serverUrl");
  if (url != time->end() && url->is_string()) out.serverUrl = url->get<std::string>();
  if (out.serverUrl.rfind("https://", 0) != 0 && out.serverUrl.rfind("http://", 0) != 0) {
    engine::Log::Error("The time server setting \"time\" / \"serverUrl\" is not an http or https address");
    return std::nullopt;
  }
  auto seconds = [time](const char* name, double fallback) {
    auto it = time->find(name);
    if (it == time->end()) return fallback;
    if (!it->is_number() || !(it->get<double>() > 0)) {
      engine::Log::Warning(std::string("The time server setting \"time\" / \"") + name +
                           "\" is not a positive number of seconds; using " +
                           Utils::FormatGeneral(fallback, 6) + " s");
      return fallback;
    }
    return it->get<double>();
  };
  out.connectTimeoutSeconds = seconds("connectTimeoutSeconds", out.connectTimeoutSeconds);
  out.totalTimeoutSeconds = seconds("totalTimeoutSeconds", out.totalTimeoutSeconds);
  return out;
}

void TimeManager::Init() {
  Singleton<TimeManager>::Init();
  serverTime = DateTime::Now();
  gettingTimer = TimeOutTime;
  settings_ = TimeSettings::Read();
}

void TimeManager::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  timeToForceUpdate -= dt;
  if (timeToForceUpdate <= 0.0f) {
    gettingTimer = TimeOutTime;
    timeToForceUpdate = ForceUpdateLength;
    StartTimeRequest();
    forceUpdate = false;
  } else if (forceUpdate) {
    StartTimeRequest();
    forceUpdate = false;
  } else if (gettingTimer > 0.0f) {
    gettingTimer = std::max(0.0f, gettingTimer - dt);
  }
  AdvanceServerTime(dt);
}

void TimeManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  gettingTimer = TimeOutTime;
  forceUpdate = true;
  serverTimeReceived = false;
}

void TimeManager::AdvanceServerTime(float realSeconds) {
  tickCarry_ += static_cast<double>(realSeconds) * DateTime::TicksPerSecond;
  const auto whole = static_cast<std::int64_t>(tickCarry_);
  tickCarry_ -= static_cast<double>(whole);
  serverTime = serverTime.AddTicks(whole);
}

void TimeManager::ReceivedServerTime(const DateTime& time) {
  serverTime = time;
  tickCarry_ = 0.0;
  serverTimeReceived = true;
  gettingTimer = 0.0f;
}

void TimeManager::StartTimeRequest() {
  if (!settings_) return;  // logged once when the settings were read
  engine::HttpOptions options;
  options.connectTimeoutSeconds = settings_->connectTimeoutSeconds;
  options.totalTimeoutSeconds = settings_->totalTimeoutSeconds;
  options.verifyTls = true;
  StartSequence(TimeRequest(settings_->serverUrl, options));
}

engine::Sequence TimeManager::TimeRequest(std::string url, engine::HttpOptions options) {
  // The answer lands in this shared slot, so a request outliving its manager touches nothing.
  auto answer = std::make_shared<std::optional<engine::HttpResponse>>();
  engine::Log::Info("Server time requested from " + url);
  engine::Http::Get(url, options, [answer](const engine::HttpResponse& r) { *answer = r; });
  // The frame holds the slot while it waits; the condition only looks at it (g++ 12 mishandles
  // owning captures of temporaries inside a co_await expression).
  const std::optional<engine::HttpResponse>* slot = answer.get();
  co_await engine::WaitUntil([slot] { return slot->has_value(); });

  const engine::HttpResponse& response = **answer;
  if (response.error || response.status >= 400) {
    engine::Log::Warning("Server time request failed: " + (response.errorText.empty()
                                                               ? "status " + std::to_string(response.status)
                                                               : response.errorText));
    co_return;
  }
  const std::optional<std::string> date = response.Header("date");
  if (!date) {
    engine::Log::Warning("Server time answer carries no date header");
    co_return;
  }
  const std::optional<DateTime> parsed = DateTime::ParseHttpDate(*date);
  if (!parsed) {
    engine::Log::Warning("Server time answer carries an unreadable date: \"" + date->substr(0, 64) + "\"");
    co_return;
  }
  ReceivedServerTime(parsed->ToLocalTime());
  engine::Log::Info("Server time received: " + *date);
}

}  // namespace shamble
