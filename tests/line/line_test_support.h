// The line tests' scene: a fresh engine, the lines manager with the player's and five enemy
// controllers, a human pool, a roster and tuning chosen per test, and recording services.
#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/services/random.h"
#include "foundation/field/fx_manager.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/roster/pickup_data_object.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/control/zombie_lines_setup.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {

// A controller driven by the test: each frame it asks its line to move toward `nextDir`, with a tap
// when `tap` is set (cleared after one frame); every hook call is counted.
class ScriptedController : public ZombieController {
 public:
  bool tap = false;
  bool awaitsTutorial = false;
  int updates = 0, gameOvers = 0, ateHumans = 0, addedZombies = 0, stops = 0, restarts = 0;
  int selfies = 0, coinGrabs = 0, castleSmashes = 0, cameraResets = 0;
  // What the coin and castle hooks pay.
  int coinsPerGrab = 1, castleCoins = 0;
  std::vector<float> zoomDelays;
  std::vector<LimboType> limbos;
  std::vector<LinePickup*> powerups;
  std::vector<PickupType> removedPowerups;
  float lastTimer = -1;

  void GameOver() override { ++gameOvers; }
  void DoingLimbo(LimboType type) override { limbos.push_back(type); }
  void TakeSelfie() override { ++selfies; }
  void SetCameraTransforms() override { ++cameraResets; }
  void SetPowerup(LinePickup* pickup) override { powerups.push_back(pickup); }
  void RemovePowerup(PickupType type) override { removedPowerups.push_back(type); }
  void UpdatePowerupTimer(float remaining) override { lastTimer = remaining; }
  int GrabCoin() override {
    ++coinGrabs;
    return coinsPerGrab;
  }
  int SmashedSandCastle(LineSandCastle*) override {
    ++castleSmashes;
    return castleCoins;
  }
  void AteHuman(Humanoid*) override { ++ateHumans; }
  void AddedZombie(Zombie*) override { ++addedZombies; }
  void Stop() override {
    ++stops;
    ZombieController::Stop();
  }
  void Restart() override { ++restarts; }
  void ResetCameraParentAndZoom(float delay) override { zoomDelays.push_back(delay); }
  bool AwaitsInputTutorial() const override { return awaitsTutorial; }

 protected:
  void MovementUpdate() override {
    ++updates;
    if (ZombieLine* line = MyLine.get()) line->TryMove(nextDir, nextPos, tap);
    tap = false;
  }
};

class LineTest : public ::testing::Test {
 protected:
  test_support::ScopedLineDoubles lineDoubles;
  static nlohmann::ordered_json DefaultTuning() {
    return {{"initialSpeed", 5.0},
            {"maxSpeed", 8.0},
            {"partyPointsWhenLocked", 1},
            {"maxCongaLineSize", 10},
            {"limboDuration", 3},
            {"limboCooldown", 1.0},
            {"limboDancerDuration", 5},
            {"lineDeathPresentationTime", 0.5},
            {"lineDeathWaitAfterPresentation", 0.5}};
  }

  void SetUp() override {
    engine::Engine::Reset();
    MapManager::Restart();
    engine::Random::InitState(7);
    roster.characterVarsList.resize(52);
    for (int i = 0; i < 52; ++i) roster.charactersList.push_back(static_cast<Characters>(i));
    Tune(DefaultTuning());
    pickups =
        PickupDataObject::FromJson({{"shieldScoreMultiplier", 1.5},
                                    {"magnetTiers", {{{"Timer", 10.0}, {"Radius", 3.0}, {"FlySpeed", 6.0}}}},
                                    {"shieldTiers", {{{"Timer", 10.0}}}},
                                    {"boomboxTiers", {{{"Timer", 8.0}, {"Radius", 4.0}}}}},
                                   "test_pickups");
    lineDoubles.spawning.fn.IsInCameraView = [this](const engine::Vector3&) { return inView; };
    lineDoubles.stats.fn.StatsAteHuman = [this](Humanoid&) { ++statsAte; };
    lineDoubles.tutorial.fn.TutorialPlayerDeath = [this] { ++tutorialDeaths; };
    lineDoubles.hub.fn.ReportEvent = [this](const std::string& e) { events.push_back(e); };
    humanPool = engine::GameObject::Create("HumanPool");
    ZombieLinesSetup setup;
    setup.zombieVars = &tuning;
    setup.roster = &roster;
    setup.pickups = &pickups;
    setup.makePlayerController = [](engine::GameObject& holder) -> ZombieController* {
      return holder.AddComponent<ScriptedController>();
    };
    mngr = setup.Build();
    player = static_cast<ScriptedController*>(mngr->zombieControllers[0].get());
    line = player->MyLine.get();
    // The manager and the lines start on the first frame.
    engine::Engine::Frame(0.0);
  }
  void TearDown() override {
    engine::Engine::Reset();
    MapManager::Restart();
  }

  void Tune(const nlohmann::ordered_json& j) { tuning = ZombieDataObject::FromJson(j, "test_tuning"); }

  Humanoid* Body(Characters kind, engine::Vector3 pos, bool human = true) {
    Humanoid* b = HumanoidTemplate::Build(kind, humanPool, &roster, human);
    b->transform().setPosition(pos);
    return b;
  }

  // The player's run as its controller starts it: a head at `pos` facing -z, standing, with a fresh trail.
  Zombie* StartPlayerLine(engine::Vector3 pos, Characters kind = Characters::Civilian) {
    Humanoid* head = Body(kind, pos, false);
    head->SetPlayerMainZombie(true);
    line->Initialize(head->zombie.get(), 0, false, false);
    line->Restart(true);
    head->transform().setPosition(pos);
    head->zombie->InitializeOldPoints();
    player->nextPos = pos;
    return head->zombie.get();
  }

  // Bites `n` humans standing at the head (humans join at index 1).
  void Bite(int n, Characters kind = Characters::Civilian) {
    for (int i = 0; i < n; ++i) {
      Zombie* head = line->GetHeadZombie();
      line->AddZombieToQueue(Body(kind, head->transform().position())->gameObject(), false);
    }
  }

  // The player's line of `n` zombies walking down from (10, 0, 30) for 0.6 s, its trail grown; the head.
  Zombie* WalkDown(int n) {
    Zombie* head = StartPlayerLine({10, 0, 30});
    Bite(n - 1);
    player->nextDir = MoveDir::Down;
    Steps(30);
    return head;
  }

  ZombieController* Enemy(int i) { return mngr->zombieControllers[static_cast<std::size_t>(i)].get(); }
  // An enemy line of `n` zombies standing at `at` on enemy controller i; its line.
  ZombieLine* EnemyLine(int i, engine::Vector3 at, int n) {
    ZombieController* enemy = Enemy(i);
    enemy->InitializeActEnemyLine(Body(Characters::Civilian, at, false)->zombie.get());
    for (int k = 1; k < n; ++k)
      enemy->MyLine->AddZombieToQueue(Body(Characters::Civilian, at, false)->gameObject(), true);
    return enemy->MyLine.get();
  }

  // Runs frames of 1/50 s, one fixed step each.
  static void Steps(int n) { engine::Engine::RunFrames(n, 0.02); }

  CharactersDataObject roster;
  ZombieDataObject tuning;
  PickupDataObject pickups;
  engine::GameObject* humanPool = nullptr;
  ZombieLinesMngr* mngr = nullptr;
  ScriptedController* player = nullptr;
  ZombieLine* line = nullptr;
  bool inView = true;
  int statsAte = 0, tutorialDeaths = 0;
  std::vector<std::string> events;
};

}  // namespace shamble::line_test
