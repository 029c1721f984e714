// The humans tests' beach: a fresh engine, a camera over the whole beach, the path and spawn
// managers, effect pools, the human registry and a pool of bodies per kind built with a test tuning,
// plus a grid check for cells typed Human with no living human on them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/presentation/camera.h"
#include "engine/services/random.h"
#include "field/humans/human_behaviour.h"
#include "field/humans/human_body_template.h"
#include "field/humans/human_data_object.h"
#include "field/humans/humans_manager.h"
#include "field/pathing/astar_manager.h"
#include "field/registry_ports.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "tests/field/support/fake_effect_pools.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/field_world.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::humans_test {

class HumansTest : public ::testing::Test {
 protected:
  // The registries answer what no test double does, as in the game.
  RegistryPorts registries;
  test_support::ScopedLineDoubles lineDoubles{registries.Line()};
  test_support::ScopedFieldDoubles fieldDoubles{registries.Field()};
  void SetUp() override {
    camera = test_support::ResetFieldWorld(11);
    HumanBehaviour::eventSink = nullptr;
    roster.characterVarsList.resize(52);
    for (int i = 0; i < 52; ++i) roster.charactersList.push_back(static_cast<Characters>(i));
    tuning.initialSpeed = 2.0f;
    tuning.speedDelta = 0.3f;
    tuning.panicSpeedMultiplier = 2.0f;
    tuning.panicMaxTime = 3.0f;
    tuning.getTiredTime = 1.0f;
    tuning.tiredCooldown = 1.0f;
    tuning.panicEyesight = 5.0f;
    engine::GameObject::Create("AStarManager")->AddComponent<AStarManager>();
    spawner = SpawnerManager::Instance();
    spawner->MainCam = camera;
    fieldDoubles.player.fn.HasPlayerHead = [] { return true; };
    fx = test_support::MakeEffectPools({"Stun", "Knockout", "Swing", "ZombieAttack"});
    registry = engine::GameObject::Create("HumansManager")->AddComponent<HumansManager>();
  }
  void TearDown() override {
    HumanBehaviour::eventSink = nullptr;
    engine::Engine::Reset();
    MapManager::Restart();
  }

  // A pool of `n` idle bodies of the kind with the test tuning, known to the registry.
  engine::GameObject* Pool(Characters kind, int n) {
    auto* container = engine::GameObject::Create(std::string(CharacterName(kind)) + " Pool");
    for (int i = 0; i < n; ++i) {
      Humanoid* b = HumanBodyTemplate::Build(kind, container, &roster);
      b->humansInfo = &tuning;
      b->gameObject()->setName(std::string(CharacterName(kind)) + " " + std::to_string(i));
      b->gameObject()->SetActive(false);
    }
    pools.push_back({kind, container});
    registry->Initialize(pools);
    return container;
  }

  // A spawn point accepting humans at the cell.
  SpawnPoint* Point(float x, float z) {
    auto* obj = engine::GameObject::Create("Point");
    obj->transform().setPosition({x, 0, z});
    auto* p = obj->AddComponent<SpawnPoint>();
    p->m_Flags = SpawnPoint::Human;
    spawner->AddSpawnPoint(p);
    return p;
  }

  // The pool's first idle body placed at the point as a human (the spawner's own placing).
  HumanBehaviour* Place(engine::GameObject* container, engine::Vector3 at) {
    auto* marker = engine::GameObject::Create("Marker");
    marker->transform().setPosition(at);
    engine::GameObject* before = nullptr;
    for (auto* c : container->children())
      if (!c->activeSelf()) {
        before = c;
        break;
      }
    spawner->ForceSpawnHumanAtPos(container, marker);
    marker->SetActive(false);
    return before ? before->GetComponent<HumanBehaviour>() : nullptr;
  }

  // Cells typed Human whose occupant is not a living human (an active body with its human part on).
  static std::vector<std::string> GhostHumanCells() {
    std::vector<std::string> ghosts;
    for (int x = 0; x < MapManager::MapWidth; ++x)
      for (int y = 0; y < MapManager::MapHeight; ++y) {
        if (MapManager::GetTile(x, y) != TileTypes::Human) continue;
        engine::GameObject* o = MapManager::GetOccupant(x, y);
        Humanoid* b = o ? o->GetComponent<Humanoid>() : nullptr;
        const bool living = b && o->activeInHierarchy() && b->bIsHuman && b->human && b->human->enabled();
        if (!living)
          ghosts.push_back(std::to_string(x) + "," + std::to_string(y) + " (" + (o ? o->name() : "nobody") +
                           ")");
      }
    return ghosts;
  }

  // Frames of 1/50 s, one fixed step each.
  static void Steps(int n) { engine::Engine::RunFrames(n, 0.02); }

  CharactersDataObject roster;
  HumanDataObject tuning;
  engine::Camera* camera = nullptr;
  SpawnerManager* spawner = nullptr;
  FXManager* fx = nullptr;
  HumansManager* registry = nullptr;
  std::vector<HumanoidPool> pools;
};

}  // namespace shamble::humans_test
