/*
 * Wires the other managers together and turns engine callbacks into calls on the ports, the event
 * bus and the broadcasts. Awake subscribes the start-up handlers and the save callbacks, and Start
 * fires the former. The save callbacks write the hub's own keys, count the session and pass the
 * news on to the tutorial and progression. Loading the "Game" scene boots the screens, while focus
 * changes pay a share reward, check the daily login or pause a run. The save's initialize callback
 * fills _savemanager, so code that may run earlier falls back to the singleton.
 */
#include "foundation/core/game_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/presentation/animation.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/core/event_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/ports.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "foundation/util/animation_extensions.h"
#include "foundation/util/utility_functions.h"

namespace shamble {

namespace {
// A fresh engine is a fresh start of the game: a share the game before was left in is not returned
// from.
[[maybe_unused]] const bool kResetHook = [] {
  engine::Engine::resetting().Add([] { GameManager::isReturningFromShare = false; });
  return true;
}();

// A start-up handler subscribed to onInitializeGame: logged, then run.
void AddStartupHandler(const char* name, std::function<void()> handler, const void* owner) {
  // Subscribed under the owner, which lets OnDestroy drop all of these with one RemoveAll. The
  // name is kept as a bare pointer, so it must outlive the subscription, as a string literal does.
  GameManager::onInitializeGame.Add(
      [name, handler = std::move(handler)] {
        engine::Log::Info(std::string("Start-up handler: ") + name);
        handler();
      },
      owner);
}
}  // namespace

void GameManager::Awake() {
  Singleton<GameManager>::Awake();
  // An object already due for destruction after the base step must not subscribe, and wired_ keeps
  // a repeated Awake from adding every handler twice.
  if (destroyPending() || wired_) return;
  wired_ = true;
  const FoundationPorts& n = foundationPorts();
  AddStartupHandler(
      "AdMediationManager.Init", [] { foundationPorts().services->AdMediationInit(); }, this);
  AddStartupHandler(
      "LanguageData.Initialize", [] { LanguageData::Initialize(); }, this);
  AddStartupHandler(
      "AdZoneManager.OnInit", [] { foundationPorts().services->AdZoneOnInit(); }, this);
  AddStartupHandler(
      "NotificationManager.InitializeNotifications",
      [] { foundationPorts().services->InitializeNotifications(); }, this);
  AddStartupHandler(
      "DailyLoginManager.Init", [] { foundationPorts().progression->DailyLoginInit(); }, this);
  AddStartupHandler(
      "ZombieCycle_Manager.Init", [] { foundationPorts().progression->ZombieCycleInit(); }, this);
  AddStartupHandler(
      "PushNotificationManager.OnGameInit", [] { foundationPorts().services->PushNotificationsOnGameInit(); },
      this);
  n.progression->EnsureStatsManager();
  SaveManager::onInitialize.Add([this] { OnSaveDataInitialize(); }, this);
  SaveManager::onDataLoaded.Add([this] { OnSaveDataLoaded(); }, this);
}

void GameManager::OnEnable() {
  // The id is kept so that OnDisable removes this one subscription; without that, each disabling
  // and enabling would add another and boot the screens several times per load.
  sceneLoadedId_ =
      engine::SceneManager::sceneLoaded().Add([this](engine::Scene& s) { onSceneLoaded(s); }, this);
}

void GameManager::OnDisable() {
  engine::SceneManager::sceneLoaded().Remove(sceneLoadedId_);
}

void GameManager::OnDestroy() {
  // An object that left Awake early never subscribed, so it has nothing to take back.
  if (wired_) {
    onInitializeGame.RemoveAll(this);
    SaveManager::onInitialize.RemoveAll(this);
    SaveManager::onDataLoaded.RemoveAll(this);
  }
  Singleton<GameManager>::OnDestroy();
}

void GameManager::Start() {
  onInitializeGame.Invoke();
  onSetAudioInfo();
}

void GameManager::onSetAudioInfo() {
  SaveManager* save = _savemanager ? _savemanager.get() : SaveManager::Instance();
  if (!save) return;
  onAudioChanged.Invoke(save->GetBoolSaveData("SoundEnabled", false));
  onSFXChanged.Invoke(save->GetBoolSaveData("SFXEnabled", false));
}

void GameManager::OnSaveDataInitialize() {
  TimeManager::Instance();
  _savemanager = SaveManager::Instance();
  SaveManager* save = _savemanager.get();
  if (!save) return;
  save->ForceSetSaveData("MagnetPowerupTier", 0);
  save->ForceSetSaveData("ShieldPowerupTier", 0);
  save->ForceSetSaveData("BoomboxPowerupTier", 0);
  save->ForceSetSaveData("ChallengesCompleted", 0.0f);
  save->ForceSetSaveData("HumansInfected", 0.0f);
  save->ForceSetSaveData("ZombiesCollected", 0.0f);
  const FoundationPorts& n = foundationPorts();
  n.progression->ZombieCycleOnSaveDataInitialize();
  n.services->AdZoneOnSaveDataInitialize();
}

void GameManager::OnSaveDataLoaded() {
  SaveManager* save = _savemanager ? _savemanager.get() : SaveManager::Instance();
  if (save) {
    // Counted and saved before the tutorial and progression steps below: a stored count of 4 is
    // already 5 when they run.
    save->IncrementIntSaveData("SessionCount", 1);
    save->SaveData();
  }
  foundationPorts().screens->TutorialOnSaveDataInitialize();
  foundationPorts().progression->ZombieCycleOnSaveDataLoaded();
}

void GameManager::onSceneLoaded(engine::Scene& scene) {
  if (scene.name() != "Game") return;
  const FoundationPorts& n = foundationPorts();
  // The screens are initialized first because BootFlow goes straight to the main screen and fills
  // its header.
  n.screens->UIScreenManagerInit();
  engine::Log::Info("Screen flow initialized");
  n.services->CheckforProductUpdates();
  if (GameManager* hub = Instance()) hub->BootFlow();
  if (mainSceneCanvas) mainSceneCanvas->SetActive(false);
}

void GameManager::BootFlow() {
  foundationPorts().screens->GoToMainScreen();
  foundationPorts().screens->SetHeaderData();
}

void GameManager::RevivePlayer() {
  engine::Log::Info("Revive the player now! To be implemented");
}

void GameManager::onEventHappened(const std::string& eventName) {
  if (eventName == "PlayerDeath") {
    // The music changes before the broadcast, so subscribers to the death run after the switch.
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayDeathBackground();
    onPlayerDeath.Invoke();
  } else if (eventName == "PlayerInit" || eventName == "PlayerRevive") {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayLevelBackground();
  } else if (eventName == "PlayerStartMoving") {
    onPlayerStartMoving.Invoke();
  }
}

void GameManager::GameOver() {
  foundationPorts().screens->ForceHideNotifications();
  StartSequence(GameOverSequence());
}

engine::Sequence GameManager::GameOverSequence() {
  co_await engine::WaitSeconds(0.8);
  foundationPorts().screens->onGameOver();
}

engine::Sequence GameManager::CheckDailyLoginAtEndOfFrame() {
  // Raised before the first wait, so that another return of focus meanwhile does not start a
  // second check.
  dailyLoginCheckPending_ = true;
  co_await engine::EndOfFrame();
  // The same return of focus made the trusted time count as not received: the check waits for the
  // next answer while focus and the collection screen stay.
  auto gaveUp = [] { return !engine::Engine::hasFocus() || !foundationPorts().screens->IsOnZombipedia(); };
  // Ends on an answer, on a missing TimeManager, or on giving up. If focus is lost while waiting,
  // gaveUp turns true, the wait ends and no event follows.
  co_await engine::WaitUntil([gaveUp] {
    TimeManager* time = TimeManager::Instance();
    return !time || time->HasReceivedServerTime() || gaveUp();
  });
  dailyLoginCheckPending_ = false;
  // Asked again because the wait also ends by giving up. The flag is already down by now, so the
  // next return of focus can start a new check.
  if (gaveUp()) co_return;
  EventManager::TriggerEvent("CheckForDailyLogin");
}

void GameManager::OnApplicationFocus(bool hasFocus) {
  ScreensPort& s = *foundationPorts().screens;
  if (s.IsTutorialOverlayUp()) return;
  if (hasFocus) {
    if (s.IsOnResults() && isReturningFromShare) {
      // Lowered before paying, so one share pays once: with shareRewardAmount at 100, the first
      // return adds 100 coins and the next finds the flag down. Before the tutorial is completed
      // no coins are added, yet the event below still fires.
      isReturningFromShare = false;
      if (s.IsTutorialCompleted()) {
        if (SaveManager* save = SaveManager::Instance()) {
          Currency::Add(*save, Currency::kCoins, shareRewardAmount, "share");
          save->SaveData();
        }
        s.onCoinPresentation(shareRewardAmount, engine::Vector3{}, false);
      }
      EventManager::TriggerEvent("ShareRewardAwarded");
      return;
    }
    if (s.IsOnZombipedia() && !dailyLoginCheckPending_) StartSequence(CheckDailyLoginAtEndOfFrame());
    return;
  }
  // Reached only when focus is lost; with a popup already up, the run is not paused from here.
  if (s.IsInHUD() && !s.HasActivePopup()) s.Pause();
}

void GameManager::PlayAllAnimationsOnTransform(engine::GameObject* container) {
  if (!container) return;
  for (engine::LegacyAnimation* anim : container->GetComponentsInChildren<engine::LegacyAnimation>()) {
    if (!anim->isActiveAndEnabled()) continue;
    StartSequence(
        AnimationExtensions::Play(anim, anim->clip(), false, [] { engine::Log::Info("onComplete"); }));
  }
}

void GameManager::OnRestoreZombie(Characters character) {
  CharactersDataObject* roster = characterDataObject ? characterDataObject : CharactersDataObject::Load();
  // The roster only has to exist, nothing is read from it; the range check comes before the
  // character's name is looked up for tracking.
  if (!roster || !IsValidCharacter(static_cast<int>(character))) {
    engine::Log::Error("OnRestoreZombie: unknown character");
    return;
  }
  const FoundationPorts& n = foundationPorts();
  n.progression->OnCharacterPurchased(character);
  n.services->TrackEvent("ZombieBought", "ID", CharacterName(character));
  n.services->TrackEvent("ZombieUnlocked", "ID", CharacterName(character));
}

}  // namespace shamble
