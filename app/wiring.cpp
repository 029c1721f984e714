#include "app/wiring.h"

#include "app/world_painter.h"
#include "field/acts/acts_manager.h"
#include "field/registry_ports.h"
#include "field/scene_ports.h"
#include "foundation/ports.h"
#include "line/control/zombie_lines_mngr.h"
#include "progression/ports.h"
#include "progression/progression_field_port.h"
#include "progression/progression_foundation_port.h"
#include "progression/score/score_keeper_port.h"
#include "progression/score/score_manager.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/progression_screens_port.h"
#include "screens/screens_port.h"

namespace shamble {

namespace {

RegistryPorts registries;
SceneActsPort sceneActs;
SceneAirStrikesPort sceneAirStrikes;
ScenePlayerLinePort scenePlayer;
GameScreensPort screens;
GameHudPort hud;
// The score keeper: the line's scoring, the coin balance at start-up, the map's score record.
ScoreKeeperPort score;
ProgressionFoundationPort progression;
ProgressionFieldPort fieldProgression;
ProgressionScreens progressionScreens;

}  // namespace

void WireGame() {
  // The screen manager's state starts afresh with each game the process runs.
  UIScreenManager::Reset();
  InstallFoundationPorts({.progression = &progression, .screens = &screens});
  LinePorts line = registries.Line();
  line.score = &score;
  line.hud = &hud;
  InstallLinePorts(line);
  FieldPorts field = registries.Field();
  field.acts = &sceneActs;
  field.player = &scenePlayer;
  field.airStrikes = &sceneAirStrikes;
  field.progression = &fieldProgression;
  InstallFieldPorts(field);
  InstallProgressionPorts({.screens = &progressionScreens});
  // The window's bar: the score keeper's score and balance until the HUD shows them.
  hudReadout().score = &ScoreManager::GetCurScore;
  hudReadout().coins = &ScoreManager::GetCoinAmount;
}

void WireGameScene(ActsManager* acts, ZombieLinesMngr* lines) {
  sceneActs.acts = engine::Ref<ActsManager>(acts);
  sceneAirStrikes.acts = engine::Ref<ActsManager>(acts);
  scenePlayer.lines = engine::Ref<ZombieLinesMngr>(lines);
}

}  // namespace shamble
