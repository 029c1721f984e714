// The run's statistics in the assembled game: the line's and the field's calls reach the statistics
// manager through the installed ports, and a game that stops after its game over keeps its bites in
// the save file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/run_controls.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "field/ports.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/core/game_manager.h"
#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "line/body/humanoid.h"
#include "line/control/player_zombie_controller.h"
#include "line/line/line_pickup.h"
#include "line/ports.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/default_ports.h"
#include "progression/stats/stats_manager.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

struct CountingScreens : DefaultProgressionScreensPort {
  int banners = 0;
  bool IsTutorialCompleted() override { return true; }
  void AddMessage(Characters, bool, const std::string&, GameNotificationType) override { ++banners; }
};

Humanoid* Body(Characters kind) {
  engine::GameObject* go = engine::GameObject::Create(std::string("Test") + CharacterName(kind));
  Humanoid* h = go->AddComponent<Humanoid>();
  h->MyType = kind;
  return h;
}

TEST(ProgressionRun, TheLineAndFieldCallsCountThroughThePortsAcrossWavesAContinueAndTheRestart) {
  engine::test_support::TempDataDir dir("shamble-progression-run");
  test_support::BootPastTheTutorial();
  CountingScreens screens;
  ScopedProgressionPorts gate({.screens = &screens});
  RunControls::Create(true);
  engine::Engine::RunSeconds(4.0);
  ASSERT_NE(PlayerZombieController::playerZombie(), nullptr);
  StatsManager* stats = StatsManager::Current();
  ASSERT_NE(stats, nullptr);
  SaveManager* save = SaveManager::Instance();
  ASSERT_EQ(stats->ActiveMissions().size(), 2u);  // the play button's missions of the Civilian
  CharacterMissionDataObject& civilians = *stats->ActiveMissions()[0];  // infect 25 civilians
  CharacterMissionDataObject& perRun = *stats->ActiveMissions()[1];     // survive 3 waves in one run
  int upgraded = 0;
  EventManager::StartListening("CivilianUpgraded",
                               EventListener::Named(&upgraded, "count", [&] { ++upgraded; }));

  StatsPort& line = *linePorts().stats;
  Humanoid* cop = Body(Characters::Cop);
  Humanoid* civilian = Body(Characters::Civilian);
  Humanoid* grandma = Body(Characters::Grandma);
  CharacterLifetimeFlowDataObject& copRecord = *stats->ExtraInfo(Characters::Cop);
  const int copCount = copRecord.countForUnlock;
  ASSERT_GT(copCount, 2);
  EXPECT_EQ(fieldPorts().progression->HumansLeftToUnlock(Characters::Cop), copCount);

  // Wave 1: cops (one a takeover from an enemy line: the same arrival), civilians, power-ups, limbos.
  for (int i = 0; i < copCount - 1; ++i) line.StatsAteHuman(*cop);
  line.StatsAteHuman(*civilian);
  line.StatsAteHuman(*grandma);
  LinePickup* magnet = engine::GameObject::Create("TestMagnet")->AddComponent<LinePickup>();
  magnet->MyType = PickupType::Magnet;
  line.StatsGrabbedPowerup(magnet);
  line.StatsDoLimbo(LimboType::LimboBar);
  line.IncrementIntStat("STAT_NEAR_MISSES_AIRSTRIKE", 1);
  line.IncrementIntStat("NOT_A_STATISTIC", 1);
  EXPECT_EQ(fieldPorts().progression->HumansLeftToUnlock(Characters::Cop), 1);
  fieldPorts().progression->SurviveWavesTriggered();
  EXPECT_EQ(save->GetIntSaveData("HUMANS_ATE_Cop", -1), copCount - 1);
  EXPECT_EQ(perRun.GetIntProgress(), 1);

  // Wave 2: the Cop that makes the count; a game over, a continue, another bite, the second game over.
  line.StatsAteHuman(*cop);
  EXPECT_EQ(copRecord.UnlockStatus(), ZombieStatus::AVAILABLE);
  EXPECT_EQ(save->GetFloatSaveData("ZombiesUnlocked", -1), 1.0f);
  EXPECT_EQ(screens.banners, 1);
  fieldPorts().progression->SurviveWavesTriggered();
  EXPECT_EQ(perRun.GetIntProgress(), 2);
  GameBroadcasts::onPlayerDeath.Invoke();
  line.StatsAteHuman(*civilian);  // after the continue
  EXPECT_EQ(perRun.GetIntProgress(), 2);
  GameBroadcasts::onPlayerDeath.Invoke();
  GameBroadcasts::onRestartGame.Invoke();
  EXPECT_EQ(perRun.GetIntProgress(), 0);
  EXPECT_EQ(save->GetIntSaveData("HUMANS_ATE_Cop", -1), copCount);  // each bite once
  EXPECT_EQ(save->GetIntSaveData("HUMANS_ATE_Civilian", -1), 2);
  EXPECT_EQ(civilians.GetIntProgress(), 2);
  EXPECT_EQ(save->GetListFieldSaveData("Civilian", 2, -9), 2);
  EXPECT_EQ(save->GetListFieldSaveData("Civilian", 3, -9), 0);

  // Both missions done by skips: the Civilian reaches LEVEL_2 with its event.
  stats->ExtraInfo(Characters::Civilian)->OnCharacterMissionSkipped(0);
  EXPECT_EQ(upgraded, 0);
  stats->ExtraInfo(Characters::Civilian)->OnCharacterMissionSkipped(1);
  EXPECT_EQ(stats->ExtraInfo(Characters::Civilian)->UpgradeLevel(), ZombieUpgradeLevel::LEVEL_2);
  EXPECT_EQ(upgraded, 1);
  // A restored purchase reaches the record through the hub.
  GameManager::Instance()->OnRestoreZombie(Characters::Grandma);
  EXPECT_EQ(stats->ExtraInfo(Characters::Grandma)->UnlockStatus(), ZombieStatus::AVAILABLE);
  EXPECT_EQ(foundationPorts().progression->GetCollectionUpgradeBonusMultiplier(Characters::Grandma), 1);
  test_support::ShutTheGame();
}

