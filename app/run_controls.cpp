#include "app/run_controls.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/presentation/camera.h"
#include "engine/ui/ui_lookup.h"
#include "line/input/back_key.h"
#include "screens/navigation/ui_screen_manager.h"

namespace shamble {

RunControls* RunControls::Create(bool pressPlay) {
  auto* holder = engine::GameObject::Create("RunControls");
  engine::DontDestroyOnLoad(holder);
  auto* controls = holder->AddComponent<RunControls>();
  controls->pressPlay = pressPlay;
  return controls;
}

bool RunControls::GameIsUp() {
  static const std::string kGame = "Game", kSplash = "Splash";
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active && active->name() == kGame && !engine::SceneManager::GetSceneByName(kSplash);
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

void RunControls::PressPlay() {
  // A tap of finger 0 at the button's centre over two frames, through the hit test like a player's.
  if (playStage_ == 1) {
    engine::Input::TouchUp(0, playAt_);
    playStage_ = 2;
    return;
  }
  if (playStage_ == 2) {
    playStage_ = 3;
    return;
  }
  if (playStage_ != 0 || !UIScreenManager::IsOnMainScreen()) return;
  engine::GameObject* canvas = engine::UiLookup::FindWithTag("UICanvas");
  auto* button = canvas ? engine::UiLookup::GetTransform(canvas, kPlayButton) : nullptr;
  if (!button || !button->gameObject()->activeInHierarchy()) {
    engine::Log::Warning(std::string("--play: no \"") + kPlayButton + "\" to press");
    playStage_ = 3;
    return;
  }
  engine::Vector2 corners[4];
  button->GetScreenCorners(corners);
  playAt_ = (corners[0] + corners[2]) * 0.5f;
  engine::Log::Info("--play: pressing the main screen's play button");
  engine::Input::TouchDown(0, playAt_);
  playStage_ = 1;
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
  if (pressPlay && playStage_ != 3) PressPlay();
}

}  // namespace shamble
