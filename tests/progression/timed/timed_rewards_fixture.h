// The timed rewards' tests' fixture: the game-flow hub with progression's start-up and save steps, a
// virtual device clock in a time zone of its own, and a time server (the HTTP transport) whose "date"
// runs with the engine's real time plus whatever the test moves it by, or that cannot be reached.
// Doubles record the popups, permission questions, reminders and analytics, and play scripted videos.
#pragma once
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/device_clock.h"
#include "engine/services/http.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "progression/characters/progression_records.h"
#include "progression/default_ports.h"
#include "progression/progression_foundation_port.h"
#include "tests/progression/progression_fixture.h"
#include "tests/support/offline_http.h"
#include "tests/support/temp_data_dir.h"

namespace shamble::timed_test {

// 2026-12-29 09:00:00 UTC.
constexpr std::int64_t kStartUnix = 1798534800;
constexpr std::int64_t kDay = 86400;

inline std::string HttpDate(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
  return buf;
}

// Saved ticks of a Unix time.
inline std::int64_t Ticks(std::int64_t unixSeconds) {
  return DateTime::SavedTicksAtUnixEpoch + unixSeconds * DateTime::SavedTicksPerSecond;
}

struct PopupsDouble : DefaultTimedRewardsScreensPort {
  bool popupOpen = false;
  bool passed = true;
  int zombieDialogs = 0, dailyDialogs = 0;
  std::vector<int> permissions;  // kinds asked, in order
  bool HasActivePopup() override { return popupOpen; }
  bool ShowNotificationDialog(const std::string&, const std::string&, int kind) override {
    permissions.push_back(kind);
    return true;
  }
  bool ShowZombieCycleDialog() override {
    ++zombieDialogs;
    popupOpen = true;
    return true;
  }
  bool ShowDailyLoginDialog() override {
    ++dailyDialogs;
    popupOpen = true;
    return true;
  }
  bool PassedZombieCycleTutorial() override { return passed; }
  bool PassedDailyLoginTutorial() override { return passed; }
  int Asked(int kind) const {
    int n = 0;
    for (int k : permissions) n += k == kind;
    return n;
  }
};

struct RemindersDouble : DefaultRemindersPort {
  int cycle = 0, daily = 0, miner = 0;
  void SetNotificationForZombieCycleStarted() override { ++cycle; }
  void SetNotificationForDailyLoginBonus() override { ++daily; }
  void SetNotificationForMinerComplete() override { ++miner; }
};

// A video plays and pays at once: the zone's amount to the one-shot callback.
struct AdsDouble : DefaultMinerAdsPort {
  std::function<void(int)> pending;
  std::vector<AdZones> shown;
  bool available = true;
  void PostMinerAd(std::function<void(int)> reward) override { pending = std::move(reward); }
  void ShowCoinMinerAd(AdZones zone) override {
    shown.push_back(zone);
    if (!available || !pending) return;
    auto pay = std::move(pending);
    pending = nullptr;
    pay(GetRewardAmountForZone(zone));
  }
  int GetRewardAmountForZone(AdZones zone) override {
    switch (zone) {
      case AdZones::COIN_MINER_1:
        return 30;
      case AdZones::COIN_MINER_2:
        return 120;
      case AdZones::COIN_MINER_3:
        return 480;
      case AdZones::COIN_MINER_TIMER_DECREASE:
        return 60;
      default:
        return 0;
    }
  }
};

class TimedRewardsTest : public progression_test::ProgressionTest {
 protected:
  void SetUp() override {
    ProgressionTest::SetUp();
    engine::DeviceClock::SetVirtual(kStartUnix * 1'000'000);
    engine::DeviceClock::SetFixedLocalOffset(3600);
    engine::Http::SetTransport([this](const std::string&, const engine::HttpOptions&) {
      ++requests;
      if (unreachable) return engine::test_support::OfflineHttp::Unreachable();
      return engine::test_support::OfflineHttp::NoContent(HttpDate(ServerNow()));
    });
  }
  // The roster of this engine (a reset forgets the last one): the easy pool's cheap characters
  // Civilian, Grandma and Alien (cost 0), Cop (1500) and Yoga enabled.
  void TakeRoster() {
    roster = CharactersDataObject::Load();
    for (auto& v : roster->CharacterVarsList()) v.enabled = false;
    for (Characters c :
         {Characters::Civilian, Characters::Grandma, Characters::Alien, Characters::Cop, Characters::Yoga})
      roster->Vars(c)->enabled = true;
  }
  void TearDown() override {
    engine::Engine::Reset();
    engine::Http::ResetTransport();
    engine::DeviceClock::SetFixedLocalOffset(std::nullopt);
    engine::DeviceClock::SetReal();
    ProgressionTest::TearDown();
  }

  // The hub with progression's steps: the first session's load and the first answer of the server.
  void Boot(bool waitForTime = true) {
    TakeRoster();
    hub = engine::GameObject::Create("Managers")->AddComponent<GameManager>();
    hub->characterDataObject = roster;
    engine::Engine::Frame(1.0 / 60);
    save = SaveManager::Instance();
    ASSERT_TRUE(save->dataLoadedFlag());
    if (waitForTime) WaitForTime();
  }
  void WaitForTime() {
    for (int i = 0; i < 10 && !TimeManager::Instance()->HasReceivedServerTime(); ++i)
      engine::Engine::Frame(1.0 / 60);
    ASSERT_TRUE(TimeManager::Instance()->HasReceivedServerTime());
    engine::Engine::RunSeconds(2.2);  // the waiting window closes
  }
  // The server's clock: its start, the engine's real time, and what the test moved it by.
  std::int64_t ServerNow() const {
    return kStartUnix + serverShift + static_cast<std::int64_t>(engine::Time::realtimeSinceStartup());
  }
  // A phone left in a pocket: focus lost, hours pass on every clock, focus back, frames until the
  // server answers.
  void Away(double seconds) {
    engine::Engine::SetFocus(false);
    engine::Engine::AdvanceRealTime(seconds);
    engine::Engine::SetFocus(true);
    WaitForTime();
  }
  // In focus: one long frame, then frames until the server's next answer (asked when the long frame
  // ran past the periodic refresh) is in.
  void InFocus(double seconds) {
    engine::Engine::Frame(seconds);
    engine::Engine::RunFrames(5);
  }
  std::int64_t NowTicks() const { return Ticks(ServerNow()); }

  PopupsDouble popups;
  RemindersDouble reminders;
  AdsDouble ads;
  ProgressionFoundationPort foundationPort;
  ScopedFoundationPorts foundation{{.progression = &foundationPort}};
  ScopedProgressionPorts timedPorts{{.screens = &screens,
                                     .services = &services,
                                     .timedScreens = &popups,
                                     .reminders = &reminders,
                                     .minerAds = &ads}};
  CharactersDataObject* roster = nullptr;
  GameManager* hub = nullptr;
  bool unreachable = false;
  std::int64_t serverShift = 0;
  int requests = 0;
};

}  // namespace shamble::timed_test
