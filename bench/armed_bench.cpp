// One frame of eight armed humans (two of each kind) chasing, aiming at and shooting a line of
// zombies that walks a square on the laid-out beach, with the bullet pools, and the heap allocations
// of that frame once everyone has warmed up.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/presentation/camera.h"
#include "engine/services/random.h"
#include "field/armed/armed_human.h"
#include "field/armed/cop_manager.h"
#include "field/humans/human_body_template.h"
#include "field/humans/humans_manager.h"
#include "field/map/beach_builder.h"
#include "field/map/obstacles_manager.h"
#include "field/pathing/astar_manager.h"
#include "field/registry_ports.h"
#include "field/spawning/spawner_manager.h"
#include "field/weapons/bullet.h"
#include "field/weapons/bullets_manager.h"
#include "field/weapons/bullets_manager_template.h"
#include "field/weapons/weapons_data_object.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/control/zombie_lines_setup.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"
#include "tests/support/field_world.h"

namespace {

using namespace shamble;

// Walks the line round a square: a turn every two seconds.
class SquareWalker : public ZombieController {
 protected:
  // Steers by the game clock instead of input: the time is halved, cut to a whole number and taken
  // modulo 4. At 5.0 s that gives leg 2, Left; at 8.0 s it is back at leg 0, Right.
  void MovementUpdate() override {
    static constexpr MoveDir kTurns[] = {MoveDir::Right, MoveDir::Up, MoveDir::Left, MoveDir::Down};
    const int leg = static_cast<int>(engine::Time::time() / 2.0) % 4;
    nextDir = kTurns[leg];
    // The turn is asked for on every update, not just when the leg changes, so it doesn't hang on
    // one particular frame.
    if (ZombieLine* line = MyLine.get()) line->TryMove(nextDir, nextPos, false);
  }
};

// Sets up the whole fight in its constructor, in dependency order: map, line, weapons, armed
// humans, then spawning and warm-up. It must stay alive while frames run, because the line and the
// bodies are given pointers to its members.
struct Fight {
  // The registries answer the line and the field, as in the game.
  RegistryPorts registries;
  // The two scopes come after registries because they are built from its ports; members are
  // destroyed in reverse order, so the scopes end before the registries do.
  ScopedLinePorts lineScope{registries.Line()};
  ScopedFieldPorts fieldScope{registries.Field()};
  CharactersDataObject roster;
  // The size limit of 20 leaves room for the head and the six followers added below.
  ZombieDataObject tuning = ZombieDataObject::FromJson(
      {{"initialSpeed", 3.0}, {"maxSpeed", 6.0}, {"partyPointsWhenLocked", 1}, {"maxCongaLineSize", 20}},
      "bench");

