#include "app/wiring.h"

#include "app/share_templates.h"
#include "field/acts/acts_manager.h"
#include "field/registry_ports.h"
#include "field/scene_ports.h"
#include "foundation/ports.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "progression/ports.h"
#include "progression/progression_field_port.h"
#include "progression/progression_foundation_port.h"
#include "progression/score/score_keeper_port.h"
#include "progression/score/score_manager.h"
#include "progression/stats/stats_ports.h"
#include "screens/hud/hud_field_port.h"
#include "screens/hud/hud_score_port.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/progression_screens_port.h"
#include "screens/screens_port.h"
#include "services/game_services_port.h"
#include "services/sharing/selfie_camera.h"
#include "services/social/social_port.h"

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

// The screens' answers, with the player's controller's acts for the unlock flow's tutorial gate.
class GameProgressionScreens : public ProgressionScreens {
 public:
  explicit GameProgressionScreens(GamePlayerLinePort& player) : player_(player) {}
  const ActsDataObject* PlayerActsInfo() override {
    if (!PlayerZombieController::playerZombie() || !player_.playerActs) return nullptr;
    return player_.playerActs->actsInfo;
  }

 private:
  GamePlayerLinePort& player_;
};

// The HUD's answers, with the selfie rig of the game scene taking the line's selfies.
class GameLineHudPort : public GameHudPort {
 public:
  void SetSelfieCamera(MoveDir dir, Humanoid* body, bool force) override {
    if (SelfieCamera* rig = SceneSelfieCamera()) rig->SetCamera(dir, body, force);
  }
};

RegistryPorts registries;
// The game services: the run's score to the leaderboard.
GameSocialPort social;
GameServicesPort gameServices;
SceneActsPort sceneActs;
SceneAirStrikesPort sceneAirStrikes;
GamePlayerLinePort scenePlayer;
GameScreensPort screens;
GameLineHudPort hud;
// The score keeper: the line's scoring, the coin balance at start-up, the map's score record.
ScoreKeeperPort score;
// The statistics: the line's statistic events.
ProgressionStatsPort stats;
// The statistics and the score keeper in one each: the foundation's start-up, purchases and
// collection bonuses with the coin balance; the acts' unlock and wave queries with the score record.
ProgressionFoundationPort progression;
ProgressionFieldPort fieldProgression;
GameProgressionScreens progressionScreens{scenePlayer};
// The HUD: the score keeper's score, coins and new-best celebration.
HudScorePort scoreHud;
// The HUD: the acts' wave meter and banner, the brain button for the air strikes.
HudFieldScreensPort hudField;

}  // namespace

void WireGame() {
  // The screen manager's state starts afresh with each game the process runs.
  UIScreenManager::Reset();
  InstallFoundationPorts({.progression = &progression, .screens = &screens, .services = &gameServices});
  LinePorts line = registries.Line();
  line.score = &score;
  line.hud = &hud;
  line.stats = &stats;
  InstallLinePorts(line);
  FieldPorts field = registries.Field();
  field.acts = &sceneActs;
  field.player = &scenePlayer;
  field.airStrikes = &sceneAirStrikes;
  field.progression = &fieldProgression;
  field.screens = &hudField;
  InstallFieldPorts(field);
  InstallProgressionPorts({.hud = &scoreHud, .screens = &progressionScreens, .social = &social});
}

void WireGameScene(ActsManager* acts, ZombieLinesMngr* lines) {
  sceneActs.acts = engine::Ref<ActsManager>(acts);
  sceneAirStrikes.acts = engine::Ref<ActsManager>(acts);
  scenePlayer.lines = engine::Ref<ZombieLinesMngr>(lines);
  scenePlayer.playerActs = engine::Ref<ActsManager>();
}

}  // namespace shamble
