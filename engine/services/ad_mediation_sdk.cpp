/*
 * Plays the ad network from a script: a call is recorded, the script in force decides its outcome,
 * and the answer is queued rather than sent. A handler on the engine's frame start then sends the
 * answers whose frame and time have come, through the callbacks set at that moment. Session,
 * consent, playing flag and queue live in one shared State, which every method reaches through
 * S(). A session must have started before a show can succeed, and a zone must be listed in the
 * network's own asset.
 */
#include "engine/services/ad_mediation_sdk.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/services/paths.h"

namespace engine {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using AssetJson = nlohmann::ordered_json;

constexpr const char* kConfigurationAsset = "ad_network";
// Upper limit for durations read from the scripts file; a script given to SetScript does not pass
// through this limit.
constexpr double kMaxSeconds = 3600.0;

// An answer waiting to be sent. Both the frame and the time must be reached, unless the queue is
// flushed.
struct Answer {
  std::int64_t dueFrame;
  double dueTime;
  std::function<void()> send;
};

// All that the simulator remembers. The callbacks, the recorded calls, the test script and the
// folder override survive an engine reset; the other fields go back to their defaults.
struct State {
  AdMediationCallbacks callbacks;
  std::vector<std::string> calls;
  std::deque<Answer> answers;
  std::optional<AdScript> testScript;
  std::string dirOverride;
  bool frameHooked = false;
  bool sessionRequested = false;
  bool sessionStarted = false;
  bool playing = false;
  std::size_t showsPlayed = 0;
  AdGDPRState consent = AdGDPRState::UNDEFINED;
};

State& S() {
  static State state;
  return state;
}

void Record(std::string call) {
  S().calls.push_back(std::move(call));
}

std::string Id(const std::optional<std::string>& zoneId) {
  return zoneId ? *zoneId : std::string("<none>");
}

// A fresh engine (tests) is a restarted phone: no session, nothing playing or pending, no consent.
[[maybe_unused]] const bool kResetHook = [] {
  Engine::resetting().Add([] {
    State& s = S();
    s.answers.clear();
    // Cleared so that the next Schedule adds the frame handler again.
    s.frameHooked = false;
    s.sessionRequested = s.sessionStarted = s.playing = false;
    s.showsPlayed = 0;
    s.consent = AdGDPRState::UNDEFINED;
  });
  return true;
}();

void RunDue(bool all) {
  State& s = S();
  if (s.answers.empty()) return;
  const std::int64_t frame = Time::frameCount();
  const double now = Time::realtimeSinceStartup();
  // In the order they were scheduled; answers scheduled while these run wait for a later frame.
  std::vector<Answer> due;
  // Due answers are moved out of the queue before any is sent, because a callback may call the SDK
  // and append to the same deque, which would invalidate the iterator.
  for (auto it = s.answers.begin(); it != s.answers.end();) {
    if (all || (it->dueFrame <= frame && it->dueTime <= now + kClockTolerance)) {
      due.push_back(std::move(*it));
      it = s.answers.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& a : due)
    if (a.send) a.send();
}

// Sent on a frame after this one, once `seconds` of real time have passed.
void Schedule(double seconds, std::function<void()> send) {
  State& s = S();
  if (!s.frameHooked) {
    Engine::frameBegin().Add([] { RunDue(false); });
    s.frameHooked = true;
  }
  // Even a delay of 0 waits for the next frame, so no callback runs inside the call that caused
  // it. One second asked for at frame 10 and time 5.0 is due from frame 11 and time 6.0.
  s.answers.push_back(
      {Time::frameCount() + 1, Time::realtimeSinceStartup() + std::max(0.0, seconds), std::move(send)});
}

// --- scripts ------------------------------------------------------------------------------------

template <class J>
double Seconds(const J& j, const char* key, double fallback) {
  // A missing, non-numeric or non-finite value gives the fallback, while a finite one is only
  // clamped: -5 becomes 0 and 9999 becomes 3600.
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return fallback;
  const double v = it->template get<double>();
  return std::isfinite(v) ? std::clamp(v, 0.0, kMaxSeconds) : fallback;
}

template <class J>
std::string Text(const J& j, const char* key, const std::string& fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->template get<std::string>() : fallback;
}

AdScript FromJson(const Json& j) {
  // Starts from the default script and replaces only what the file states in a usable form, so a
  // misspelt session name or a value of the wrong type leaves that default in place.
  AdScript s;
  const std::string session = Text(j, "session", s.session);
  if (session == "start" || session == "loginError" || session == "silence") s.session = session;
  s.sessionDelaySeconds = Seconds(j, "sessionDelaySeconds", s.sessionDelaySeconds);
  const std::string error = Text(j, "loginError", "");
  if (error == "InvalidAppId") s.loginError = AdSessionError::InvalidAppId;
  if (error == "ServerError") s.loginError = AdSessionError::ServerError;
  if (auto it = j.find("gdprRequest"); it != j.end() && it->is_boolean()) s.gdprRequest = it->get<bool>();
  if (auto it = j.find("configuration"); it != j.end() && it->is_object()) {
    AdConfiguration c;
    for (const auto& [k, v] : it->items())
      if (v.is_string()) c[k] = v.get<std::string>();
    s.configuration = std::move(c);
  }
  if (auto it = j.find("reachability"); it != j.end() && it->is_string())
    s.reachability = Network::Parse(it->get_ref<const std::string&>().c_str());
  // Entries that name no outcome are dropped and the later ones move up: "skipped", "typo",
  // "failure" makes failure the outcome of the second show.
  if (auto it = j.find("shows"); it != j.end() && it->is_array())
    for (const auto& v : *it)
      if (v.is_string())
        if (auto o = ParseAdShowOutcome(v.get<std::string>())) s.shows.push_back(*o);
  if (auto o = ParseAdShowOutcome(Text(j, "show", ""))) s.show = *o;
  s.videoSeconds = Seconds(j, "videoSeconds", s.videoSeconds);
  return s;
}

// One error per problem, not one per read (the file is read at every question about it).
std::string& LastComplaint() {
  static std::string last;
  return last;
}

void Complain(const std::string& text) {
  // Only the latest text is compared, so two problems that alternate are logged each time.
  if (text == LastComplaint()) return;
  LastComplaint() = text;
  Log::Error(text);
}

AdScript FileScript() {
  const std::string path = AdMediationSdk::NetworkDir() + "/" + AdMediationSdk::kScriptsFile;
  // Having no scripts file is a normal case: the default script plays and nothing is logged.
  if (!Paths::Exists(path)) return AdScript{};
  std::string text, why;
  if (!Paths::ReadFile(path, text, 64 * 1024, &why)) {
    Complain("[AdNetworkSimulator] The scripts file " + path + " cannot be read (" + why +
             "); the default script plays");
    return AdScript{};
  }
  Json j;
  const JsonText::Result parsed = JsonText::Parse(text, j);
  if (parsed != JsonText::Result::Ok || !j.is_object()) {
    const char* what = parsed == JsonText::Result::TooDeep   ? "is nested too deep"
                       : parsed == JsonText::Result::Invalid ? "is not JSON"
                                                             : "is not a JSON object";
    Complain("[AdNetworkSimulator] The scripts file " + path + " " + what + "; the default script plays");
    return AdScript{};
  }
  // A good read forgets the last complaint, so the same problem is logged again if it comes back.
  LastComplaint().clear();
  return FromJson(j);
}

// --- the network's own zones ---------------------------------------------------------------------

const AssetJson* ZoneRecord(const std::optional<std::string>& zoneId) {
  // Finds the first record with this id, skipping entries that are not objects or have no text id.
  // The pointer leads into the document that Resources holds, so callers copy what they need
  // instead of keeping it.
  if (!zoneId || zoneId->empty()) return nullptr;
  const AssetJson* j = Resources::Json(kConfigurationAsset);
  if (!j || !j->is_object()) return nullptr;
  auto zones = j->find("zones");
  if (zones == j->end() || !zones->is_array()) return nullptr;
  for (const auto& z : *zones) {
    if (!z.is_object()) continue;
    auto id = z.find("id");
    if (id != z.end() && id->is_string() && id->template get_ref<const std::string&>() == *zoneId) return &z;
  }
  return nullptr;
}

bool KnownZone(const std::optional<std::string>& zoneId) {
  return ZoneRecord(zoneId) != nullptr;
}

void SendFailure() {
  Schedule(0, [] {
    // Cleared before the callback runs, so a callback that starts another show is not refused as
    // already playing. SendClose keeps the same order.
    S().playing = false;
    if (auto cb = S().callbacks.AdFailedToDisplay) cb();
  });
}

void SendClose(double seconds) {
  Schedule(seconds, [] {
    S().playing = false;
    if (auto cb = S().callbacks.AdWillClose) cb();
  });
}

void Show(const char* call, const std::optional<std::string>& zoneId, bool rewarded) {
  State& s = S();
  // Recorded before any check, so refused shows appear in Calls() too.
  Record(std::string(call) + "(" + Id(zoneId) + ")");
  const AdScript script = AdMediationSdk::CurrentScript();
  if (s.playing) {
    Log::Warning("[AdNetworkSimulator] A video is already playing; this show fails");
    return SendFailure();
  }
  // Shows refused here or above do not advance showsPlayed, so they use up no scripted outcome.
  if (!s.sessionStarted || script.reachability == NetworkReachability::NotReachable || !KnownZone(zoneId))
    return SendFailure();
  // With shows = {Skipped, Failure} and show = Completed, the first show is skipped, the second
  // fails and every later one completes.
  const AdShowOutcome outcome =
      s.showsPlayed < script.shows.size() ? script.shows[s.showsPlayed] : script.show;
  ++s.showsPlayed;
  switch (outcome) {
    case AdShowOutcome::Completed: {
      s.playing = true;
      // The record is read when the show starts, not when the reward is sent.
      RewardedAdInfo info = AdMediationSdk::getInstance()->GetRewardedInfo(zoneId);
      // Must be scheduled ahead of the close: RunDue keeps the queue's order, so the reward
      // arrives before AdWillClose. The video still counts as playing during the reward callback,
      // so a show started from there fails. For ShowAd this answer does nothing.
      Schedule(script.videoSeconds, [info, rewarded] {
        if (!rewarded) return;
        if (auto cb = S().callbacks.RewardedAdCompleted) cb(info);
      });
      SendClose(script.videoSeconds);
      break;
    }
    case AdShowOutcome::Skipped:
      s.playing = true;
      // The default video of 3 seconds closes after 1.5.
      SendClose(script.videoSeconds / 2);
      break;
    case AdShowOutcome::Failure:
      SendFailure();
      break;
    case AdShowOutcome::FailureThenClose:
      SendFailure();
      // The nesting puts the close one frame after the failure: for a show at frame 10, the
      // failure and the outer step run at frame 11, and the step queues the close for frame 12.
      Schedule(0, [] {
        Schedule(0, [] {
          if (auto cb = S().callbacks.AdWillClose) cb();
        });
      });
      break;
    case AdShowOutcome::Silence:
      // No answer is queued, so no close arrives to end this video.
      s.playing = true;
      break;
  }
}

}  // namespace

const char* AdSessionErrorName(AdSessionError error) {
  switch (error) {
    case AdSessionError::NoInternet:
      return "NoInternet";
    case AdSessionError::InvalidAppId:
      return "InvalidAppId";
    case AdSessionError::ServerError:
      return "ServerError";
  }
  return "Unknown";
}

// Matches the exact lower-camel-case names. The empty result lets FromJson skip a list entry or
// keep the default outcome.
std::optional<AdShowOutcome> ParseAdShowOutcome(const std::string& text) {
  if (text == "completed") return AdShowOutcome::Completed;
  if (text == "skipped") return AdShowOutcome::Skipped;
  if (text == "failure") return AdShowOutcome::Failure;
  if (text == "failureThenClose") return AdShowOutcome::FailureThenClose;
  if (text == "silence") return AdShowOutcome::Silence;
  return std::nullopt;
}

AdMediationSdk* AdMediationSdk::getInstance() {
  // The object has no data of its own, which is why the const and static methods can share and
  // change the same State.
  static AdMediationSdk sdk;
  return &sdk;
}

void AdMediationSdk::SetCallbacks(const AdMediationCallbacks& callbacks) {
  S().callbacks = callbacks;
}

void AdMediationSdk::StartSession() {
  State& s = S();
  Record("StartSession");
  // A repeated request is recorded but otherwise ignored while one is pending or after the session
  // has started.
  if (s.sessionRequested || s.sessionStarted) return;
  s.sessionRequested = true;
  const AdScript script = CurrentScript();
  // sessionRequested stays set, so further requests are ignored too until the engine resets.
  if (script.session == "silence") return;
  // A scripted login error takes precedence over an unreachable network and keeps its own error
  // code; the unreachable case reports NoInternet.
  if (script.session == "loginError" || script.reachability == NetworkReachability::NotReachable) {
    const AdSessionError error =
        script.session == "loginError" ? script.loginError : AdSessionError::NoInternet;
    Schedule(script.sessionDelaySeconds, [error] {
      // Lets the game ask for a session again after an error, even from within the callback.
      S().sessionRequested = false;
      if (auto cb = S().callbacks.SessionLoginError) cb(error);
    });
    return;
  }
  // The script is captured by value, so an edit to the file during the delay does not affect this
  // session. The flag is set before the first callback, which can therefore show an ad at once;
  // configuration and consent request follow in that order.
  Schedule(script.sessionDelaySeconds, [script] {
    State& st = S();
    st.sessionStarted = true;
    if (auto cb = st.callbacks.SessionStartReceived) cb();
    if (script.configuration)
      if (auto cb = st.callbacks.GameConfigurationReceived) cb(*script.configuration);
    if (script.gdprRequest)
      if (auto cb = st.callbacks.GDPRConsentRequested) cb();
  });
}

bool AdMediationSdk::SessionStarted() const {
  return S().sessionStarted;
}

void AdMediationSdk::ShowRewardedAd(const std::optional<std::string>& zoneId) {
  Show("ShowRewardedAd", zoneId, true);
}

void AdMediationSdk::ShowAd(const std::optional<std::string>& zoneId) {
  Show("ShowAd", zoneId, false);
}

void AdMediationSdk::PreloadAd(const std::optional<std::string>& zoneId) {
  Record("PreloadAd(" + Id(zoneId) + ")");
  const bool available = IsAdAvailable(zoneId);
  const std::string id = zoneId.value_or("");
  // "No fill" means that the zone is known but the session has not started or the network is
  // unreachable. The answer is settled now, even if that changes before it is sent.
  const std::string error = available ? "" : KnownZone(zoneId) ? "No fill" : "Unknown zone";
  Schedule(0, [available, id, error] {
    if (auto cb = S().callbacks.AdAvailabilityResponse) cb(available, id, error);
  });
}

RewardedAdInfo AdMediationSdk::GetRewardedInfo(const std::optional<std::string>& zoneId) const {
  RewardedAdInfo info;
  const AssetJson* z = ZoneRecord(zoneId);
  if (!z) return info;
  info.prerollMessage = Text(*z, "prerollMessage", "");
  info.rewardMessage = Text(*z, "rewardMessage", "");
  info.rewardItem = Text(*z, "rewardItem", "");
  info.rewardItemId = Text(*z, "rewardItemId", "");
  // Only whole numbers count, limited to 0 through 1,000,000: -5 gives 0, and 2.5 is ignored,
  // which leaves the default 0.
  if (auto it = z->find("rewardAmount"); it != z->end() && it->is_number_integer())
    info.rewardAmount = static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), 0, 1'000'000));
  return info;
}

