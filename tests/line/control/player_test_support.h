// The player's controller tests' scene: a fresh engine, the lines manager as the game builds it (the
// player's controller with its touch reader on "PlayerControls"), a camera rig, a roster and tuning,
// and every call the controller makes outside the line recorded in order with its arguments.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/services/random.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/neighbours.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "line/control/player_hooks.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/control/zombie_lines_setup.h"
#include "line/input/swipe.h"
#include "line/line/line_services.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"

namespace shamble::player_test {

inline const char* DirName(MoveDir d) {
  switch (d) {
    case MoveDir::Up:
      return "Up";
    case MoveDir::Down:
      return "Down";
    case MoveDir::Left:
      return "Left";
    case MoveDir::Right:
      return "Right";
    default:
      return "None";
  }
}

class PlayerTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;  // one fixed step per frame
  // Pixels on the screen where every scripted touch begins.
  static constexpr float kTouchX = 300, kTouchY = 500;
  // Calls made every frame; left out of the recorded order unless a test asks for them.
  inline static const std::set<std::string> kPerFrame = {
      "HudUpdateZombieCount", "SetSavedFloat", "GetCurScore", "ShowArrows", "HideArrow", "IsActiveChallenge"};

  void SetUp() override {
    engine::Engine::Reset();
    ResetLineServices();
    ResetPlayerHooks();
    ResetNeighbours();
    MapManager::Restart();
    engine::Random::InitState(7);
    roster.characterVarsList.resize(52);
    for (int i = 0; i < 52; ++i) roster.charactersList.push_back(static_cast<Characters>(i));
    for (Characters c : {Characters::Civilian, Characters::Cop, Characters::Grandma, Characters::Grandpa})
      roster.Vars(c)->enabled = true;
    for (auto& v : roster.characterVarsList) v.partyPointsBonus = {1};
    tuning = ZombieDataObject::FromJson({{"initialSpeed", 5.0},
                                         {"maxSpeed", 8.0},
                                         {"partyPointsWhenLocked", 1},
                                         {"maxCongaLineSize", 10},
                                         {"limboDuration", 3},
                                         {"limboCooldown", 1.0},
                                         {"lineDeathPresentationTime", 0.5},
                                         {"lineDeathWaitAfterPresentation", 0.5},
                                         {"lineDeathCameraZoomDelay", 0.0}},
                                        "test_tuning");
    ClearRecord();
    Record();
    humanPool = engine::GameObject::Create("HumanPool");
    rig = engine::GameObject::Create("CameraRig");
    rig->transform().setPosition({24.5f, 30.0f, 6.0f});
    rig->transform().setEulerAngles({60.0f, 0.0f, 0.0f});
    cam = engine::GameObject::Create("GameCamera", rig);
    ZombieLinesSetup setup;
    setup.zombieVars = &tuning;
    setup.roster = &roster;
    setup.playerStart = start;
    setup.cameraRig = rig;
    setup.camera = cam;
    mngr = setup.Build();
    c = static_cast<PlayerZombieController*>(mngr->zombieControllers[0].get());
    line = c->MyLine.get();
    engine::Engine::Frame(0.0);
  }
  void TearDown() override {
    engine::Engine::Reset();
    ResetLineServices();
    ResetPlayerHooks();
    ResetNeighbours();
    MapManager::Restart();
  }

