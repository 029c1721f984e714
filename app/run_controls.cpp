#include "app/run_controls.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/presentation/camera.h"
#include "engine/ui/event_system.h"
#include "foundation/core/game_manager.h"
#include "line/control/player_zombie_controller.h"
#include "line/input/back_key.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/run/game_over_information_updater.h"

namespace shamble {

RunControls* RunControls::Create(bool startAtOnce) {
  auto* holder = engine::GameObject::Create("RunControls");
  engine::DontDestroyOnLoad(holder);
  auto* controls = holder->AddComponent<RunControls>();
  controls->startAtOnce = startAtOnce;
  return controls;
}

bool RunControls::GameIsUp() {
  static const std::string kGame = "Game", kSplash = "Splash";
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active && active->name() == kGame && !engine::SceneManager::GetSceneByName(kSplash);
}

bool RunControls::Tapped() {
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch t = engine::Input::GetTouch(i);
    // A tap on a popup or a button is theirs, not the screen's.
    if (t.fingerId != kArrowFinger && t.phase == engine::TouchPhase::Ended &&
        !engine::EventSystem::IsOverUI(t.position))
      return true;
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

RunControls::State RunControls::state() const {
  if (!gameUp_) return State::WaitingForGame;
  if (UIScreenManager::IsInGameOver()) return State::Over;
  if (UIScreenManager::IsOnResults()) return State::Results;
  engine::GameObject* active = UIScreenManager::ActiveScreen();
  if (active && (UIScreenManager::IsInHUD() || active == UIScreenManager::intro.get())) return State::Running;
  return State::MainScreen;
}

void RunControls::Press(const char* key) {
  engine::Log::Info(std::string("Run controls: \"") + key + "\"");
  if (GameManager* hub = GameManager::Instance()) hub->onButtonPressed(key);
}

void RunControls::StartRun() {
  Press("Intro");
  // The run started when the intro shows (a refused start leaves the screen as it was).
  engine::GameObject* active = UIScreenManager::ActiveScreen();
  if (active && active == UIScreenManager::intro.get()) ++runsStarted_;
}

void RunControls::Update() {
  // The player's controller reads the back key too during a run; a second ask to quit is the same.
  BackKey::QuitIfReleased();
  Arrows();
  if (!gameUp_) {
    // The controls act from the next frame on, once the scene's own start steps are behind it.
    gameUp_ = GameIsUp();
    return;
  }
  switch (state()) {
    case State::WaitingForGame:
    case State::Running:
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
      // The C key presses the game-over screen's paid continue: the line stands, shielded, until the
      // next swipe or tap.
      if (engine::Input::GetKeyDown("c")) {
        engine::GameObject* panel = UIScreenManager::gameOver.get();
        if (auto* updater = panel ? panel->GetComponent<GameOverInformationUpdater>() : nullptr) {
          engine::Log::Info("Run: continue for " + std::to_string(updater->CostToContinue()) + " coins");
          updater->PayToContinue();
        }
      } else if (Tapped()) {
        Press("PostMatch");
      }
      break;
    case State::Results:
      if (Tapped()) Press("RestartGame");
      break;
  }
}

}  // namespace shamble