bool AdMediationSdk::IsAdAvailable(const std::optional<std::string>& zoneId) const {
  // The script is consulted only once a session has started. A video already playing does not make
  // the zone unavailable.
  return S().sessionStarted && ScriptedReachability() != NetworkReachability::NotReachable &&
         KnownZone(zoneId);
}

void AdMediationSdk::RegisterForPushNotifications(const std::string& senderId) {
  Record("RegisterForPushNotifications(" + senderId + ")");
}

void AdMediationSdk::SendCustomEvent(int number, int value) {
  Record("SendCustomEvent(" + std::to_string(number) + ", " + std::to_string(value) + ")");
}

AdGDPRState AdMediationSdk::GetGDPRState() const {
  return S().consent;
}

void AdMediationSdk::SetGDPRState(AdGDPRState state) {
  // The state is recorded by number: CONSENT_GIVEN appears as "SetGDPRState(3)".
  Record("SetGDPRState(" + std::to_string(static_cast<int>(state)) + ")");
  S().consent = state;
}

void AdMediationSdk::SetScript(const AdScript& script) {
  S().testScript = script;
}

void AdMediationSdk::ClearScript() {
  S().testScript.reset();
}

AdScript AdMediationSdk::CurrentScript() {
  // Without a test script each call reads the file again, so an edit takes effect without a
  // restart.
  return S().testScript ? *S().testScript : FileScript();
}

