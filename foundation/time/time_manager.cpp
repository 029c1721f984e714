/*
 * Keeps a running server time: it starts from the device clock, advances with real frame time and
 * is replaced by the Date header of a web server's answer. Update starts a request when the
 * periodic timer runs out or when regained focus has asked for one. Each request runs as a
 * coroutine with its own Answer slot, which the HTTP callback fills and the coroutine then reads.
 * A failed request leaves the time running as it was, and the next attempt comes from Update.
 */
#include "foundation/time/time_manager.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "foundation/common/utils.h"

namespace shamble {

// A missing section or a bad address gives nullopt, which turns requests off, while a bad timeout
// only falls back to its default.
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
  // An absent name takes the fallback silently; a value that is zero, negative or not a number
  // takes it with a warning.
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
  serverTime = DateTime::UtcNow();
  gettingTimer = TimeOutTime;
  settings_ = TimeSettings::Read();
}

// Uses unscaled time, so game pause or slow motion does not hold the timers back. One branch runs
// per frame, and gettingTimer counts down only on frames that start no request.
void TimeManager::Update() {
  const float dt = engine::Time::unscaledDeltaTime();
  timeToForceUpdate -= dt;
  if (timeToForceUpdate <= 0.0f) {
    gettingTimer = TimeOutTime;
    // Set to the full length instead of adding it, so one very long frame starts a single request
    // and not several. Clearing forceUpdate below keeps a pending focus request from starting a
    // second one on the next frame.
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

// serverTime keeps its value and goes on advancing; only the flag says that it awaits a new
// answer. The request itself starts in the next Update.
void TimeManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  gettingTimer = TimeOutTime;
  forceUpdate = true;
  serverTimeReceived = false;
}

// Ticks are whole, so the fraction is carried over. Two frames of 16666.7 ticks add 16666 and then
// 16667, with 0.4 left; dropping fractions would make the clock run slow.
void TimeManager::AdvanceServerTime(float realSeconds) {
  tickCarry_ += static_cast<double>(realSeconds) * DateTime::TicksPerSecond;
  const auto whole = static_cast<std::int64_t>(tickCarry_);
  tickCarry_ -= static_cast<double>(whole);
  serverTime = serverTime.AddTicks(whole);
}

void TimeManager::ReceivedServerTime(const DateTime& time) {
  serverTime = time;
  // The leftover fraction belongs to the replaced time.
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
  StartSequence(TimeRequest(FreeAnswer(), options));
}

// Slots are held by pointer, so their addresses stay valid when answers_ grows while other
// requests are waiting. The slot is not reserved here; TimeRequest marks it.
TimeManager::Answer* TimeManager::FreeAnswer() {
  for (auto& a : answers_)
    if (!a->inUse) return a.get();
  answers_.push_back(std::make_unique<Answer>());
  return answers_.back().get();
}

// Copies what TimeRequest reads once it resumes. Without a Date header the text of an earlier
// answer stays in date, so hasDate must be tested first.
void TimeManager::Answer::Take(const engine::HttpResponse& response) {
  arrived = true;
  error = response.error;
  status = response.status;
  errorText.assign(response.errorText);
  const std::string* found = response.FindHeader("date");
  hasDate = found != nullptr;
  if (found) date.assign(*found);
}

// The options are taken by value because the coroutine outlives the StartTimeRequest call that
// owns them.
engine::Sequence TimeManager::TimeRequest(Answer* answer, engine::HttpOptions options) {
  answer->inUse = true;
  // A reused slot still has this set from its last answer, and the wait below would end at once.
  answer->arrived = false;
  // Frees the slot however the sequence ends; a request still unanswered then is cancelled, so its
  // answer never reaches a slot that has been given to another request or has gone with the manager.
  struct Hold {
    Answer* answer;
    ~Hold() {
      if (!answer->arrived) engine::Http::Cancel(answer->request);
      answer->request = 0;
      answer->inUse = false;
    }
  } hold{answer};
  const std::string& url = settings_->serverUrl;
  // logLine_ is shared by overlapping requests, so each message is built and logged with no
  // co_await in between.
  logLine_.assign("Server time requested from ").append(url);
  engine::Log::Info(logLine_);
  answer->request =
      engine::Http::Get(url, options, [answer](const engine::HttpResponse& r) { answer->Take(r); });
  co_await engine::WaitUntil([answer] { return answer->arrived; });

  // A Date header on a failed answer is ignored.
  if (answer->error || answer->status >= 400) {
    logLine_.assign("Server time request failed: ");
    if (answer->errorText.empty())
      logLine_.append("status ").append(std::to_string(answer->status));
    else
      logLine_.append(answer->errorText);
    engine::Log::Warning(logLine_);
    co_return;
  }
  if (!answer->hasDate) {
    engine::Log::Warning("Server time answer carries no date header");
    co_return;
  }
  const std::optional<DateTime> parsed = DateTime::ParseHttpDate(answer->date);
  if (!parsed) {
    logLine_.assign("Server time answer carries an unreadable date: \"")
        .append(answer->date, 0, 64)
        .append("\"");
    engine::Log::Warning(logLine_);
    co_return;
  }
  // When requests overlap, the answer handled last sets the time.
  ReceivedServerTime(*parsed);
  logLine_.assign("Server time received: ").append(answer->date);
  engine::Log::Info(logLine_);
}

}  // namespace shamble