TEST(ProgressionRun, WithoutTheTutorialTheBitesUnlockNothing) {
  engine::test_support::TempDataDir dir("shamble-progression-gate");
  test_support::BootTheGame();  // a fresh save: the first tutorial runs
  RunControls::Create(true);
  engine::Engine::RunSeconds(4.0);
  StatsManager* stats = StatsManager::Current();
  ASSERT_NE(stats, nullptr);
  Humanoid* cop = Body(Characters::Cop);
  for (int i = 0; i < stats->ExtraInfo(Characters::Cop)->countForUnlock + 2; ++i)
    linePorts().stats->StatsAteHuman(*cop);
  EXPECT_EQ(stats->ExtraInfo(Characters::Cop)->UnlockStatus(), ZombieStatus::NOT_PURCHASED);
  test_support::ShutTheGame();
}

std::string Shamble(const std::string& args) {
  std::string cmd = "'";
  cmd.append(SHAMBLE_BINARY).append("' ").append(args).append(" 2>/dev/null");
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return "";
  std::array<char, 4096> buf;
  std::string out;
  while (std::fgets(buf.data(), static_cast<int>(buf.size()), p)) out += buf.data();
  ::pclose(p);
  return out;
}

TEST(ProgressionRun, AGameStoppedAfterItsGameOverKeepsItsBitesAndASecondStartAddsNothing) {
  engine::test_support::TempDataDir dir("shamble-progression-file");
  test_support::WriteSavePastTheTutorial();
  // The scripted loop's steer of its first run after the tutorials, moved to this run's start, without
  // its taps: the run ends at its first death.
  const std::string input = (dir.path() / "no_continue.txt").string();
  {
    std::ifstream in(std::string(SHAMBLE_ASSET_DIR) + "/input/loop_with_continues.txt");
    std::ofstream out(input);
    bool pastTheTutorial = false;
    double shift = 0;
    for (std::string l; std::getline(in, l);) {
      if (l.find("ZombieCollection/SelectButton") != std::string::npos) pastTheTutorial = true;
      if (!pastTheTutorial || l.rfind("t=", 0) != 0 || l.find(" key ") == std::string::npos) continue;
      const double t = std::stod(l.substr(2));
      if (shift == 0) shift = 6.7662 - t;
      out << "t=" << t + shift << l.substr(l.find(' ')) << "\n";
    }
  }
  const std::string data = " --data-dir '" + dir.string() + "'";
  Shamble("--headless --play --seconds 120 --seed 3 --input '" + input + "'" + data);
  auto first = nlohmann::json::parse(Shamble("--print-save" + data), nullptr, false);
  ASSERT_TRUE(first.is_object());
  int bites = 0;
  for (const auto& [key, value] : first.items())
    if (key.rfind("HUMANS_ATE_", 0) == 0) bites += value.template get<int>();
  EXPECT_GT(bites, 0);
  ASSERT_TRUE(first["Civilian"].is_array());
  EXPECT_EQ(first["Civilian"][2], first["HUMANS_ATE_Civilian"]);  // "infect civilians" counts them

  Shamble("--headless --seconds 2" + data);
  auto second = nlohmann::json::parse(Shamble("--print-save" + data), nullptr, false);
  ASSERT_TRUE(second.is_object());
  for (const auto& [key, value] : first.items()) {
    if (key.rfind("HUMANS_ATE_", 0) == 0) {
      EXPECT_EQ(second[key], value) << key;
    }
  }
  EXPECT_EQ(second["Civilian"], first["Civilian"]);
}

}  // namespace
}  // namespace shamble
