// How the device reaches the internet (Wi-Fi, the mobile network, or not at all). There is no radio
// to ask here: the answer is the ad network's scripted reachability, or what a test sets.
#pragma once

namespace engine {

enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

class Network {
 public:
  static NetworkReachability internetReachability();
  // Overrides the answer until ClearOverride (tests); a fresh engine keeps it.
  static void SetReachability(NetworkReachability reachability);
  static void ClearOverride();
  // "wifi", "cellular", "none"; anything else is Wi-Fi.
  static NetworkReachability Parse(const char* text);
};

}  // namespace engine