NetworkReachability AdMediationSdk::ScriptedReachability() {
  return CurrentScript().reachability;
}

std::string AdMediationSdk::NetworkDir() {
  std::string dir = S().dirOverride;
  // An empty override or environment variable counts as not set, so SetNetworkDir with an empty
  // string returns to the variable or the default folder.
  if (dir.empty()) {
    const char* env = std::getenv("SHAMBLE_AD_NETWORK_DIR");
    if (env && *env) dir = env;
  }
  if (dir.empty()) {
    fs::path data = fs::path(Paths::DataDirPath()).lexically_normal();
    // A trailing slash leaves the path without a file name, and one parent step would then only
    // remove the slash. With this extra step both "/game/assets" and "/game/assets/" give
    // "/game/shamble-ads".
    if (!data.has_filename()) data = data.parent_path();
    dir = (data.parent_path() / "shamble-ads").string();
  }
  return dir;
}

void AdMediationSdk::SetNetworkDir(std::string dir) {
  S().dirOverride = std::move(dir);
}

std::vector<std::string> AdMediationSdk::Calls() const {
  return S().calls;
}

void AdMediationSdk::ClearCalls() {
  S().calls.clear();
}

int AdMediationSdk::PendingAnswers() const {
  return static_cast<int>(S().answers.size());
}

bool AdMediationSdk::Playing() const {
  return S().playing;
}

void AdMediationSdk::SendUnpromptedClose() {
  // Unlike SendClose this leaves the playing flag alone, so a video in progress still counts as
  // playing.
  Schedule(0, [] {
    if (auto cb = S().callbacks.AdWillClose) cb();
  });
}

void AdMediationSdk::SendUnpromptedRewardedAdCompleted(const std::string& zoneId) {
  // An unknown zone is not refused: the callback then receives the all-empty record.
  RewardedAdInfo info = GetRewardedInfo(zoneId);
  Schedule(0, [info] {
    if (auto cb = S().callbacks.RewardedAdCompleted) cb(info);
  });
}

void AdMediationSdk::SendUnpromptedGDPRRequest() {
  Schedule(0, [] {
    if (auto cb = S().callbacks.GDPRConsentRequested) cb();
  });
}

// Each round sends what is queued at its start. A failure followed by its close takes two rounds;
// the limit of eight ends the loop if callbacks keep scheduling, and what remains stays queued.
void AdMediationSdk::FlushAnswers() {
  // Answers that schedule more (a failure then its close) are sent too.
  for (int round = 0; round < 8 && !S().answers.empty(); ++round) RunDue(true);
}

}  // namespace engine