  Fight() {
    engine::Camera* camera = test_support::ResetFieldWorld(5);
    Bullet::logOutcomes = false;
    // Any value of the variable turns the log on, even 0 or an empty one; just its presence is
    // tested.
    ArmedHuman::logEvents = std::getenv("ARMED_LOG") != nullptr;
    if (const CharactersDataObject* shipped = CharactersDataObject::Load()) roster = *shipped;
    // Makes indices 0 to 51 valid whether or not the shipped roster was loaded: a shorter list is
    // filled up with default entries, a longer one is cut.
    roster.characterVarsList.resize(52);
    engine::GameObject::Create("AStarManager")->AddComponent<AStarManager>();
    SpawnerManager::Instance()->MainCam = camera;
    ObstaclesManager* beach = BeachBuilder::Build(engine::GameObject::Create("Beach"));
    // Must be set before SetUpMap, so that the layout mode is fixed when the map is laid out.
    beach->forcedLayout = ObstaclesManager::LayoutMode::Easy;
    beach->SetUpMap();
    ZombieLinesSetup setup;
    setup.zombieVars = &tuning;
    setup.roster = &roster;
    // Puts the clock-driven walker in the player's place, so the line moves without input.
    setup.makePlayerController = [](engine::GameObject& holder) -> ZombieController* {
      return holder.AddComponent<SquareWalker>();
    };
    ZombieLinesMngr* lines = setup.Build();
    engine::Engine::Frame(1.0 / 60.0);
    ZombieController* player = lines->PlayerController();
    // Without a player line there is nothing to chase, so the run stops here instead of timing an
    // empty beach.
    if (!player || !player->MyLine) std::abort();
    ZombieLine* line = player->MyLine.get();
    Humanoid* head =
        HumanoidTemplate::Build(Characters::Civilian, engine::GameObject::Create("Heads"), &roster, false);
    head->SetPlayerMainZombie(true);
    line->Initialize(head->zombie.get(), 0, true, false);
    line->Restart(true);
    // Untouchable, so that the shooting goes on for the whole measurement (else the first hit or an
    // obstacle on the square ends the line and the armed humans stand idle).
    line->SetGodMode(true);
    head->transform().setPosition({20, 0, 14});
    // Follows the move, so that the trail starts from the new position and not from where the body
    // was created. The controller's next position is set to the same point to agree with it.
    head->zombie->InitializeOldPoints();
    player->nextPos = {20, 0, 14};
    for (int i = 0; i < 6; ++i)
      line->AddZombieToQueue(
          HumanoidTemplate::Build(Characters::Civilian, nullptr, &roster, true)->gameObject(), false);
    auto* bulletsRoot = engine::GameObject::Create("Bullets");
    BuildBulletsManager(*bulletsRoot, *WeaponsDataObject::Load());
    auto* cops = engine::GameObject::Create("CopManager")->AddComponent<CopManager>();
    cops->zombieLines = lines;
    cops->bulletsMngr = bulletsRoot->GetComponent<BulletsManager>();
    auto* registry = engine::GameObject::Create("HumansManager")->AddComponent<HumansManager>();
    std::vector<HumanoidPool> pools;
    // The order of the kinds matters: the containers below are taken from pools by index, 0 for
    // Cop up to 3 for Soldier.
    for (Characters kind : {Characters::Cop, Characters::Swat, Characters::Navy, Characters::Soldier}) {
      auto* container = engine::GameObject::Create("Pool");
      // The bodies are switched off, so they wait in their pool until the spawner brings them onto
      // the field.
      for (int i = 0; i < 2; ++i)
        HumanBodyTemplate::Build(kind, container, &roster)->gameObject()->SetActive(false);
      pools.push_back({kind, container});
    }
    cops->copsContainer = pools[0].pool;
    cops->swatContainer = pools[1].pool;
    cops->navyContainer = pools[2].pool;
    cops->armyContainer = pools[3].pool;
    // Comes after the four containers are filled and assigned, since the armed humans are gathered
    // from them.
    cops->CollectArmedHumans();
    registry->Initialize(pools);
    SpawnerManager* spawner = SpawnerManager::Instance();
    // Around the square the line walks.
    auto* marker = engine::GameObject::Create("Marker");
    const engine::Vector3 at[] = {{10, 0, 8}, {38, 0, 8},  {10, 0, 28}, {38, 0, 28},
                                  {24, 0, 4}, {24, 0, 32}, {6, 0, 18},  {44, 0, 18}};
    // Runs on across both loops, so each body gets its own place: the two Navy humans, third kind
    // in the list, take at[4] and at[5]. Four kinds of two use up the eight positions exactly.
    int k = 0;
    for (const HumanoidPool& p : pools)
      for (int i = 0; i < 2; ++i) {
        marker->transform().setPosition(at[k++]);
        spawner->ForceSpawnHumanAtPos(p.pool.get(), marker);
      }
    // 900 frames of 1/60 s are 15 s of game time, nearly two laps of the 8 s square.
    engine::Engine::RunFrames(900, 1.0 / 60.0);  // warm-up: chases, stops and shots have happened
  }
};

void BM_ArmedFrame(benchmark::State& state) {
  Fight fight;
  long long news = 0, frames = 0;
  for (auto _ : state) {
    // Read just around the frame, so the benchmark's own bookkeeping stays out of the count.
    // Relaxed order is enough because the value is used as a plain count and orders no other data.
    const long long before = gHeapAllocations.load(std::memory_order_relaxed);
    engine::Engine::Frame(1.0 / 60.0);
    news += gHeapAllocations.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  state.counters["allocs_per_frame"] = static_cast<double>(news) / static_cast<double>(frames);
  // A check on the measurement: zero shots would mean that the frames timed were not those of a
  // fight. Missing bodies and bodies without an ArmedHuman are passed over.
  int shots = 0;
  for (const auto& body : CopManager::Instance()->allArmedHumans)
    if (const ArmedHuman* armed = body ? body->gameObject()->GetComponent<ArmedHuman>() : nullptr)
      shots += armed->ShotsFired();
  state.counters["shots"] = shots;
}
BENCHMARK(BM_ArmedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
