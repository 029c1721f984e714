#include "app/scenes.h"

#include <memory>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "foundation/audio_manager.h"
#include "foundation/characters_data_object.h"
#include "foundation/disable_game.h"
#include "foundation/external_reference.h"
#include "foundation/fx_manager.h"
#include "foundation/game_manager.h"
#include "foundation/load_scene.h"
#include "foundation/manager_loader.h"
#include "foundation/reference_setter.h"

namespace shamble {

namespace {

using Json = nlohmann::ordered_json;

const Json& Authored(const char* section) {
  static const Json empty = Json::object();
  const Json* all = engine::Resources::Json("scenes");
  if (!all || !all->is_object() || !all->contains(section) || !(*all)[section].is_object()) {
    engine::Log::Error(std::string("scenes: section \"") + section + "\" is missing; using built-in values");
    return empty;
  }
  return (*all)[section];
}

template <class T>
T Value(const Json& j, const char* key, T fallback) {
  if (!j.contains(key)) return fallback;
  try {
    return j[key].get<T>();
  } catch (const std::exception&) {
    engine::Log::Error(std::string("scenes: field \"") + key + "\" has the wrong type; using " + "the built-in value");
    return fallback;
  }
}

// The registry of the game's cameras, shared by the main screen and the cameras that fill it. It
// outlives every scene: cameras leave it themselves when they are disabled or destroyed.
ExternalReference* GameCameras() {
  static ExternalReference cameras = [] {
    ExternalReference r;
    r.numReferences = Value(Authored("gameCameras"), "numReferences", 1);
    return r;
  }();
  return &cameras;
}

void BuildAudioManager(engine::GameObject& root) {
  const Json& a = Authored("audio");
  auto* audio = root.AddComponent<AudioManager>();
  audio->numSecondaryAudios = Value(a, "numSecondaryAudios", 0);
  audio->numLimitedSources = Value(a, "numLimitedSources", 5);
  const Json clips = a.contains("clips") && a["clips"].is_object() ? a["clips"] : Json::object();
  auto clip = [&](const char* key) -> AudioManager::Clip {
    if (!clips.contains(key)) return nullptr;
    const Json& c = clips[key];
    if (!c.is_array() || c.size() != 2 || !c[0].is_string() || !c[1].is_number()) {
      engine::Log::Error(std::string("scenes: audio clip \"") + key + "\" must be [name, seconds]");
      return nullptr;
    }
    return engine::AudioClip::Create(c[0].get<std::string>(), c[1].get<float>());
  };
  audio->menuMusic = clip("menuMusic");
  audio->gameMusicIntro = clip("gameMusicIntro");
  audio->gameMusic = clip("gameMusic");
  audio->gameMusicOutro = clip("gameMusicOutro");
  audio->oceanClip = clip("oceanClip");
  audio->meleeHitClip = clip("meleeHitClip");
  audio->zombieBiteClip = clip("zombieBiteClip");
  audio->zombieDeathClip = clip("zombieDeathClip");
  audio->zombieFireworkClip = clip("zombieFireworkClip");
  audio->playerDeathClip = clip("playerDeathClip");
}

void BuildManagers(engine::Scene&) {
  CharactersDataObject* roster = CharactersDataObject::Load();
  auto* managers = engine::GameObject::Create("Managers");
  auto* canvas = engine::GameObject::Create("MainCanvas");
  const Json& g = Authored("gameManager");
  auto* hub = managers->AddComponent<GameManager>();
  hub->characterDataObject = roster;
  hub->mainSceneCanvas = canvas;
  hub->shareRewardAmount = Value(g, "shareRewardAmount", 100);
  hub->cycleDurationDays = Value(g, "cycleDurationDays", 7);
  hub->costForEasyZombiePool = Value(g, "costForEasyZombiePool", 1000);
  hub->easyZombieCycleTimes = Value(g, "easyZombieCycleTimes", 3);
  hub->unlockInterval = Value(g, "unlockInterval", 2.0f);
  hub->affordTextAsset = Value<std::string>(g, "affordTextAsset", "");
  hub->cannotAffordTextAsset = Value<std::string>(g, "cannotAffordTextAsset", "");
  hub->affordTextMaterial = Value<std::string>(g, "affordTextMaterial", "");
  hub->cannotAffordTextMaterial = Value<std::string>(g, "cannotAffordTextMaterial", "");
  auto* loader = managers->AddComponent<ManagerLoader>();
  loader->characterDataObject = roster;
  // The audio manager lives here with the other long-lived managers, so the hub's switch broadcasts
  // at start reach it.
  if (auto* audio = engine::Templates::Instantiate("AudioManager_Prefab")) audio->setName("AudioManager");
}

void BuildSplash(engine::Scene&) {
  const Json& s = Authored("splash");
  auto* splash = engine::GameObject::Create("Splash")->AddComponent<LoadScene>();
  splash->startCounting_auto = Value(s, "startCounting_auto", true);
  splash->startTime = Value(s, "startTime", 0.0f);
  splash->endTime = Value(s, "endTime", 2.0f);
  splash->sceneName = Value<std::string>(s, "sceneName", "Game");
}

void BuildGame(engine::Scene&) {
  auto cameras = GameCameras();
  auto* cameraObject = engine::GameObject::Create("GameCamera");
  cameraObject->setTag("MainCamera");
  cameraObject->transform().setPosition({24.5f, 30.0f, 6.0f});
  cameraObject->transform().setEulerAngles({60.0f, 0.0f, 0.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* setter = cameraObject->AddComponent<ReferenceSetter>();
  setter->objectRef = camera;
  setter->externalReference = cameras;
  // The effect pools: one container per name. Their effect copies come with the play field's effect
  // components; until then a request finds no free effect and is dropped.
  auto* fx = engine::GameObject::Create("FXManager");
  auto* fxManager = fx->AddComponent<FXManager>();
  for (const std::string& name : FXManager::PoolNames()) {
    auto* container = engine::GameObject::Create(name + " Pool", fx);
    fxManager->pools.push_back({name, container});
  }
  auto* mainScreen = engine::GameObject::Create("MainScreen");
  mainScreen->AddComponent<DisableGame>()->cameraRegistry = cameras;
}

}  // namespace

std::string FirstSceneName() {
  const Json* all = engine::Resources::Json("scenes");
  return all && all->is_object() ? Value<std::string>(*all, "firstScene", "Managers") : "Managers";
}

void RegisterGameScenes() {
  engine::Templates::Register("AudioManager_Prefab", BuildAudioManager);
  engine::SceneManager::Register(FirstSceneName(), BuildManagers);
  engine::SceneManager::Register("Splash", BuildSplash);
  engine::SceneManager::Register("Game", BuildGame);
}

}  // namespace shamble
