// The phone's ad-mediation SDK, simulated: a session with the ad network, rewarded videos shown and
// preloaded per zone id, the rewarded-ad record of a zone, push registration, the player's consent
// state and the network's remote configuration. It serves the zones listed in assets/ad_network.json
// (its own configuration) and answers through eight callbacks, always on the main thread and on a
// later frame, as its script says: a test's script, else the scripts file of the ad network's folder
// (see README, "The simulated ad network").
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/network_reachability.h"

namespace engine {

// Why a session could not start.
enum class AdSessionError : int { NoInternet = 1, InvalidAppId = 2, ServerError = 3 };
const char* AdSessionErrorName(AdSessionError error);

// The consent states the SDK knows.
enum class AdGDPRState : int {
  UNDEFINED = 0,
  NON_GDPR = 1,
  PENDING_CONSENT = 2,
  CONSENT_GIVEN = 3,
  CONSENT_WITHDRAWN = 4,
};

// What the network says a zone's video pays (its own record; the game may use its own table).
struct RewardedAdInfo {
  std::string prerollMessage, rewardMessage, rewardItem, rewardItemId;
  int rewardAmount = 0;
};

using AdConfiguration = std::map<std::string, std::string>;

// The eight callbacks (static functions that live as long as the program).
struct AdMediationCallbacks {
  void (*SessionStartReceived)() = nullptr;
  void (*SessionLoginError)(AdSessionError error) = nullptr;
  void (*AdAvailabilityResponse)(bool available, const std::string& zoneId,
                                 const std::string& error) = nullptr;
  void (*AdWillClose)() = nullptr;
  void (*AdFailedToDisplay)() = nullptr;
  void (*RewardedAdCompleted)(const RewardedAdInfo& record) = nullptr;
  void (*GameConfigurationReceived)(const AdConfiguration& configuration) = nullptr;
  void (*GDPRConsentRequested)() = nullptr;
};

// How one rewarded video ends.
enum class AdShowOutcome : int {
  // "rewarded ad completed", then "ad will close", once the video's length has passed.
  Completed = 0,
  // The player closes it after half its length: "ad will close" only.
  Skipped = 1,
  // "ad failed to display" on the next frame.
  Failure = 2,
  // "ad failed to display", then "ad will close" a frame later.
  FailureThenClose = 3,
  // No answer at all.
  Silence = 4,
};
// "completed", "skipped", "failure", "failureThenClose", "silence".
std::optional<AdShowOutcome> ParseAdShowOutcome(const std::string& text);

// What the network does; every field has the default a fresh phone on Wi-Fi sees.
struct AdScript {
  // "start" | "loginError" | "silence".
  std::string session = "start";
  // Real seconds from the session request to its answer (at least a frame).
  double sessionDelaySeconds = 1.0;
  AdSessionError loginError = AdSessionError::NoInternet;
  // The network asks for the player's consent right after the session starts.
  bool gdprRequest = false;
  // Sent right after the session starts when given.
  std::optional<AdConfiguration> configuration;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // The outcome of each show in turn, then `show` for every later one.
  std::vector<AdShowOutcome> shows;
  AdShowOutcome show = AdShowOutcome::Completed;
  // A video's real-time length in seconds.
  double videoSeconds = 3.0;
};

class AdMediationSdk {
 public:
  static constexpr const char* kScriptsFile = "scripts.json";

  static AdMediationSdk* getInstance();

  // Replaces the callbacks (each may be null).
  void SetCallbacks(const AdMediationCallbacks& callbacks);

  // The SDK's calls (main thread). A zone id that is absent stands for a zone the game has no id for.
  void StartSession();
  bool SessionStarted() const;
  // Plays a rewarded video of the zone; the answer follows the script. No id, an unknown id, no
  // session or no network: "ad failed to display" on the next frame. A show while one is playing
  // fails the same way (the one playing goes on).
  void ShowRewardedAd(const std::optional<std::string>& zoneId);
  // Plays a video that rewards nothing (the same answers).
  void ShowAd(const std::optional<std::string>& zoneId);
  // Loads the zone's next video; "ad availability response" follows on a later frame.
  void PreloadAd(const std::optional<std::string>& zoneId);
  // The zone's record; an all-empty record for an unknown zone.
  RewardedAdInfo GetRewardedInfo(const std::optional<std::string>& zoneId) const;
  // The network has a video for the zone now (session started, network reachable, zone known).
  bool IsAdAvailable(const std::optional<std::string>& zoneId) const;
  void RegisterForPushNotifications(const std::string& senderId);
  void SendCustomEvent(int number, int value);
  AdGDPRState GetGDPRState() const;
  void SetGDPRState(AdGDPRState state);

  // --- the simulator's own ---
  // The script tests set; it stays until ClearScript (a fresh engine keeps it). Without one the
  // scripts file is read at each session request and each show.
  static void SetScript(const AdScript& script);
  static void ClearScript();
  // The script in force now.
  static AdScript CurrentScript();
  // The reachability of the script in force.
  static NetworkReachability ScriptedReachability();
  // The ad network's folder: $SHAMBLE_AD_NETWORK_DIR, else "shamble-ads" beside the data folder (never
  // created; without it the default script plays).
  static std::string NetworkDir();
  static void SetNetworkDir(std::string dir);

  // Every call received so far, as "name" or "name(argument, ...)" (tests read these).
  std::vector<std::string> Calls() const;
  void ClearCalls();
  // Answers scheduled but not yet sent.
  int PendingAnswers() const;
  // A video is playing (shown and neither closed nor failed).
  bool Playing() const;
  // Sends a callback nobody asked for on the next frame (tests: a close or a completed video for an
  // ad never shown).
  void SendUnpromptedClose();
  void SendUnpromptedRewardedAdCompleted(const std::string& zoneId);
  void SendUnpromptedGDPRRequest();
  // Sends every scheduled answer now, whatever frame or time it waits for (tests).
  void FlushAnswers();

 private:
  AdMediationSdk() = default;
};

}  // namespace engine
