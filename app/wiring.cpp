#include "app/wiring.h"

#include "field/acts/acts_manager.h"
#include "field/registry_ports.h"
#include "field/scene_ports.h"
#include "foundation/ports.h"
#include "line/control/zombie_lines_mngr.h"
#include "services/game_services_port.h"

namespace shamble {

namespace {

RegistryPorts registries;
GameServicesPort gameServices;
SceneActsPort sceneActs;
ScenePlayerLinePort scenePlayer;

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
