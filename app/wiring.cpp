#include "app/wiring.h"

#include "field/acts/acts_manager.h"
#include "field/registry_ports.h"
#include "field/scene_ports.h"
#include "foundation/ports.h"
#include "line/control/zombie_lines_mngr.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/screens_port.h"

namespace shamble {

namespace {

RegistryPorts registries;
SceneActsPort sceneActs;
ScenePlayerLinePort scenePlayer;
GameScreensPort screens;
GameHudPort hud;

}  // namespace

void WireGame() {
  // The screen manager's state starts afresh with each game the process runs.
  UIScreenManager::Reset();
  InstallFoundationPorts({.screens = &screens});
  LinePorts line = registries.Line();
  line.hud = &hud;
  InstallLinePorts(line);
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
