// The game flow hub: the lifecycle broadcasts, the start-up wiring of the other managers, its own save
// keys, the player's reports turned into broadcasts and music, the delayed game over, the focus rules
// and the button router.
#pragma once
#include <map>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/core/singleton.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/characters_data_object.h"

namespace shamble {

class SaveManager;

class GameManager : public Singleton<GameManager> {
 public:
  // The six broadcasts (they live in GameBroadcasts so that save and audio can follow them).
  static inline engine::Event<>& onInitializeGame = GameBroadcasts::onInitializeGame;
  static inline engine::Event<>& onRestartGame = GameBroadcasts::onRestartGame;
  static inline engine::Event<>& onPlayerDeath = GameBroadcasts::onPlayerDeath;
  static inline engine::Event<>& onPlayerStartMoving = GameBroadcasts::onPlayerStartMoving;
  static inline engine::Event<bool>& onSFXChanged = GameBroadcasts::onSFXChanged;
  static inline engine::Event<bool>& onAudioChanged = GameBroadcasts::onAudioChanged;

  // Set by the post-match screen when it hands the run's picture to the share sheet.
  static inline bool isReturningFromShare = false;
  static void IsReturningFromShare(bool enable) { isReturningFromShare = enable; }

  // Authored settings.
  int shareRewardAmount = 100;
  int cycleDurationDays = 7;
  int costForEasyZombiePool = 1000;
  int easyZombieCycleTimes = 3;
  float unlockInterval = 2.0f;
  CharactersDataObject* characterDataObject = nullptr;
  engine::Ref<engine::GameObject> mainSceneCanvas;
  // Font and label material names of prices the player can and cannot afford.
  std::string affordTextAsset, cannotAffordTextAsset, affordTextMaterial, cannotAffordTextMaterial;

  // Reports of the player's controller and line: "PlayerDeath", "PlayerInit", "PlayerRevive",
  // "PlayerStartMoving"; anything else does nothing.
  void onEventHappened(const std::string& eventName);
  // The button router: one of the 22 keys (exact case); anything else does nothing.
  void onButtonPressed(const std::string& screenLink);
  // Broadcasts the stored music switch, then the stored sound-effect switch.
  void onSetAudioInfo();
  // The end of a run: banners hidden now, the game-over screen 0.8 s of game time later.
  void GameOver();
  // Plays every active animation under the container on real time.
  void PlayAllAnimationsOnTransform(engine::GameObject* container);
  // A restored character purchase.
  void OnRestoreZombie(Characters character);
  // Main screen and header.
  void BootFlow();
  void RevivePlayer();

  SaveManager* savemanager() const { return _savemanager.get(); }
  // The router's table: key to case number, in table order (built on first use).
  static const std::map<std::string, int>& ButtonTable();

 protected:
  // Creation: the base step, then the start-up handlers, the statistics manager, the save callbacks.
  void Awake() override;
  // Enabled: follows scene loads (the "Game" scene boots the screens).
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Start: the start-up handlers, then the stored switches.
  void Start() override;
  void OnApplicationFocus(bool hasFocus) override;

 private:
  void OnSaveDataInitialize();
  void OnSaveDataLoaded();
  void onSceneLoaded(engine::Scene& scene);
  engine::Sequence GameOverSequence();
  engine::Sequence CheckDailyLoginAtEndOfFrame();

  engine::Ref<SaveManager> _savemanager;
  engine::Event<engine::Scene&>::Id sceneLoadedId_ = 0;
  bool wired_ = false;
  // A focus return's daily-login check waits for the trusted time.
  bool dailyLoginCheckPending_ = false;
};

}  // namespace shamble
