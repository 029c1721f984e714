// Every port of every floor, as the running game has them once wired and its first scene is up: each
// is served by a real implementation, not by its floor's thin default (those stay for tests).
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/ui_lookup.h"
#include "field/default_ports.h"
#include "field/ports.h"
#include "foundation/core/game_manager.h"
#include "foundation/default_ports.h"
#include "foundation/ports.h"
#include "line/default_ports.h"
#include "line/ports.h"
#include "menus/store/store_ports.h"
#include "progression/default_ports.h"
#include "progression/ports.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/popups/popup_manager.h"
#include "screens/ports.h"
#include "screens/widgets/button_callback.h"
#include "services/ports.h"
#include "tests/app/game_boot.h"

namespace shamble {
namespace {

// A port is on its thin default when it is missing or is exactly its floor's Default class.
template <class Default, class Port>
bool OnDefault(Port* port) {
  return port == nullptr || typeid(*port) == typeid(Default);
}

struct PortRow {
  const char* name;
  bool (*onDefault)();
};

#define SHAMBLE_PORT(accessor, member, Default)                                 \
  PortRow {                                                                     \
#accessor "." #member, [] { return OnDefault<Default>(accessor().member); } \
  }

const std::vector<PortRow>& AllPorts() {
  static const std::vector<PortRow> rows = {
      SHAMBLE_PORT(foundationPorts, progression, DefaultProgressionPort),
      SHAMBLE_PORT(foundationPorts, screens, DefaultScreensPort),
      SHAMBLE_PORT(foundationPorts, services, DefaultServicesPort),
      SHAMBLE_PORT(linePorts, score, DefaultScorePort),
      SHAMBLE_PORT(linePorts, challenges, DefaultChallengesPort),
      SHAMBLE_PORT(linePorts, stats, DefaultStatsPort),
      SHAMBLE_PORT(linePorts, roster, DefaultRosterPort),
      SHAMBLE_PORT(linePorts, hud, DefaultHudPort),
      SHAMBLE_PORT(linePorts, tutorial, DefaultTutorialPort),
      SHAMBLE_PORT(linePorts, analytics, DefaultAnalyticsPort),
      SHAMBLE_PORT(linePorts, haptics, DefaultHapticsPort),
      SHAMBLE_PORT(linePorts, hub, DefaultHubPort),
      SHAMBLE_PORT(linePorts, sounds, DefaultSoundsPort),
      SHAMBLE_PORT(linePorts, pickups, DefaultPickupsPort),
      SHAMBLE_PORT(linePorts, humans, DefaultHumansPort),
      SHAMBLE_PORT(linePorts, spawning, DefaultSpawningPort),
      SHAMBLE_PORT(linePorts, armed, DefaultArmedPort),
      SHAMBLE_PORT(linePorts, abilities, DefaultAbilitiesPort),
      SHAMBLE_PORT(fieldPorts, screens, DefaultFieldScreensPort),
      SHAMBLE_PORT(fieldPorts, progression, DefaultFieldProgressionPort),
      SHAMBLE_PORT(fieldPorts, services, DefaultFieldServicesPort),
      SHAMBLE_PORT(fieldPorts, acts, DefaultActsPort),
      SHAMBLE_PORT(fieldPorts, player, DefaultPlayerLinePort),
      SHAMBLE_PORT(fieldPorts, humans, DefaultHumansRegistryPort),
      SHAMBLE_PORT(fieldPorts, airStrikes, DefaultAirStrikesPort),
      SHAMBLE_PORT(fieldPorts, cops, DefaultCopsPort),
      SHAMBLE_PORT(progressionPorts, hud, DefaultScoreHudPort),
      SHAMBLE_PORT(progressionPorts, screens, DefaultProgressionScreensPort),
      SHAMBLE_PORT(progressionPorts, analytics, DefaultRunAnalyticsPort),
      SHAMBLE_PORT(progressionPorts, social, DefaultSocialPort),
      SHAMBLE_PORT(progressionPorts, services, DefaultProgressionServicesPort),
      SHAMBLE_PORT(progressionPorts, zombieCycle, DefaultZombieCyclePort),
      SHAMBLE_PORT(servicesPorts, screens, DefaultPurchaseScreensPort),
      SHAMBLE_PORT(servicesPorts, tutorial, DefaultPurchaseTutorialPort),
      SHAMBLE_PORT(servicesPorts, analytics, DefaultServicesAnalyticsPort),
      SHAMBLE_PORT(servicesPorts, collection, DefaultStoreCollectionPort),
      SHAMBLE_PORT(storePorts, ads, DefaultStoreAdsPort),
      SHAMBLE_PORT(screensPorts, banners, DefaultScreensBannersPort),
      SHAMBLE_PORT(screensPorts, giveaway, DefaultScreensGiveawayPort),
      SHAMBLE_PORT(screensPorts, sharing, DefaultScreensSharingPort),
      SHAMBLE_PORT(screensPorts, ads, DefaultScreensAdsPort),
      SHAMBLE_PORT(screensPorts, cards, DefaultScreensCardsPort),
  };
  return rows;
}

TEST(PortTable, EveryPortOfEveryFloorIsServedByItsRealImplementationInTheRunningGame) {
  test_support::BootTheGame(1.0);
  for (const PortRow& row : AllPorts())
    EXPECT_FALSE(row.onDefault()) << row.name << " answers with its thin default in the game";
  test_support::ShutTheGame();
}

// Three of the router's keys stay accepted with nothing to do in the running game: no screen change,
// no popup, no error.
TEST(PortTable, TheRoutersAchievementsTwitterAndRemoveAdsKeysAreAcceptedAndDoNothing) {
  test_support::BootTheGame(6.0);
  engine::GameObject* before = UIScreenManager::ActiveScreen();
  ASSERT_NE(before, nullptr);
  engine::LogCapture log;
  for (const char* key : {"Achievements", "Twitter", "RemoveAds"}) {
    GameManager::Instance()->onButtonPressed(key);
    engine::Engine::RunSeconds(0.5);
    EXPECT_EQ(UIScreenManager::ActiveScreen(), before) << key;
    EXPECT_TRUE(PopupManager::Instance()->OpenPopups().empty()) << key;
  }
  for (const engine::LogLine& l : log.lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
  test_support::ShutTheGame();
}

// The stand-ins of the earlier steps are gone from the running game: the collection holds no play
// button of its own (its run starts from its select button), and the only screen link that starts a
// run ("Intro") is the main screen's PLAY. (The run controls' stand-in start and continue keys are gone
// too: RunControlsGame.ClicksBesideTheButtonsAndTheCKeyStartNothingAndContinueNothing.)
TEST(PortTable, NoStandInIsLeftInTheInterface) {
  test_support::BootTheGame(6.0);
  engine::GameObject* canvas = engine::UiLookup::FindUnderCanvas("/UICanvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(engine::UiLookup::Find(canvas, "NotchPosition/ZombieCollection/Play"), nullptr);
  EXPECT_NE(engine::UiLookup::Find(canvas, "NotchPosition/ZombieCollection/DataPanel"), nullptr);
  std::vector<std::string> runStarts;
  for (const ButtonCallback* link : canvas->GetComponentsInChildren<ButtonCallback>(true))
    if (link->screenLink == "Intro") runStarts.push_back(engine::UiLookup::PathOf(link->gameObject()));
  EXPECT_EQ(runStarts, std::vector<std::string>{"/UICanvas/NotchPosition/MainScreen/Play"});
  test_support::ShutTheGame();
}

}  // namespace
}  // namespace shamble
