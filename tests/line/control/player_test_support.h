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
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/control/zombie_lines_setup.h"
#include "line/input/swipe.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"
#include "tests/support/foundation_port_doubles.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::player_test {

// Builds a one-player scene on a reset engine and turns the controller's calls to the outside into
// text that tests compare. SetUp installs recording lambdas before it builds the lines manager;
// each recorded call goes through Rec into all, and also into calls unless its name is in
// kPerFrame. Answers to the controller come from fixture fields read at the moment of the call, so
// a test can change score or inHUD in the middle of a run. StartRun, SwipeBy and Tap feed events
// and input and then step frames, since the controller acts on them as frames run.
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

// The recording lambdas capture this fixture, and the scene holds pointers to its roster and
// tuning. TearDown therefore resets the engine while those members still exist.
class PlayerTest : public ::testing::Test {
 protected:
  test_support::ScopedLineDoubles lineDoubles;
  test_support::ScopedFoundationDoubles foundationDoubles;
  // At speed 5 a walking head covers 5 * 0.02 = 0.1 units a frame, so 25 frames are half a second
  // and 2.5 units.
  static constexpr double kStep = 0.02;  // one fixed step per frame
  // Pixels on the screen where every scripted touch begins.
  static constexpr float kTouchX = 300, kTouchY = 500;
  // Calls made every frame; left out of the recorded order unless a test asks for them.
  inline static const std::set<std::string> kPerFrame = {
      "HudUpdateZombieCount", "SetSavedFloat", "GetCurScore", "ShowArrows", "HideArrow", "IsActiveChallenge"};

  // May run more than once in a test, as the tests that loop over cases do. The scene and the
  // record are made anew, but fields such as saved, score and activeChallenge keep whatever the
  // test put in them.
  void SetUp() override {
    engine::Engine::Reset();
    MapManager::Restart();
    // A fixed seed makes the engine's random draws repeat from run to run.
    engine::Random::InitState(7);
    // The entries must exist before Vars is asked for one below. With 52 kinds the last valid
    // index is 51, which is why the saved-zombie test tries 52 and -4 as values outside the
    // roster.
    roster.characterVarsList.resize(52);
    for (int i = 0; i < 52; ++i) roster.charactersList.push_back(static_cast<Characters>(i));
    // Only these four kinds are switched on. A saved zombie of another kind falls back to
    // Civilian, as the test with saved value 7 expects.
    for (Characters c : {Characters::Civilian, Characters::Cop, Characters::Grandma, Characters::Grandpa})
      roster.Vars(c)->enabled = true;
    // The same bonus for every kind keeps the expected multipliers independent of who was bitten:
    // 1 for the head alone, 2 after one bite.
    for (auto& v : roster.characterVarsList) v.partyPointsBonus = {1};
    // The two death times add up to 0.5 + 0.5 = 1 second, or 50 frames, so tests step 55 or 60
    // frames after a death before they continue the run.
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
    // Must come before Build, so that calls made while the scene is being built already reach the
    // recording doubles.
    Record();
    humanPool = engine::GameObject::Create("HumanPool");
    rig = engine::GameObject::Create("CameraRig");
    // The restart test expects the rig back at exactly this position; change both together.
    rig->transform().setPosition({24.5f, 30.0f, 6.0f});
    rig->transform().setEulerAngles({60.0f, 0.0f, 0.0f});
    cam = engine::GameObject::Create("GameCamera", rig);
    ZombieLinesSetup setup;
    setup.zombieVars = &tuning;
    setup.roster = &roster;
    // The start is handed over here, so changing the field later moves nothing until SetUp runs
    // again.
    setup.playerStart = start;
    setup.cameraRig = rig;
    setup.camera = cam;
    mngr = setup.Build();
    // The cast is unchecked and relies on the player's controller being the first in the list.
    c = static_cast<PlayerZombieController*>(mngr->zombieControllers[0].get());
    line = c->MyLine.get();
    // A frame of zero length: the scene gets its first frame without any game time passing.
    engine::Engine::Frame(0.0);
  }
  // Afterwards c, line, rig and the other raw pointers refer to the discarded scene and must not
  // be used until SetUp fills them again.
  void TearDown() override {
    engine::Engine::Reset();
    MapManager::Restart();
  }

