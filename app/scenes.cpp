#include "app/scenes.h"

#include <memory>

#include "app/share_templates.h"
#include "app/tutorial_colliders.h"
#include "app/ui_templates.h"
#include "app/wiring.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/presentation/camera.h"
#include "engine/ui/ui_lookup.h"
#include "field/airstrike/air_strike_manager_template.h"
#include "field/field_scene.h"
#include "field/weapons/bullets_manager_template.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/disable_game.h"
#include "foundation/core/game_manager.h"
#include "foundation/core/load_scene.h"
#include "foundation/core/manager_loader.h"
#include "foundation/field/fx_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/roster/pickup_data_object.h"
#include "foundation/util/external_reference.h"
#include "foundation/util/record_reader.h"
#include "foundation/util/reference_setter.h"
#include "line/control/zombie_lines_setup.h"
#include "line/line/zombie_data_object.h"
#include "progression/score/score_manager.h"
#include "services/ads/gdpr_handler.h"
#include "services/offers/special_offer_manager.h"
#include "services/purchasing/purchasables_data_object.h"

namespace shamble {

namespace {

using Json = nlohmann::ordered_json;

// One section of the authored scene values, read forgivingly (a missing section or a wrong field keeps
// the built-in value, with an error naming it).
RecordReader Authored(const char* section) {
  static const Json empty = Json::object();
  const Json* all = engine::Resources::Json("scenes");
  if (!all || !all->is_object() || !all->contains(section)) {
    engine::Log::Error(std::string("scenes: section \"") + section + "\" is missing; using built-in values");
    return RecordReader(std::string("scenes.json: ") + section, empty);
  }
  return RecordReader(std::string("scenes.json: ") + section, (*all)[section]);
}

// The registry of the game's cameras, shared by the main screen and the cameras that fill it. It
// outlives every scene: cameras leave it themselves when they are disabled or destroyed.
ExternalReference* GameCameras() {
  static ExternalReference cameras = [] {
    ExternalReference r;
    r.numReferences = 1;
    RecordReader authored = Authored("gameCameras");
    authored.ReadBounded("numReferences", r.numReferences, 0, ExternalReference::kMostReferences);
    return r;
  }();
  return &cameras;
}

void BuildAudioManager(engine::GameObject& root) {
  RecordReader a = Authored("audio");
  auto* audio = root.AddComponent<AudioManager>();
  // Each is an audio source made at start; a few dozen is already far more than the game plays at once.
  constexpr int kMaxSources = 64;
  a.Read("numSecondaryAudios", audio->numSecondaryAudios, 0, kMaxSources);
  a.Read("numLimitedSources", audio->numLimitedSources, 0, kMaxSources);
  const Json* authoredClips = a.Object("clips");
  const Json clips = authoredClips && authoredClips->is_object() ? *authoredClips : Json::object();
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
  // Read at start, like the roster, so that a missing or broken record is reported now.
  PickupDataObject::Load();
  auto* managers = engine::GameObject::Create("Managers");
  auto* canvas = engine::GameObject::Create("MainCanvas");
  RecordReader g = Authored("gameManager");
  auto* hub = managers->AddComponent<GameManager>();
  hub->characterDataObject = roster;
  hub->mainSceneCanvas = canvas;
  g.Read("shareRewardAmount", hub->shareRewardAmount);
  g.Read("cycleDurationDays", hub->cycleDurationDays);
  g.Read("costForEasyZombiePool", hub->costForEasyZombiePool);
  g.Read("easyZombieCycleTimes", hub->easyZombieCycleTimes);
  g.Read("unlockInterval", hub->unlockInterval);
  g.Read("affordTextAsset", hub->affordTextAsset);
  g.Read("cannotAffordTextAsset", hub->cannotAffordTextAsset);
  g.Read("affordTextMaterial", hub->affordTextMaterial);
  g.Read("cannotAffordTextMaterial", hub->cannotAffordTextMaterial);
  // The offers listen to the save's key registration, so they exist before the loader first reads it.
  RecordReader o = Authored("specialOfferManager");
  auto* offers = managers->AddComponent<SpecialOfferManager>();
  offers->_PurchaseData = PurchasablesDataObject::Load();
  constexpr int kYearInMinutes = 365 * 24 * 60;
  o.Read("minGamesForStarterPack", offers->minGamesForStarterPack, 0, 1000000);
  o.Read("hoursBetweenStarterPacks", offers->hoursBetweenStarterPacks, 0, 365 * 24);
  o.Read("minsBetweenStarterPacksBought", offers->minsBetweenStarterPacksBought, 0, kYearInMinutes);
  auto* loader = managers->AddComponent<ManagerLoader>();
  loader->characterDataObject = roster;
  // The audio manager lives here with the other long-lived managers, so the hub's switch broadcasts
  // at start reach it.
  if (auto* audio = engine::Templates::Instantiate("AudioManager_Prefab")) audio->setName("AudioManager");
}

void BuildSplash(engine::Scene&) {
  RecordReader s = Authored("splash");
  auto* splash = engine::GameObject::Create("Splash")->AddComponent<LoadScene>();
  splash->endTime = 2.0f;
  splash->sceneName = "Game";
  s.Read("startCounting_auto", splash->startCounting_auto);
  s.Read("startTime", splash->startTime);
  s.Read("endTime", splash->endTime);
  s.Read("sceneName", splash->sceneName);
}

void BuildGame(engine::Scene&) {
  auto cameras = GameCameras();
  // The camera sits in a rig that follows the player's head during a run and carries its moves.
  auto* cameraRig = engine::GameObject::Create("CameraRig");
  cameraRig->transform().setPosition({24.5f, 30.0f, 6.0f});
  cameraRig->transform().setEulerAngles({60.0f, 0.0f, 0.0f});
  auto* cameraObject = engine::GameObject::Create("GameCamera", cameraRig);
  cameraObject->setTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  auto* setter = cameraObject->AddComponent<ReferenceSetter>();
  setter->objectRef = camera;
  setter->externalReference = cameras;
  // The effect pools: one container per name, filled with their effect copies by the play field.
  auto* fx = engine::GameObject::Create("FXManager");
  auto* fxManager = fx->AddComponent<FXManager>();
  for (const std::string& name : FXManager::PoolNames()) {
    auto* container = engine::GameObject::Create(name + " Pool", fx);
    fxManager->pools.push_back({name, container});
  }
  // The zombie lines: the lines manager with the player's and the enemy controllers. No head is made
  // until a run starts, so nothing walks on the main screen.
  ZombieLinesSetup lines;
  lines.zombieVars = ZombieDataObject::Load();
  lines.roster = CharactersDataObject::Load();
  lines.pickups = PickupDataObject::Load();
  lines.cameraRig = cameraRig;
  lines.camera = cameraObject;
  ZombieLinesMngr* linesMngr = lines.Build();
  // The beach, its layout, spawn points and path agents; then the run's acts and spawning schedule.
  FieldScene::Build(camera, fxManager);
  WireGameScene(FieldScene::BuildActs(linesMngr), linesMngr);
  // The first run's guided movements on the tutorial beach.
  BuildTutorialColliders();
  // The run's bullet pools and air strikes; the armed humans' wiring links them to the acts and the
  // player's line when the scene starts.
  engine::Templates::Instantiate(kBulletsManagerTemplate);
  engine::Templates::Instantiate(kAirStrikeManagerTemplate);
  // The run's score keeper with its record and limbo sound (authored here).
  auto* score = engine::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
  score->scoreInfo = ScoreDataObject::Load();
  score->limboClip = engine::AudioClip::Create("Limbo", 0.6f);
  // The selfie rig that photographs the head for the share card.
  BuildSelfieRig();
  // The interface's canvas with the screen manager's panels; the main screen among them stops these
  // cameras while it shows.
  if (engine::GameObject* canvas = engine::Templates::Instantiate("UICanvas"))
    if (engine::GameObject* main = engine::UiLookup::Find(canvas, "NotchPosition/MainScreen"))
      if (auto* disable = main->GetComponent<DisableGame>()) disable->cameraRegistry = cameras;
  // The consent question, asked once the ad network wants it.
  engine::GameObject::Create("GDPRHandler")->AddComponent<GDPRHandler>();
}

}  // namespace

std::string FirstSceneName() {
  std::string name = "Managers";
  if (const Json* all = engine::Resources::Json("scenes"); all && all->is_object())
    RecordReader("scenes.json", *all).Read("firstScene", name);
  return name;
}

void RegisterGameScenes() {
  RegisterUiTemplates();
  RegisterShareTemplates();
  engine::Templates::Register("AudioManager_Prefab", BuildAudioManager);
  RegisterBulletsManagerTemplate();
  RegisterAirStrikeManagerTemplate();
  engine::SceneManager::Register(FirstSceneName(), BuildManagers);
  engine::SceneManager::Register("Splash", BuildSplash);
  engine::SceneManager::Register("Game", BuildGame);
}

}  // namespace shamble
