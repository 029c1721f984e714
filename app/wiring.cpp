#include "app/wiring.h"

#include "field/acts/acts_manager.h"
#include "field/registry_ports.h"
#include "field/scene_ports.h"
#include "foundation/ports.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "progression/ports.h"
#include "progression/stats/stats_ports.h"

namespace shamble {

namespace {

// The player's controller keeps the acts manager that first starts spawning for it.
class GamePlayerLinePort : public ScenePlayerLinePort {
 public:
  engine::Ref<ActsManager> playerActs;
  void SetPlayerActsManager(ActsManager& acts) override {
    if (!playerActs) playerActs = engine::Ref<ActsManager>(&acts);
  }
};

// Until the screens exist: the player's controller's acts for the unlock flow's tutorial gate.
class GameProgressionScreens : public DefaultProgressionScreensPort {
 public:
  explicit GameProgressionScreens(GamePlayerLinePort& player) : player_(player) {}
  const ActsDataObject* PlayerActsInfo() override {
    if (!PlayerZombieController::playerZombie() || !player_.playerActs) return nullptr;
    return player_.playerActs->actsInfo;
  }

 private:
  GamePlayerLinePort& player_;
};

RegistryPorts registries;
SceneActsPort sceneActs;
GamePlayerLinePort scenePlayer;
StatsPorts stats;
GameProgressionScreens progressionScreens{scenePlayer};

}  // namespace

void WireGame() {
  InstallFoundationPorts({.progression = &stats.foundation});
  LinePorts line = registries.Line();
  line.stats = &stats.line;
  InstallLinePorts(line);
  FieldPorts field = registries.Field();
  field.acts = &sceneActs;
  field.player = &scenePlayer;
  field.progression = &stats.field;
  InstallFieldPorts(field);
  InstallProgressionPorts({.screens = &progressionScreens});
}

void WireGameScene(ActsManager* acts, ZombieLinesMngr* lines) {
  sceneActs.acts = engine::Ref<ActsManager>(acts);
  scenePlayer.lines = engine::Ref<ZombieLinesMngr>(lines);
  scenePlayer.playerActs = engine::Ref<ActsManager>();
}

}  // namespace shamble
