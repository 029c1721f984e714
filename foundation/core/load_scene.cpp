/*
 * Runs the splash in two timed phases and a hand-over. Start begins the background load, Update
 * counts unscaled time and polls the scene by name, and EndSplash swaps the scenes, has the main
 * screen's component stop the game, then starts the music, the sign-in and the daily login check.
 * A second component keeps a named scene active.
 */
#include "foundation/core/load_scene.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/disable_game.h"
#include "foundation/core/event_manager.h"
#include "foundation/ports.h"

namespace shamble {

void LoadScene::Start() {
  if (startCounting_auto) startCounting = true;
  if (!sceneName.empty()) load_ = engine::SceneManager::LoadSceneAsync(sceneName);
}

void LoadScene::Update() {
  timeElapsed += engine::Time::unscaledDeltaTime();
  if (!startCounting) {
    if (timeElapsed >= startTime) {
      startCounting = true;
      // The clock restarts here, so endTime counts from the end of the first phase: startTime 1
      // and endTime 3 give at least 4 seconds of splash.
      timeElapsed = 0.0f;
    }
    return;
  }
  if (sceneName.empty() || timeElapsed < endTime) return;
  engine::Scene* loaded = engine::SceneManager::GetSceneByName(sceneName);
  if (!loaded || !loaded->isLoaded()) return;
  EndSplash();
}

void LoadScene::EndSplash() {
  std::string game = sceneName;
  if (engine::Scene* own = gameObject()->scene()) engine::SceneManager::UnloadSceneAsync(own->name());
  // An empty name makes Update return early, so the hand-over does not run again if this component
  // lasts for further frames; the local copy keeps the name for the call below.
  sceneName.clear();
  engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(game));
  engine::GameObject* mainScreen = engine::GameObject::Find("MainScreen");
  DisableGame* disable = mainScreen ? mainScreen->GetComponent<DisableGame>() : nullptr;
  if (disable)
    disable->Enable(false);
  else
    engine::Log::Error("LoadScene: no \"MainScreen\" with its game-disabling component in the loaded scenes");
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->PlayMenuBackground();
    engine::Log::Info("Menu music started");
  }
  const FoundationPorts& n = foundationPorts();
  n.services->StartAuthentication();
  if (n.progression->GetCurrentAchievementPercent() < 1.0f) {
    engine::Log::Info("Triggering \"CheckForDailyLogin\"");
    EventManager::TriggerEvent("CheckForDailyLogin");
  }
}

void SceneActivater::Update() {
  if (sceneToActivateName.empty()) return;
  engine::Scene* s = engine::SceneManager::GetSceneByName(sceneToActivateName);
  if (s && s->isLoaded() && engine::SceneManager::GetActiveScene() != s)
    engine::SceneManager::SetActiveScene(s);
}

}  // namespace shamble
