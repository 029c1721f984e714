// The rewarded videos on the simulated ad network with a real save in a fresh data folder: the zone
// table from assets/ad_zones.json, the ad wrapper started as at start-up, and recording doubles for
// the loading indicator, the dialogs, analytics and the coin presentations. A restart is a fresh
// engine over the same folder. Time moves with long frames: the trusted time follows real frame time.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/presentation/audio.h"
#include "engine/services/ad_mediation_sdk.h"
#include "foundation/localization/language_data.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "services/ads/ad_mediation_manager.h"
#include "services/ads/ad_zone_manager.h"
#include "services/ads/advertising.h"
#include "tests/services/purchasing_fixture.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/offline_http.h"
#include "tests/support/temp_data_dir.h"

namespace shamble::test_support {

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::test_support::OfflineHttp::Install();
    engine::Engine::Reset();
    engine::AdMediationSdk::SetScript(Script());
    Sdk()->ClearCalls();
    foundation.screens.fn.onCoinPresentation = [this](int amount, engine::Vector3, bool inHud) {
      presentations.push_back(inHud ? -amount : amount);
    };
    Start();
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::AdMediationSdk::ClearScript();
    engine::Http::ResetTransport();
  }

  // The network of these tests: the session 0.1 s after it is asked for, videos of 2 s.
  static engine::AdScript Script() {
    engine::AdScript s;
    s.sessionDelaySeconds = 0.1;
    s.videoSeconds = 2.0;
    return s;
  }
  static engine::AdMediationSdk* Sdk() { return engine::AdMediationSdk::getInstance(); }
  void SetScript(const engine::AdScript& s) { engine::AdMediationSdk::SetScript(s); }

  // The game's start as far as the videos go: the save with the zones' lists, the zone table's
  // listener, the ad wrapper and its session.
  void Start(bool waitForSession = true) {
    LanguageData::Initialize();
    SaveManager::onInitialize.Add([] { AdZoneManager::Instance()->onSaveDataInitialize(); }, this);
    SaveManager::Instance();
    SaveManager::onInitialize.RemoveAll(this);
    AdZoneManager::Instance()->OnInit();
    AdMediationManager::Init();
    if (waitForSession) Frames(10);
  }
  void Restart(bool waitForSession = true) {
    SaveManager::Instance()->SaveNow();
    engine::Engine::Reset();
    Start(waitForSession);
  }
  static void Frames(int n) { engine::Engine::RunFrames(n); }
  // Moves the trusted time (and the real clock) on by `seconds` in one frame.
  static void Wait(double seconds) { engine::Engine::Frame(seconds); }
  // Until the video under way has closed or failed (at most a minute of frames).
  static void UntilAnswered() {
    for (int i = 0; i < 3600 && AdMediationManager::ShowUnderWay(); ++i) Frames(1);
    Frames(2);
  }

  static SaveManager& Save() { return *SaveManager::Instance(); }
  static int Coins() { return Currency::Read(Save(), Currency::kCoins); }
  static std::vector<std::int64_t> Views(AdZones zone) {
    LongList l = Save().GetLongListSaveData(AdZoneName(zone), nullptr);
    return l ? *l : std::vector<std::int64_t>{};
  }
  // The zone's list as the save file on disk holds it now (-1 when it cannot be read).
  static int DiskViews(AdZones zone) {
    std::string text, reason;
    auto key = SaveManager::ReadKeySetting();
    if (!key || !SaveManager::ReadSaveText(SaveManager::SavePath(), *key, text, reason)) return -1;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    for (const auto& [group, values] : j.items())
      if (values.is_object() && values.contains(AdZoneName(zone)))
        return static_cast<int>(values[AdZoneName(zone)].size());
    return j.contains(AdZoneName(zone)) ? static_cast<int>(j[AdZoneName(zone)].size()) : -1;
  }
  static AdZoneManager& Zones() { return *AdZoneManager::Instance(); }
  int Watched() const {
    int n = 0;
    for (const auto& e : analytics.events) n += e.rfind("WatchedAd", 0) == 0;
    return n;
  }
  int ShowsAsked() const {
    int n = 0;
    for (const auto& c : Sdk()->Calls()) n += c.rfind("ShowRewardedAd", 0) == 0;
    return n;
  }

  engine::test_support::TempDataDir dir{"shamble-ads"};
  RecordingScreens screens;
  RecordingAnalytics analytics;
  ScopedServicesPorts ports{{.screens = &screens, .analytics = &analytics}};
  ScopedFoundationDoubles foundation;
  std::vector<int> presentations;
};

}  // namespace shamble::test_support
