// The rewarded-video zones: for each zone the ad network's id, how often it may be watched (per
// sliding hour and day) and what it pays (the table assets/ad_zones.json). It keeps the times of the
// completed views per zone in the save and says whether a zone may be offered now.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/core/singleton.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class AdZoneManager : public Singleton<AdZoneManager> {
 public:
  // Caps above this are refused with their row (a list never holds more views than its cap).
  static constexpr int kMaxCap = 1000;
  // One hour and one day in saved ticks (100 ns).
  static constexpr std::int64_t kHourTicks = 3'600LL * 10'000'000LL;
  static constexpr std::int64_t kDayTicks = 24 * kHourTicks;

  struct Zone {
    AdZones zone = AdZones::PREMIUM;
    std::string iOSIdentifier;
    std::string AndroidIdentifier;
    int hourlyCap = 0;
    int dailyCap = 0;
    int rewardAmount = 0;
    std::string rewardType;
    // The save key of its view list (the zone's name).
    std::string key;
    bool Capped() const { return hourlyCap > 0 || dailyCap > 0; }
    // The most views the list keeps.
    int ListLimit() const { return hourlyCap > dailyCap ? hourlyCap : dailyCap; }
  };

  // The table as authored, rows in order; bad rows are refused one by one (logged).
  std::vector<Zone> adZones;
  AdZones currentZone = AdZones::PREMIUM;
  bool useAdZoneRewards = true;

  // Reads the table from assets/ad_zones.json into `zones` and `useRewards`.
  static void LoadTable(std::vector<Zone>& zones, bool& useRewards);

  // Start-up: listens to "RewardedAdCompleted".
  void OnInit();
  // The save's initialize step: one empty view list per row, then a preload per row on Wi-Fi.
  void onSaveDataInitialize();
  // The ad network's session started: preloads every row's zone on Wi-Fi.
  void PreloadVideos();

  // The row of the zone (the first one), or null.
  const Zone* FindZone(AdZones zone) const;
  // The network's id of the zone; null when the zone has no row.
  const std::string* FindZoneID(AdZones zone) const;
  int GetRewardAmountForZone(AdZones zone) const;
  // The reward kind; null when the zone has no row.
  const std::string* GetRewardTypeForZone(AdZones zone) const;
  void SetCurrentAdZone(AdZones zone) { currentZone = zone; }
  AdZones GetCurrentAdZone() const { return currentZone; }
  bool UseAdZoneRewards() const { return useAdZoneRewards; }

  // The zone may be watched now (trusted time); a zone without a row is never capped.
  bool IsAdAvailable(AdZones zone) const;
  // The rule itself: fewer than H views within the last hour and fewer than D within the last day
  // (a view exactly one hour or day old still counts). Counts the list in place.
  static bool Available(const Zone& row, const std::vector<std::int64_t>& views, std::int64_t nowTicks);
  // "RewardedAdCompleted": records a view of the current zone and asks for a save; then
  // "CheckAdAvailability".
  void OnAdCompleted();

  // The trusted time now, in saved ticks.
  static std::int64_t NowTicks();

 protected:
  void Init() override;
  void OnDestroy() override;
};

}  // namespace shamble
