#include "line/control/zombie_lines_setup.h"

#include <algorithm>
#include <string>

#include "foundation/roster/characters_data_object.h"
#include "line/body/zombie_trail.h"
#include "line/control/ai_zombie_controller.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/input/swipe.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"

namespace shamble {

namespace {

engine::GameObject* Pool(const char* name, engine::GameObject* parent, int size) {
  engine::GameObject* pool = engine::GameObject::Create(name, parent);
  for (int i = 0; i < size; ++i)
    engine::GameObject::Create(std::string(name) + std::to_string(i), pool)->SetActive(false);
  return pool;
}

}  // namespace

ZombieLinesMngr* ZombieLinesSetup::Build(engine::GameObject* parent) const {
  // Tuning the lines cannot work with (a speed of 0, a cap past the trail's reach, death timings that
  // cut the tombstone short) is named in the log once, with the slowest head's speed as the measure.
  if (zombieVars) {
    float slowest = zombieVars->InitialSpeed();
    if (roster)
      for (const CharacterVars& v : roster->characterVarsList)
        slowest = std::min(slowest, v.InitialSpeedOr(zombieVars->InitialSpeed()));
    zombieVars->CheckLimits(slowest, "zombie_data");
  }
  engine::GameObject* root = engine::GameObject::Create("ZombieLines", parent);
  // Wired while inactive: the controllers meet their lines and the manager its controllers at once.
  root->SetActive(false);
  auto* mngr = root->AddComponent<ZombieLinesMngr>();
  mngr->ShieldsPool = Pool("ShieldsPool", root, poolSize);
  mngr->MagnetsPool = Pool("MagnetsPool", root, poolSize);
  mngr->BoomboxPool = Pool("BoomboxPool", root, poolSize);
  mngr->CoinsContainer = engine::GameObject::Create("Coins", root);
  mngr->PickupVars = pickups;
  engine::GameObject* spawn = engine::GameObject::Create("PlayerSpawnPoint", root);
  spawn->transform().setPosition(playerStart);
  for (int i = 0; i <= enemyControllers; ++i) {
    const bool player = i == 0;
    engine::GameObject* holder =
        engine::GameObject::Create(player ? "PlayerControls" : "EnemyControls" + std::to_string(i), root);
    engine::GameObject* lineNode = engine::GameObject::Create(player ? "PlayerLine" : "EnemyLine", holder);
    auto* line = lineNode->AddComponent<ZombieLine>();
    line->zombieVars = zombieVars;
    line->charactersVars = roster;
    line->pickupVars = pickups;
    line->AILine = !player;
    // The line's bodies are parented to it: room for a full line up front.
    const int cap = zombieVars ? zombieVars->MaxCongaLineSize() : 1;
    lineNode->ReserveChildren(static_cast<std::size_t>(std::clamp(cap, 1, ZombieTrail::kCapacity)) + 4);
    ZombieController* c = nullptr;
    if (!player) {
      c = holder->AddComponent<AIZombieController>();
    } else if (makePlayerController) {
      c = makePlayerController(*holder);
    } else {
      auto* pc = holder->AddComponent<PlayerZombieController>();
      pc->swipeControls = holder->AddComponent<Swipe>();
      pc->charactersInfo = roster;
      pc->MyCameraContainer = cameraRig;
      pc->MyCamera = camera;
      c = pc;
    }
    c->linesMngr = mngr;
    c->MyLine = line;
    if (player) c->playerSpawnPoint = spawn;
    if (!player) c->setEnabled(false);
    mngr->zombieControllers.push_back(c);
  }
  root->SetActive(true);
  return mngr;
}

}  // namespace shamble
