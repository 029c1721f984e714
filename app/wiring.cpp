#include "app/wiring.h"

#include "field/acts/acts_manager.h"
#include "field/default_ports.h"
#include "field/registry_ports.h"
#include "foundation/ports.h"
#include "line/body/zombie.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/default_ports.h"
#include "line/line/zombie_line.h"
#include "services/game_services_port.h"

namespace shamble {

namespace {

// The game scene's acts manager, as the spawning, the map layout and the air strikes ask for it.
class SceneActs : public DefaultActsPort {
 public:
  engine::Ref<ActsManager> acts;

  void ClearHumans() override {
    if (ActsManager* a = acts.get()) a->ClearHumans();
  }
  engine::Sequence InitialHumans() override {
    ActsManager* a = acts.get();
    return a ? a->SpawnInitialHumans() : engine::Sequence();
  }
  void CreateLivingBackground() override {
    if (ActsManager* a = acts.get()) a->CreateLivingBackground();
  }
  int curWave() override {
    ActsManager* a = acts.get();
    return a ? a->GetCurWave() : 0;
  }
  int airStrikeDistMin() override {
    const Act* act = acts ? acts->CurrentAct() : nullptr;
    return act ? act->airStrikeDistMin : 0;
  }
  int airStrikeDistMax() override {
    const Act* act = acts ? acts->CurrentAct() : nullptr;
    return act ? act->airStrikeDistMax : 0;
  }
};

// The game scene's player, through its lines manager. The acts and the spawning take the player's
// controller as the lines manager knows it (or its first controller before it has found it); the air
// strikes take only the player's controller. SetPlayerActsManager keeps its default: the player's
// controller reaches the acts on its own. The limbo query has no answer yet (it keeps its default).
class ScenePlayerLine : public DefaultPlayerLinePort {
 public:
  engine::Ref<ZombieLinesMngr> lines;

  bool HasPlayerHead() override { return Head() != nullptr; }
  bool IsPlayerHeadActive() override {
    Zombie* z = Head();
    return z && z->gameObject()->activeInHierarchy();
  }
  void SpeedUp(float percentage) override {
    if (ZombieController* c = Player())
      if (ZombieLine* line = c->MyLine.get()) line->SpeedUp(percentage);
  }
  void IncreaseDist(float distance) override {
    if (auto* p = dynamic_cast<PlayerZombieController*>(Player())) p->IncreaseDist(distance);
  }
  bool IsPlayerInputLocked() override {
    auto* p = dynamic_cast<PlayerZombieController*>(Player());
    return p && p->IsInputLocked();
  }
  engine::Vector3 PlayerPosition() override {
    ZombieController* c = Player();
    return c ? c->StartingPos() : engine::Vector3{};
  }
  engine::GameObject* headZombie() override {
    Zombie* head = StrikeHead();
    return head ? head->gameObject() : nullptr;
  }
  engine::Vector3 GetVel() override {
    Zombie* head = StrikeHead();
    return head ? head->GetVel() : engine::Vector3{};
  }
  bool HasShield() override {
    ZombieLine* line = StrikeLine();
    return line && line->HasShield();
  }
  void TryShakeCam() override {
    if (auto* p = dynamic_cast<PlayerZombieController*>(lines ? lines->PlayerController() : nullptr))
      p->TryShakeCam();
  }

 private:
  ZombieController* Player() const {
    ZombieLinesMngr* m = lines.get();
    if (!m) return nullptr;
    if (ZombieController* c = m->PlayerController()) return c;
    return m->zombieControllers.empty() ? nullptr : m->zombieControllers.front().get();
  }
  Zombie* Head() const {
    ZombieController* c = Player();
    ZombieLine* line = c ? c->MyLine.get() : nullptr;
    return line ? line->GetHeadZombie() : nullptr;
  }
  ZombieLine* StrikeLine() const {
    ZombieLinesMngr* m = lines.get();
    ZombieController* player = m ? m->PlayerController() : nullptr;
    return player ? player->MyLine.get() : nullptr;
  }
  Zombie* StrikeHead() const {
    ZombieLine* line = StrikeLine();
    return line ? line->GetHeadZombie() : nullptr;
  }
};

RegistryPorts registries;
GameServicesPort gameServices;
SceneActs sceneActs;
ScenePlayerLine scenePlayer;

}  // namespace

void WireGame() {
  FoundationPorts foundation;
  foundation.services = &gameServices;
  InstallFoundationPorts(foundation);
  InstallLinePorts(registries.Line());
  FieldPorts field = registries.Field();
  field.acts = &sceneActs;
  field.player = &scenePlayer;
  InstallFieldPorts(field);
}

void WireGameScene(ActsManager* acts, ZombieLinesMngr* lines) {
  sceneActs.acts = engine::Ref<ActsManager>(acts);
  scenePlayer.lines = engine::Ref<ZombieLinesMngr>(lines);
}

}  // namespace shamble