  void Rec(const std::string& name, const std::string& args = "") {
    all.push_back(name + "(" + args + ")");
    if (!kPerFrame.count(name)) calls.push_back(all.back());
  }
  static std::string I(int v) { return std::to_string(v); }
  static std::string F(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  std::string Body(const Humanoid* h) const { return h ? CharacterName(h->MyType) : "none"; }
  std::string Token(const void* p) const { return p ? "object" : "none"; }

  // Every outside call recorded; the answers come from the fixture's fields.
  void Record() {
    LineServices& s = lineServices();
    s.ReportEvent = [this](const std::string& e) { Rec("Report", e); };
    s.IncrementIntStat = [this](const char* st, int n) {
      Rec("IncrementStat", std::string(st) + "," + I(n));
    };
    s.GetSavedInt = [this](const char* key, int fallback) {
      auto it = saved.find(key);
      return it == saved.end() ? fallback : it->second;
    };
    s.IsInCameraView = [](const engine::Vector3&) { return true; };
    PlayerHooks& h = playerHooks();
    h.ResetScore = [this] { Rec("ResetScore"); };
    h.SetCongaLineSize = [this](int n) { Rec("SetCongaLineSize", I(n)); };
    h.GetCurScore = [this] {
      Rec("GetCurScore");
      return score;
    };
    h.IncreaseWalkScore = [this](int t, int p) { Rec("IncreaseWalkScore", I(t) + "," + I(p)); };
    h.AteHuman = [this](Humanoid* b, int m) { Rec("ScoreAteHuman", Body(b) + "," + I(m)); };
    h.AddLimboScore = [this](LimboType t, int m) {
      Rec("AddLimboScore", I(static_cast<int>(t)) + "," + I(m));
    };
    h.GrabbedPowerup = [this](LinePickup* p, int m) { Rec("ScoreGrabbedPowerup", Token(p) + "," + I(m)); };
    h.PlayerGrabCoin = [this](Humanoid* b) {
      Rec("PlayerGrabCoin", Body(b));
      return 2;
    };
    h.ShouldCastleGrantCoin = [this] {
      Rec("ShouldCastleGrantCoin");
      return true;
    };
    h.SmashedSandCastle = [this](LineSandCastle* sc, Humanoid* b, int m, bool g) {
      Rec("ScoreSmashedSandCastle", Token(sc) + "," + Body(b) + "," + I(m) + "," + (g ? "true" : "false"));
      return 3;
    };
    h.ScoreGameOver = [this] { Rec("ScoreGameOver"); };
    h.SetChallengeValue = [this](const char* ch, int v) {
      Rec("SetChallengeValue", std::string(ch) + "," + I(v));
    };
    h.IncrementChallengeValue = [this](const char* ch, int v) {
      Rec("IncrementChallengeValue", std::string(ch) + "," + I(v));
    };
    h.IsActiveChallenge = [this](const char* ch) {
      Rec("IsActiveChallenge", ch);
      return activeChallenge == ch;
    };
    h.SetStatValue = [this](const char* st, int v) { Rec("SetStatValue", std::string(st) + "," + I(v)); };
    h.StatsDoLimbo = [this](LimboType t) { Rec("StatsDoLimbo", I(static_cast<int>(t))); };
    h.StatsGrabbedPowerup = [this](LinePickup* p) { Rec("StatsGrabbedPowerup", Token(p)); };
    h.HudSetPowerup = [this](LinePickup* p, ZombieLine* l) { Rec("HudSetPowerup", Token(p) + "," + Token(l)); };
    h.HudUpdatePowerupTimer = [this](float s) { Rec("HudUpdatePowerupTimer", F(s)); };
    h.HudRemovePowerup = [this](PickupType t) { Rec("HudRemovePowerup", I(static_cast<int>(t))); };
    h.HudUpdateZombieCount = [this](ZombieLine* l) { Rec("HudUpdateZombieCount", Token(l)); };
    h.ShowArrows = [this](bool on) { Rec("ShowArrows", on ? "true" : "false"); };
    h.HideArrow = [this](MoveDir d) { Rec("HideArrow", DirName(d)); };
    h.HasContinued = [this] { return continued; };
    h.TutorialEvent = [this](const char* e) {
      Rec("TutorialEvent", e);
      return false;
    };
    h.TutorialZombieCollected = [this] { Rec("TutorialZombieCollected"); };
    h.TutorialPopupReady = [this] { return popupReady; };
    h.TutorialPopupFinished = [this] { return popupFinished; };
    h.TutorialPopupDismiss = [this] { Rec("TutorialPopupDismiss"); };
    h.GameOver = [this] { Rec("GameManagerGameOver"); };
    h.SetHeadZombie = [this](Characters k) { Rec("SetHeadZombie", CharacterName(k)); };
    h.SetLineLength = [this](int n) { Rec("SetLineLength", I(n)); };
    h.IncrementLimboVolley = [this] { Rec("IncrementLimboVolley"); };
    h.IncrementLimboBar = [this] { Rec("IncrementLimboBar"); };
    h.IncrementLimboChair = [this] { Rec("IncrementLimboChair"); };
    h.IncrementAchievementProgress = [this](const char* k, int n) {
      Rec("IncrementAchievementProgress", std::string(k) + "," + I(n));
    };
    h.HapticImpact = [this](HapticsImpactFeedback f) { Rec("HapticImpact", I(static_cast<int>(f))); };
    h.SetSelfieCamera = [this](MoveDir d, Humanoid* b, bool force) {
      Rec("SetSelfieCamera", std::string(DirName(d)) + "," + Body(b) + "," + (force ? "true" : "false"));
    };
    h.PickupKind = [this](LinePickup*) { return pickupKind; };
    h.PickupGrabbed = [this](LinePickup* p) { Rec("PickupGrabbed", Token(p)); };
    h.PickupStop = [this](LinePickup* p) { Rec("PickupStop", Token(p)); };
    h.IncrementSavedInt = [this](const char* key) {
      ++saved[key];
      Rec("IncrementSavedInt", key);
    };
    h.SetSavedFloat = [this](const std::string& key, float v) {
      savedFloats[key] = v;
      Rec("SetSavedFloat", key);
    };
    ScreenHooks& sc = neighbours().screens;
    sc.IsTutorialCompleted = [this] { return tutorialCompleted; };
    sc.OnFirstTutorial = [this] { return firstTutorial; };
    sc.IsInHUD = [this] { return inHUD; };
  }

  // Frames of 1/50 s, one fixed step each.
  static void Steps(int n) { engine::Engine::RunFrames(n, kStep); }
  Humanoid* Head() const { return c->HeadBody(); }
  engine::Vector3 HeadPos() const { return Head()->transform().position(); }

  // A run as the play button and the intro countdown start it; the record starts after it.
  void StartRun() {
    c->Initialize();
    Steps(2);
    EventManager::TriggerEvent("CountdownComplete");
    Steps(1);
  }
  // A swipe of the first finger by (dx, dy) pixels: down, a frame, the move (recognised this frame),
  // a frame, lifted, a frame.
  static void SwipeBy(float dx, float dy) {
    engine::Input::TouchDown(0, {kTouchX, kTouchY});
    Steps(1);
    engine::Input::TouchMove(0, {kTouchX + dx, kTouchY + dy});
    Steps(1);
    engine::Input::TouchUp(0);
    Steps(1);
  }
  static void Tap() {
    engine::Input::TouchDown(0, {kTouchX, kTouchY});
    Steps(1);
    engine::Input::TouchUp(0);
    Steps(1);
  }
  // The recorded calls that start with this name.
  std::vector<std::string> Named(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& s : all)
      if (s.compare(0, name.size() + 1, name + "(") == 0) out.push_back(s);
    return out;
  }
  void ClearRecord() {
    calls.clear();
    all.clear();
  }
  Humanoid* MakeBody(Characters kind, engine::Vector3 pos, bool human = true) {
    Humanoid* b = HumanoidTemplate::Build(kind, humanPool, &roster, human);
    b->transform().setPosition(pos);
    return b;
  }
  // A human of `kind` bitten at the head.
  void Bite(Characters kind) { line->AddZombieToQueue(MakeBody(kind, HeadPos())->gameObject(), false); }

  CharactersDataObject roster;
  ZombieDataObject tuning;
  engine::Vector3 start{24.0f, 0.0f, 20.0f};
  engine::GameObject* humanPool = nullptr;
  engine::GameObject* rig = nullptr;
  engine::GameObject* cam = nullptr;
  ZombieLinesMngr* mngr = nullptr;
  PlayerZombieController* c = nullptr;
  ZombieLine* line = nullptr;

  std::vector<std::string> calls;  // without the per-frame calls
  std::vector<std::string> all;
  std::map<std::string, int> saved;
  std::map<std::string, float> savedFloats;
  int score = 0;
  std::string activeChallenge;
  bool continued = false, tutorialCompleted = false, firstTutorial = false, inHUD = true;
  bool popupReady = true, popupFinished = true;
  PickupType pickupKind = PickupType::None;
};

}  // namespace shamble::player_test
