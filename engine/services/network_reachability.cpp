/*
 * Answers with the override while one is set, otherwise with what the ad SDK's script reports at
 * the time of the call.
 */
#include "engine/services/network_reachability.h"

#include <optional>
#include <string_view>

#include "engine/services/ad_mediation_sdk.h"

namespace engine {

namespace {
std::optional<NetworkReachability>& Override() {
  static std::optional<NetworkReachability> value;
  return value;
}
}  // namespace

NetworkReachability Network::internetReachability() {
  if (Override()) return *Override();
  return AdMediationSdk::ScriptedReachability();
}

void Network::SetReachability(NetworkReachability reachability) {
  Override() = reachability;
}

void Network::ClearOverride() {
  Override().reset();
}

NetworkReachability Network::Parse(const char* text) {
  // A string_view must not be built from a null pointer, so null becomes empty text and ends as
  // Wi-Fi. Matching is exact: "None" gives Wi-Fi too.
  const std::string_view t = text ? text : "";
  if (t == "none") return NetworkReachability::NotReachable;
  if (t == "cellular") return NetworkReachability::ReachableViaCarrierDataNetwork;
  return NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace engine
