// The settings popup ("Settings"): the music, sound and vibration rows (a row's "Disabled" child
// shows while its setting is off), the leaderboard and achievements of the game services, credits,
// support, restoring purchases and the other games. The close button is ignored for half a second
// of real time after a button that opens something.
#pragma once
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/scroll_rect.h"

namespace shamble {

class GameSettingsEvents : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::GameObject> musicContainer;
  engine::Ref<engine::GameObject> sfxContainer;
  engine::Ref<engine::GameObject> hapticsContainer;
  engine::Ref<engine::GameObject> leaderboardContainer;
  engine::Ref<engine::GameObject> achievementsContainer;
  std::vector<engine::Ref<engine::GameObject>> buttonsToDisable;
  // Seconds of real time during which the close button is ignored (it runs below 0).
  float closeDisabled = 0.0f;

  void onSoundToggled(bool enabled);
  void onSFXToggled(bool enabled);
  void onHapticsButton();
  void onLeaderboardButtonPressed();
  void onGameConsolePressed();
  void onRateGamePressed();
  void onCreditsButtonPressed();
  void onSupportButtonPressed();
  void onRestorePurchasesPressed();
  void onMoreGamesPressed();
  void onCloseButtonPressed();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static void SetMarker(engine::GameObject* row, bool off);
  engine::Event<bool>::Id soundId_ = 0, sfxId_ = 0;
  bool subscribed_ = false;
};

// The credits popup: one line per name, made at its first "DialogOpen".
class CreditsScreen : public engine::Component {
 public:
  engine::Ref<engine::ScrollRect> scroll;
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> list;
  // Copied once per name under `list`; its label takes the name.
  engine::Ref<engine::GameObject> creditLineTemplate;
  std::vector<std::string> names;

  void Start() override;
  void OnDestroy() override;
  int linesMade() const { return linesMade_; }

 private:
  void BuildList();
  void StopListening();
  bool listening_ = false;
  int linesMade_ = 0;
};

// The other games' popup ("More_Games_Popup"): two store pages, two buttons that do nothing.
class MoreGamesEvents : public engine::Component {
 public:
  void OnMirrowfenPressed();
  void OnDrumlinetPressed();
  void OnTindrelPressed() {}
  void OnOstravelPressed() {}
};

}  // namespace shamble