  // The filter looks at the bare name, not the arguments. A per-frame call is still in all, so
  // Named("ShowArrows") finds it although calls does not hold it.
  void Rec(const std::string& name, const std::string& args = "") {
    all.push_back(name + "(" + args + ")");
    if (!kPerFrame.count(name)) calls.push_back(all.back());
  }
  static std::string I(int v) { return std::to_string(v); }
  // %g drops trailing zeros, so 2.5f becomes "2.5" and 2.0f becomes "2"; expected strings must be
  // written that way.
  static std::string F(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
  }
  // A body is recorded by its kind, so two bodies of one kind look the same in the record.
  std::string Body(const Humanoid* h) const { return h ? CharacterName(h->MyType) : "none"; }
  // Only tells null from non-null and never reads through the pointer, which lets a test pass the
  // address of a plain int as a sand castle.
  std::string Token(const void* p) const { return p ? "object" : "none"; }

  // Every outside call recorded; the answers come from the fixture's fields.
  void Record() {
    auto& s = lineDoubles;
    s.hub.fn.ReportEvent = [this](const std::string& e) { Rec("Report", e); };
    s.stats.fn.IncrementIntStat = [this](const char* st, int n) {
      Rec("IncrementStat", std::string(st) + "," + I(n));
    };
    // Looks the key up with find because operator[] would insert a zero, and the next read would
    // return that instead of the caller's fallback.
    s.hub.fn.GetSavedInt = [this](const char* key, int fallback) {
      auto it = saved.find(key);
      return it == saved.end() ? fallback : it->second;
    };
    s.spawning.fn.IsInCameraView = [](const engine::Vector3&) { return true; };
    auto& h = lineDoubles;
    h.score.fn.ResetScore = [this] { Rec("ResetScore"); };
    h.score.fn.SetCongaLineSize = [this](int n) { Rec("SetCongaLineSize", I(n)); };
    h.score.fn.GetCurScore = [this] {
      Rec("GetCurScore");
      return score;
    };
    h.score.fn.IncreaseWalkScore = [this](int t, int p) { Rec("IncreaseWalkScore", I(t) + "," + I(p)); };
    h.score.fn.AteHuman = [this](Humanoid* b, int m) { Rec("ScoreAteHuman", Body(b) + "," + I(m)); };
    h.score.fn.AddLimboScore = [this](LimboType t, int m) {
      Rec("AddLimboScore", I(static_cast<int>(t)) + "," + I(m));
    };
    h.score.fn.GrabbedPowerup = [this](LinePickup* p, int m) {
      Rec("ScoreGrabbedPowerup", Token(p) + "," + I(m));
    };
    h.score.fn.PlayerGrabCoin = [this](Humanoid* b) {
      Rec("PlayerGrabCoin", Body(b));
      return 2;
    };
    // The answer true comes back as the last argument of ScoreSmashedSandCastle, and that is how a
    // test sees it was passed on.
    h.score.fn.ShouldCastleGrantCoin = [this] {
      Rec("ShouldCastleGrantCoin");
      return true;
    };
    h.score.fn.SmashedSandCastle = [this](LineSandCastle* sc, Humanoid* b, int m, bool g) {
      Rec("ScoreSmashedSandCastle", Token(sc) + "," + Body(b) + "," + I(m) + "," + (g ? "true" : "false"));
      return 3;
    };
    h.score.fn.ScoreGameOver = [this] { Rec("ScoreGameOver"); };
    h.challenges.fn.SetChallengeValue = [this](const char* ch, int v) {
      Rec("SetChallengeValue", std::string(ch) + "," + I(v));
    };
    h.challenges.fn.IncrementChallengeValue = [this](const char* ch, int v) {
      Rec("IncrementChallengeValue", std::string(ch) + "," + I(v));
    };
    // activeChallenge is a std::string, so this compares the text and not the two pointers.
    h.challenges.fn.IsActiveChallenge = [this](const char* ch) {
      Rec("IsActiveChallenge", ch);
      return activeChallenge == ch;
    };
    h.stats.fn.SetStatValue = [this](const char* st, int v) {
      Rec("SetStatValue", std::string(st) + "," + I(v));
    };
    h.stats.fn.StatsDoLimbo = [this](LimboType t) { Rec("StatsDoLimbo", I(static_cast<int>(t))); };
    h.stats.fn.StatsGrabbedPowerup = [this](LinePickup* p) { Rec("StatsGrabbedPowerup", Token(p)); };
    h.hud.fn.HudSetPowerup = [this](LinePickup* p, ZombieLine* l) {
      Rec("HudSetPowerup", Token(p) + "," + Token(l));
    };
    h.hud.fn.HudUpdatePowerupTimer = [this](float s) { Rec("HudUpdatePowerupTimer", F(s)); };
    h.hud.fn.HudRemovePowerup = [this](PickupType t) { Rec("HudRemovePowerup", I(static_cast<int>(t))); };
    h.hud.fn.HudUpdateZombieCount = [this](ZombieLine* l) { Rec("HudUpdateZombieCount", Token(l)); };
    h.hud.fn.ShowArrows = [this](bool on) { Rec("ShowArrows", on ? "true" : "false"); };
    h.hud.fn.HideArrow = [this](MoveDir d) { Rec("HideArrow", DirName(d)); };
    h.hud.fn.HasContinued = [this] { return continued; };
    h.tutorial.fn.TutorialEvent = [this](const char* e) {
      Rec("TutorialEvent", e);
      return false;
    };
    h.tutorial.fn.TutorialZombieCollected = [this] { Rec("TutorialZombieCollected"); };
    h.tutorial.fn.TutorialPopupReady = [this] { return popupReady; };
    h.tutorial.fn.TutorialPopupFinished = [this] { return popupFinished; };
    h.tutorial.fn.TutorialPopupDismiss = [this] { Rec("TutorialPopupDismiss"); };
    h.hub.fn.GameOver = [this] { Rec("GameManagerGameOver"); };
    h.analytics.fn.SetHeadZombie = [this](Characters k) { Rec("SetHeadZombie", CharacterName(k)); };
    h.analytics.fn.SetLineLength = [this](int n) { Rec("SetLineLength", I(n)); };
    h.analytics.fn.IncrementLimboVolley = [this] { Rec("IncrementLimboVolley"); };
    h.analytics.fn.IncrementLimboBar = [this] { Rec("IncrementLimboBar"); };
    h.analytics.fn.IncrementLimboChair = [this] { Rec("IncrementLimboChair"); };
    h.analytics.fn.IncrementAchievementProgress = [this](const char* k, int n) {
      Rec("IncrementAchievementProgress", std::string(k) + "," + I(n));
    };
    h.haptics.fn.HapticImpact = [this](HapticsImpactFeedback f) {
      Rec("HapticImpact", I(static_cast<int>(f)));
    };
    h.hud.fn.SetSelfieCamera = [this](MoveDir d, Humanoid* b, bool force) {
      Rec("SetSelfieCamera", std::string(DirName(d)) + "," + Body(b) + "," + (force ? "true" : "false"));
    };
    // The pickup itself is ignored, so a test sets pickupKind before it calls SetPowerup.
    h.pickups.fn.PickupKind = [this](LinePickup*) { return pickupKind; };
    h.pickups.fn.PickupGrabbed = [this](LinePickup* p) { Rec("PickupGrabbed", Token(p)); };
    h.pickups.fn.PickupStop = [this](LinePickup* p) { Rec("PickupStop", Token(p)); };
    // A missing key starts at 0 and becomes 1; GetSavedInt reads the same map, so the controller
    // sees the new count.
    h.hub.fn.IncrementSavedInt = [this](const char* key) {
      ++saved[key];
      Rec("IncrementSavedInt", key);
    };
    // The value goes into savedFloats and only the key into the record.
    h.hub.fn.SetSavedFloat = [this](const std::string& key, float v) {
      savedFloats[key] = v;
      Rec("SetSavedFloat", key);
    };
    auto& sc = foundationDoubles.screens.fn;
    sc.IsTutorialCompleted = [this] { return tutorialCompleted; };
    sc.OnFirstTutorial = [this] { return firstTutorial; };
    sc.IsInHUD = [this] { return inHUD; };
  }

