#include "app/run_controls.h"

#include "app/run_start.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/presentation/camera.h"
#include "foundation/core/disable_game.h"
#include "foundation/core/game_broadcasts.h"
#include "line/control/player_zombie_controller.h"
#include "line/input/back_key.h"

namespace shamble {

RunControls* RunControls::Create(bool startAtOnce) {
  auto* holder = engine::GameObject::Create("RunControls");
  engine::DontDestroyOnLoad(holder);
  auto* controls = holder->AddComponent<RunControls>();
  controls->startAtOnce = startAtOnce;
  return controls;
}

void RunControls::Awake() {
  deathListener_ = GameBroadcasts::onPlayerDeath.Add(
      [this] {
        if (state_ == State::Running) state_ = State::Over;
      },
      this);
}

void RunControls::OnDestroy() {
  if (deathListener_) GameBroadcasts::onPlayerDeath.Remove(deathListener_);
  deathListener_ = 0;
}

bool RunControls::GameIsUp() {
  static const std::string kGame = "Game", kSplash = "Splash";
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active && active->name() == kGame && !engine::SceneManager::GetSceneByName(kSplash);
}

bool RunControls::Tapped() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch t = engine::Input::GetTouch(i);
    if (t.fingerId != kArrowFinger && t.phase == engine::TouchPhase::Ended) return true;
  }
  return false;
}

void RunControls::Arrows() {
  // A drag takes three frames: down, moved (the swipe reader sees the swipe), up.
  if (dragStage_ == 1) {
    engine::Input::TouchMove(kArrowFinger, dragTo_);
    dragStage_ = 2;
    return;
  }
  if (dragStage_ == 2) {
    engine::Input::TouchUp(kArrowFinger, dragTo_);
    dragStage_ = 0;
    return;
  }
  engine::Vector2 d{};
  if (engine::Input::GetKeyDown("left"))
    d = {-1, 0};
  else if (engine::Input::GetKeyDown("right"))
    d = {1, 0};
  else if (engine::Input::GetKeyDown("up"))
    d = {0, 1};
  else if (engine::Input::GetKeyDown("down"))
    d = {0, -1};
  else
    return;
  dragFrom_ = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
  dragTo_ = dragFrom_ + d * kArrowDragPixels;
  engine::Input::TouchDown(kArrowFinger, dragFrom_);
  dragStage_ = 1;
}

void RunControls::StartRun() {
  // The main screen steps aside: game cameras on, game time running.
  for (DisableGame* screen : engine::FindObjectsOfType<DisableGame>()) screen->Enable(true);
  if (state_ == State::Over) GameBroadcasts::onRestartGame.Invoke();
  if (!StartSubstituteRun()) {
    // Nothing to play: the main screen holds the game again until the next click.
    for (DisableGame* screen : engine::FindObjectsOfType<DisableGame>()) screen->Enable(false);
    state_ = State::MainScreen;
    return;
  }
  ++runsStarted_;
  state_ = State::Running;
}

void RunControls::Update() {
  // The player's controller reads the back key too during a run; a second ask to quit is the same.
  BackKey::QuitIfReleased();
  Arrows();
  switch (state_) {
    case State::WaitingForGame:
      // The run starts from the next frame on, once the scene's own start steps are behind it.
      if (GameIsUp()) state_ = State::MainScreen;
      break;
    case State::MainScreen:
      // --play tries once; after that (or a failed try) the main screen waits for a click.
      if (startAtOnce && !startTried_) {
        startTried_ = true;
        StartRun();
      } else if (Tapped()) {
        StartRun();
      }
      break;
    case State::Over:
      // Until the game-over screen exists, the C key continues the run (as its continue button will):
      // the line stands, shielded, until the next swipe or tap, and the acts resume where they were.
      if (engine::Input::GetKeyDown("c")) {
        if (PlayerZombieController* c = PlayerZombieController::playerZombie()) {
          engine::Log::Info("Run: continued");
          c->DoRevive(true);
          state_ = State::Running;
        }
      } else if (Tapped()) {
        StartRun();
      }
      break;
    case State::Running:
      break;
  }
}

}  // namespace shamble
