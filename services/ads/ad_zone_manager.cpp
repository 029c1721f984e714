/*
 * Decides whether a zone's rewarded video may be offered by counting saved view times against the
 * zone's caps. Init fills the rows from a JSON table, and the lookups search those rows from the
 * front. A finished video arrives as the "RewardedAdCompleted" event, and OnAdCompleted then
 * stamps the time under the zone held in currentZone, so that field has to be set before the event
 * is raised. IsAdAvailable later reads the same saved list.
 */
#include "services/ads/ad_zone_manager.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/services/network_reachability.h"
#include "foundation/core/event_manager.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "foundation/util/record_reader.h"
#include "services/ads/ad_mediation_manager.h"

namespace shamble {

namespace {

constexpr const char* kTableAsset = "ad_zones";
constexpr const char* kTableFile = "ad_zones.json";

bool OnWifi() {
  return engine::Network::internetReachability() == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace

void AdZoneManager::LoadTable(std::vector<Zone>& zones, bool& useRewards) {
  // Cleared before the table is looked up, so a missing table leaves no rows, while useRewards
  // keeps the value it came in with.
  zones.clear();
  const RecordReader::Json* all = engine::Resources::Json(kTableAsset);
  if (!all) {
    engine::Log::Error(std::string("[AdZoneManager] No zone table (") + kTableFile +
                       "); no zone has a video");
    return;
  }
  RecordReader table(kTableFile, *all);
  table.Read("useAdZoneRewards", useRewards);
  const RecordReader::Json* rows = table.Array("adZones");
  if (!rows) return;
  for (std::size_t i = 0; i < rows->size(); ++i) {
    RecordReader r(std::string(kTableFile) + ": adZones[" + std::to_string(i) + "]", (*rows)[i]);
    if (!r.isObject()) continue;
    Zone z;
    bool named = r.ReadEnum<AdZones>("zone", z.zone, ParseAdZone);
    r.Read("iOSIdentifier", z.iOSIdentifier);
    r.Read("AndroidIdentifier", z.AndroidIdentifier);
    // Caps of -1 and 0 both mean no limit, because Capped and Available only act on values above
    // zero.
    r.ReadBounded("hourlyCap", z.hourlyCap, -1, kMaxCap);
    r.ReadBounded("dailyCap", z.dailyCap, -1, kMaxCap);
    r.ReadBounded("rewardAmount", z.rewardAmount, 0, 1'000'000);
    r.Read("rewardType", z.rewardType);
    if (!named || r.refused()) {
      engine::Log::Error("[AdZoneManager] " + r.where() + " is refused; the zone keeps no row");
      continue;
    }
    // The view list is saved under this name, so renaming a zone would cut it off from the views
    // already stored for it.
    z.key = AdZoneName(z.zone);
    zones.push_back(std::move(z));
  }
}

void AdZoneManager::Init() {
  Singleton<AdZoneManager>::Init();
  LoadTable(adZones, useAdZoneRewards);
}

void AdZoneManager::OnDestroy() {
  // At quit the bus may be gone first; a listener of a destroyed object is never called anyway.
  if (!Quitting()) EventManager::StopListening("RewardedAdCompleted", this, &AdZoneManager::OnAdCompleted);
  Singleton<AdZoneManager>::OnDestroy();
}

void AdZoneManager::OnInit() {
  // Removing the listener first keeps a repeated OnInit from registering it twice, which would
  // record two views for one video.
  EventManager::StopListening("RewardedAdCompleted", this, &AdZoneManager::OnAdCompleted);
  EventManager::StartListening("RewardedAdCompleted", this, &AdZoneManager::OnAdCompleted);
}

void AdZoneManager::onSaveDataInitialize() {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  for (const Zone& z : adZones) {
    save->ForceSetListSaveData(z.key, std::make_shared<std::vector<std::int64_t>>());
    // Without a started ad session this preload does nothing; PreloadVideos goes over the same
    // rows once the session is up.
    if (OnWifi()) AdMediationManager::PreloadAdForZoneName(z.zone);
  }
}

void AdZoneManager::PreloadVideos() {
  if (!OnWifi()) return;
  for (const Zone& z : adZones) AdMediationManager::PreloadAdForZoneName(z.zone);
}

// The pointer leads into adZones, so reloading or changing that vector leaves it dangling.
// FindZoneID and GetRewardTypeForZone hand out pointers with the same limit.
const AdZoneManager::Zone* AdZoneManager::FindZone(AdZones zone) const {
  for (const Zone& z : adZones)
    if (z.zone == zone) return &z;
  return nullptr;
}

const std::string* AdZoneManager::FindZoneID(AdZones zone) const {
  const Zone* z = FindZone(zone);
  return z ? &z->AndroidIdentifier : nullptr;
}

int AdZoneManager::GetRewardAmountForZone(AdZones zone) const {
  const Zone* z = FindZone(zone);
  return z ? z->rewardAmount : 0;
}

const std::string* AdZoneManager::GetRewardTypeForZone(AdZones zone) const {
  const Zone* z = FindZone(zone);
  return z ? &z->rewardType : nullptr;
}

std::int64_t AdZoneManager::NowTicks() {
  // Device time until the first server answer (the trusted time starts from it).
  TimeManager* time = TimeManager::Instance();
  return (time ? time->GetServerTime() : DateTime::UtcNow()).ToSavedTicks();
}

// Both windows are counted in one pass, and a cap of zero or less drops out of the test. With caps
// of 2 an hour and 5 a day and views 2 hours, exactly 1 hour and 10 minutes ago, inHour is 2 and
// inDay is 3. The daily test passes but 2 < 2 fails, so the zone is closed until the hour-old view
// slides out.
bool AdZoneManager::Available(const Zone& row, const std::vector<std::int64_t>& views,
                              std::int64_t nowTicks) {
  const int hourly = row.hourlyCap > 0 ? row.hourlyCap : 0;
  const int daily = row.dailyCap > 0 ? row.dailyCap : 0;
  if (hourly == 0 && daily == 0) return true;
  // A view at `since` or later falls in the window (exactly one hour old still counts).
  const std::int64_t hourSince = nowTicks - kHourTicks, daySince = nowTicks - kDayTicks;
  int inHour = 0, inDay = 0;
  for (std::int64_t t : views) {
    if (t >= hourSince) ++inHour;
    if (t >= daySince) ++inDay;
  }
  return (hourly == 0 || inHour < hourly) && (daily == 0 || inDay < daily);
}

bool AdZoneManager::IsAdAvailable(AdZones zone) const {
  const Zone* row = FindZone(zone);
  if (!row || !row->Capped()) return true;
  SaveManager* save = SaveManager::Instance();
  LongList views = save ? save->GetLongListSaveData(row->key, nullptr) : nullptr;
  // With no save or no stored list there is nothing to count, so the zone is offered.
  if (!views) return true;
  return Available(*row, *views, NowTicks());
}

void AdZoneManager::OnAdCompleted() {
  const Zone* row = FindZone(currentZone);
  SaveManager* save = SaveManager::Instance();
  if (row && row->Capped() && save) {
    LongList views = save->GetLongListSaveData(row->key, nullptr);
    if (!views) {
      views = std::make_shared<std::vector<std::int64_t>>();
      save->ForceSetListSaveData(row->key, views);
    }
    views->push_back(NowTicks());
    // Oldest first: a list longer than its cap (an old or edited save) is cut down to it here.
    const std::size_t limit = static_cast<std::size_t>(row->ListLimit());
    // The larger cap is enough for both windows: with 3 an hour and 10 a day, the newest 10 views
    // include the newest 3. A list of 12 loses its first 2 entries here.
    if (views->size() > limit)
      views->erase(views->begin(), views->begin() + static_cast<std::ptrdiff_t>(views->size() - limit));
    save->SetListSaveData(row->key, views);
    // Written at the end of this frame: a view lost to a kill would let the cap undercount.
    save->SaveData();
  }
  // Raised for uncapped zones too, and only after the view has been handed to the save, so
  // listeners that check again do so with this video recorded.
  EventManager::TriggerEvent("CheckAdAvailability");
}

}  // namespace shamble