  // Frames of 1/50 s, one fixed step each.
  static void Steps(int n) { engine::Engine::RunFrames(n, kStep); }
  Humanoid* Head() const { return c->HeadBody(); }
  // Needs a living head: after a restart and one frame Head() is null.
  engine::Vector3 HeadPos() const { return Head()->transform().position(); }

  // A run as the play button and the intro countdown start it; the record starts after it.
  void StartRun() {
    // Two frames of waiting and one of walking, 0.06 seconds in all, of which the run's clock
    // counts only the last. Nothing is cleared here, so a test that wants only later calls uses
    // ClearRecord itself.
    c->Initialize();
    Steps(2);
    EventManager::TriggerEvent("CountdownComplete");
    Steps(1);
  }
  // A swipe of the first finger by (dx, dy) pixels: down, a frame, the move (recognised this frame),
  // a frame, lifted, a frame.
  static void SwipeBy(float dx, float dy) {
    // Positive dy is a swipe up and positive dx one to the right. The three frames are game time
    // too: a walking line moves on during them.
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
    // The bracket is part of the comparison, so "Report" matches the seven characters "Report("
    // and not a longer name that begins the same way.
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
  // Both are true by default, so an asked-for input passes the tutorial gate at once unless a test
  // holds the popup back.
  bool popupReady = true, popupFinished = true;
  PickupType pickupKind = PickupType::None;
};

}  // namespace shamble::player_test
