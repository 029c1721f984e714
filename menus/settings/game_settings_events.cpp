/*
 * Runs the settings dialog, its credits list and the links to other games. The settings rows take
 * their markers from the save at start and then follow the game manager's audio events, while
 * haptics is switched and saved here. Buttons that open something else hold the close button back
 * for a moment through a shared countdown. The credits list is built when a dialog-open event
 * arrives.
 */
#include "menus/settings/game_settings_events.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/services/link_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/core/link_settings.h"
#include "foundation/save/save_manager.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "screens/widgets/button_event.h"
#include "services/haptics/haptics_feedback_manager.h"
#include "services/social/social_manager.h"

namespace shamble {

namespace {

void Press(const char* key) {
  if (GameManager* hub = GameManager::Instance()) hub->onButtonPressed(key);
}

}  // namespace

// The "Disabled" child is the marker, so it is shown when the setting is off. Callers therefore
// pass the negated setting.
void GameSettingsEvents::SetMarker(engine::GameObject* row, bool off) {
  if (!row) return;
  if (engine::GameObject* marker = engine::UiLookup::Find(row, "Disabled")) marker->SetActive(off);
}

void GameSettingsEvents::Start() {
  if (hapticsContainer) hapticsContainer->SetActive(HapticsFeedbackManager::IsSupported());
  SaveManager* save = SaveManager::Instance();
  // Without a save manager each setting reads as false, and its row is marked as off.
  auto saved = [save](const char* key) { return save && save->GetBoolSaveData(key, false); };
  SetMarker(hapticsContainer.get(), !saved("Haptics_Enabled"));
  SetMarker(musicContainer.get(), !saved("SoundEnabled"));
  SetMarker(sfxContainer.get(), !saved("SFXEnabled"));
  for (engine::GameObject* button : {leaderboardContainer.get(), achievementsContainer.get()})
    if (button)
      if (engine::GameObject* mark = engine::UiLookup::Find(button, "ButtonImage/GameCenter"))
        mark->SetActive(false);
  // The handlers capture this object, so the ids are kept for OnDestroy to remove them before it
  // goes away.
  sfxId_ = GameManager::onSFXChanged.Add([this](bool on) { onSFXToggled(on); }, this);
  soundId_ = GameManager::onAudioChanged.Add([this](bool on) { onSoundToggled(on); }, this);
  subscribed_ = true;
  if (scroll) scroll->setEnabled(false);
}

void GameSettingsEvents::OnDestroy() {
  // An object destroyed before Start ran has no subscriptions to remove.
  if (!subscribed_) return;
  GameManager::onSFXChanged.Remove(sfxId_);
  GameManager::onAudioChanged.Remove(soundId_);
  subscribed_ = false;
}

void GameSettingsEvents::Update() {
  // Counts real time, so a paused game does not hold the dialog open. After a press sets 0.5,
  // closing is refused at 0.3 s (0.2 left) and accepted at 0.6 s (-0.1); running further below
  // zero does no harm.
  closeDisabled -= engine::Time::unscaledDeltaTime();
}

void GameSettingsEvents::onSoundToggled(bool enabled) {
  SetMarker(musicContainer.get(), !enabled);
}

void GameSettingsEvents::onSFXToggled(bool enabled) {
  SetMarker(sfxContainer.get(), !enabled);
}

void GameSettingsEvents::onHapticsButton() {
  if (!HapticsFeedbackManager::IsSupported()) return;
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  // The new state is the opposite of the saved one, not of the marker, and it is written before
  // the tick below, which is given only when haptics is turned on.
  const bool on = !save->GetBoolSaveData("Haptics_Enabled", false);
  save->SetBoolSaveData("Haptics_Enabled", on);
  save->SaveData();
  if (on) HapticsFeedbackManager::Selection();
  SetMarker(hapticsContainer.get(), !on);
}

void GameSettingsEvents::onLeaderboardButtonPressed() {
  closeDisabled = 0.5f;
  SocialManager::ShowLeaderboard();
}

void GameSettingsEvents::onGameConsolePressed() {
  closeDisabled = 0.5f;
  SocialManager::ShowAchievements();
}

void GameSettingsEvents::onRateGamePressed() {
  closeDisabled = 0.5f;
}

void GameSettingsEvents::onCreditsButtonPressed() {
  closeDisabled = 0.5f;
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowUIDialog("Credits", true);
}

void GameSettingsEvents::onSupportButtonPressed() {
  closeDisabled = 0.5f;
  engine::LinkOpener::Open(LinkSetting("support"));
}

void GameSettingsEvents::onRestorePurchasesPressed() {
  Press("RestorePurchase");
}

void GameSettingsEvents::onMoreGamesPressed() {
  Press("OtherGames");
}

void GameSettingsEvents::onCloseButtonPressed() {
  if (closeDisabled > 0.0f) return;
  // The handlers are removed before the dialog closes, so a press on one of these buttons during
  // closing does nothing.
  for (const auto& ref : buttonsToDisable) {
    engine::GameObject* obj = ref.get();
    if (!obj) continue;
    if (auto* button = obj->GetComponent<engine::Button>()) button->onClick.Clear();
    if (auto* event = obj->GetComponent<ButtonEvent>()) event->onPress.Clear();
  }
  if (Dialog* d = GetComponent<Dialog>()) d->Close();
}

void CreditsScreen::Start() {
  if (!content) return;
  listening_ = true;
  EventManager::StartListening("DialogOpen", EventListener::Named(this, "credits", [this] { BuildList(); }));
}

// The owner and the name "credits" match those given in Start and identify the listener, so the
// callback can be empty. The flag makes a second call harmless, as when OnDestroy follows
// BuildList.
void CreditsScreen::StopListening() {
  if (!listening_) return;
  listening_ = false;
  EventManager::StopListening("DialogOpen", EventListener::Named(this, "credits", [] {}));
}

void CreditsScreen::OnDestroy() {
  StopListening();
}

void CreditsScreen::BuildList() {
  // Unsubscribing first keeps a later "DialogOpen" from adding the names a second time.
  StopListening();
  engine::GameObject* parent = list.get();
  engine::GameObject* line = creditLineTemplate.get();
  if (!parent || !line) {
    engine::Log::Warning("[CreditsScreen] no list or line template: no credits shown");
    return;
  }
  for (const std::string& name : names) {
    engine::GameObject* copy = engine::Templates::Instantiate(*line, parent);
    if (!copy) continue;
    // The copy is switched on explicitly, so the template itself can stay hidden in the layout.
    copy->SetActive(true);
    if (auto* label = copy->GetComponentInChildren<engine::TextLabel>(true)) label->setText(name);
    ++linesMade_;
  }
}

void MoreGamesEvents::OnMirrowfenPressed() {
  engine::LinkOpener::Open(LinkSetting("mirrowfen"));
}

void MoreGamesEvents::OnDrumlinetPressed() {
  engine::LinkOpener::Open(LinkSetting("drumlinet"));
}

}  // namespace shamble
