/*
 * Holds the current panel in activeScreen and passes panel changes through GotToScreen, which also
 * applies the banner and header rules. Init must run first, because it finds the panels and
 * subscribes the listeners; a panel it missed stays empty, and going there does nothing without a
 * wipe. A run goes from onPlayButtonHit to the intro, to EnterGameplay on the first move, and to
 * onGameOver on death. From there PayToSaveLife or OnSaveLifeAdClosed returns to the HUD, while
 * onGameOverContinueHit ends the run on the post-match panel.
 */
#include "screens/navigation/ui_screen_manager.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/ports.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "line/control/player_zombie_controller.h"
#include "line/ports.h"
#include "progression/daily/daily_login_manager.h"
#include "progression/economy/cashier.h"
#include "progression/score/score_manager.h"
#include "progression/stats/stats_manager.h"
#include "screens/coins/coin_presentations.h"
#include "screens/hud/hud_manager.h"
#include "screens/hud/hud_movement_arrows.h"
#include "screens/navigation/screen_transition.h"
#include "screens/notifications/challenge_data_setter.h"
#include "screens/notifications/game_notifications.h"
#include "screens/notifications/game_update_notification_events.h"
#include "screens/popups/popup_manager.h"
#include "screens/ports.h"
#include "screens/run/game_over_information_updater.h"
#include "screens/run/pause_screen.h"
#include "screens/run/post_match_information_updater.h"
#include "screens/tutorial/tutorial_screen.h"
#include "screens/widgets/value_roller.h"

namespace shamble {

namespace {

// The object at `path` under `root`; a missing one is logged once (per Init) and stays empty.
engine::GameObject* Take(engine::GameObject* root, const char* path) {
  engine::GameObject* obj = root ? engine::UiLookup::Find(root, path) : nullptr;
  if (!obj) engine::Log::Warning(std::string("UIScreenManager: no \"") + path + "\" in the interface");
  return obj;
}

// Returns a reference, so the fallback is a static string that outlives the call.
const std::string& NameOf(engine::GameObject* screen) {
  static const std::string none = "none";
  return screen ? screen->name() : none;
}

void ForceHideBanners() {
  foundationPorts().screens->ForceHideNotifications();
}

}  // namespace

PlayerZombieController* UIScreenManager::playerZombie() {
  return PlayerZombieController::playerZombie();
}

void UIScreenManager::Reset() {
  for (auto* r : {&mainScreen, &intro, &hud, &gameOver, &postMatch, &zombieCollection, &notchPositionObj,
                  &coinRoller, &transitionWipe, &activeScreen})
    r->reset();
  total_coins.reset();
  arrows.reset();
  hudMovementArrows.reset();
  hudManager.reset();
  challengesControl.reset();
  notificationupdateEvent.reset();
  GameNotifications::Reset();
  hasWatchedVideoInCurrentRun = false;
  zombieUnlockedCount = 0;
  Continues = 0;
  toldNoController_ = false;
  showZombieOfTheWeek = false;
  // An id of 0 means not subscribed; both ids are zeroed below so that a later Init or run does
  // not remove them a second time.
  if (enterGameplayId_) GameBroadcasts::onPlayerStartMoving.Remove(enterGameplayId_);
  if (restartId_) GameBroadcasts::onRestartGame.Remove(restartId_);
  enterGameplayId_ = restartId_ = 0;
}

void UIScreenManager::Init() {
  engine::GameObject* canvas = engine::UiLookup::FindWithTag("UICanvas");
  if (!canvas) engine::Log::Warning("UIScreenManager: no object tagged \"UICanvas\"; no panel will show");
  engine::GameObject* notch = canvas ? Take(canvas, "NotchPosition") : nullptr;
  notchPositionObj = notch;
  // Without this root no panel is looked up, and the references keep what they held before. The
  // subscriptions at the end are made all the same.
  if (notch) {
    mainScreen = Take(notch, "MainScreen");
    intro = Take(notch, "Intro");
    hud = Take(notch, "HUD");
    gameOver = Take(notch, "GameOver");
    postMatch = Take(notch, "PostMatch");
    zombieCollection = Take(notch, "ZombieCollection");
    engine::GameObject* total = Take(notch, "Header/CoinsContainer/Total Coins Container");
    total_coins = total ? total->GetComponent<ValueRoller>() : nullptr;
    coinRoller = Take(notch, "Header/CoinsContainer/RewardPresentation");
    // Looked up from the canvas, not from the notch object like the panels.
    transitionWipe = Take(canvas, "FullScreenTransitions");
    arrows = Take(notch, "Arrows");
    hudMovementArrows = arrows ? arrows->GetComponent<HUDMovementArrows>() : nullptr;
    hudManager = hud ? hud->GetComponent<HUDManager>() : nullptr;
    // The HUD's pause opens the pause panel under it.
    if (HUDManager* h = hudManager.get()) h->pauseScreen = hud->GetComponentInChildren<PauseScreen>(true);
    engine::GameObject* challengeToast = Take(notch, "Toasts/ChallengeToast");
    challengesControl = challengeToast ? challengeToast->GetComponent<ChallengeDataSetter>() : nullptr;
    engine::GameObject* questToast = Take(notch, "Toasts/QuestToast");
    notificationupdateEvent = questToast ? questToast->GetComponent<GameUpdateNotificationEvents>() : nullptr;
    GameNotifications::KeepRoom();
    if (challengeToast) challengeToast->SetActive(false);
    if (questToast) questToast->SetActive(false);
    // Passing true includes inactive objects, so a tutorial panel that is switched off is found
    // too.
    TutorialScreen::current = canvas->GetComponentInChildren<TutorialScreen>(true);
    ShowTotalCoins(false);
    if (coinRoller) coinRoller->SetActive(false);
    if (zombieCollection) zombieCollection->SetActive(false);
  }
  // Made whether or not the canvas exists; a second Init does not double them.
  if (restartId_) GameBroadcasts::onRestartGame.Remove(restartId_);
  restartId_ = GameBroadcasts::onRestartGame.Add([] { GoToZombipedia(); });
  // Stopping before starting keeps one listener per event when Init runs again.
  EventManager::StopListening("UpdateCurrency", &UIScreenManager::SetHeaderData);
  EventManager::StartListening("UpdateCurrency", &UIScreenManager::SetHeaderData);
  EventManager::StopListening("CheckRatingsPossibility", &UIScreenManager::AttemptToShowRatingsPrompt);
  EventManager::StartListening("CheckRatingsPossibility", &UIScreenManager::AttemptToShowRatingsPrompt);
  InitializeZombieCollection();
}

void UIScreenManager::GotToScreen(engine::GameObject* screen, bool transition) {
  if (transition) {
    // The wipe switches the panels itself once it covers the screen; without one they switch at once.
    engine::GameObject* wipe = transitionWipe.get();
    auto* transitionComponent = wipe ? wipe->GetComponent<ScreenTransition>() : nullptr;
    // On this path activeScreen does not change yet. The wipe's ToggleScreens event calls back
    // with `transition` false, and that second call does the switch.
    if (transitionComponent) {
      wipe->SetActive(true);
      // Set after the wipe is switched on, which is early enough because only the later
      // ToggleScreens event reads it.
      transitionComponent->nextScreeen = screen;
      return;
    }
  }
  // A null target keeps the present panel, also when the wipe calls back with one.
  if (!screen) return;
  engine::GameObject* old = activeScreen.get();
  engine::Log::Info("Screen: " + NameOf(old) + " -> " + screen->name());
  // Going to the panel already shown switches it off and on again, so its enable code runs anew.
  if (old) old->SetActive(false);
  // Must be set before the banner and header rules run, because both ask for the active panel by
  // its name.
  activeScreen = screen;
  SetChallengesActive();
  screen->SetActive(true);
  SetHeader();
}

void UIScreenManager::SetChallengesActive() {
  // Every panel but the intro hides the banners; the intro queues the challenge banner.
  if (!IsActive("Intro"))
    ForceHideBanners();
  else
    GameNotifications::AddMessage(std::string(), GameNotificationType::CHALLENGE);
}

void UIScreenManager::SetHeader() {
  // The total shows on "PostMatch" and "ZombieCollection" and is hidden on the other panels.
  ShowTotalCoins(IsOnResults() || IsOnZombipedia());
}

void UIScreenManager::GoToMainScreen() {
  GotToScreen(mainScreen.get(), false);
}

void UIScreenManager::GoToZombipedia() {
  GotToScreen(zombieCollection.get(), true);
}

void UIScreenManager::onZombieCollectionButtonHit() {
  GotToScreen(zombieCollection.get(), false);
}

void UIScreenManager::onZombieCollectionButtonHitFromZombieCycle() {
  showZombieOfTheWeek = true;
  GotToScreen(zombieCollection.get(), false);
}

void UIScreenManager::InitializeZombieCollection() {
  // The collection screen fills its cards itself once it exists.
}

engine::RectTransform* UIScreenManager::GetTransform(std::string_view path) {
  engine::GameObject* root = notchPositionObj.get();
  // Gives nullptr before Init has found the root, so callers must check the result.
  return root ? engine::UiLookup::GetTransform(root, path) : nullptr;
}

void UIScreenManager::onPlayButtonHit() {
  engine::GameObject* holder = engine::GameObject::Find(PlayerZombieController::kObjectName);
  auto* controller = holder ? holder->GetComponent<PlayerZombieController>() : nullptr;
  if (!controller) {
    // Every press does nothing; the scene's fault is told once.
    if (!toldNoController_)
      engine::Log::Error(std::string("UIScreenManager: no player controller on \"") +
                         PlayerZombieController::kObjectName + "\"; the run does not start");
    toldNoController_ = true;
    return;
  }
  // From here on the run's state is reset; a press without a controller has returned above and
  // changed nothing.
  controller->Initialize();
  SaveManager* save = SaveManager::Instance();
  // A snapshot from the start of the run for the rating rule to compare with. With 4 unlocked now
  // and 5 on the results, the rule sees a new unlock.
  zombieUnlockedCount = save ? static_cast<int>(save->GetFloatSaveData("ZombiesUnlocked", 0.0f)) : 0;
  Continues = 0;
  showZombieOfTheWeek = false;
  // Play can be pressed again before any first move, so the earlier subscription is dropped and
  // the HUD is not opened twice.
  if (enterGameplayId_) GameBroadcasts::onPlayerStartMoving.Remove(enterGameplayId_);
  enterGameplayId_ = GameBroadcasts::onPlayerStartMoving.Add([] { EnterGameplay(); });
  // The selected character's missions of its level count in this run.
  if (StatsManager* stats = StatsManager::Current()) stats->AddCharacterMissionsOnStartGame();
  ForceHideBanners();
  GotToScreen(intro.get(), true);
}

void UIScreenManager::EnterGameplay() {
  // Unsubscribes itself, so later moves in the same run do not switch to the HUD again. The id may
  // be 0 when the call did not come from the first move.
  if (enterGameplayId_) GameBroadcasts::onPlayerStartMoving.Remove(enterGameplayId_);
  enterGameplayId_ = 0;
  ForceHideBanners();
  GotToScreen(hud.get(), false);
}

void UIScreenManager::onGameOver() {
  // A tutorial that takes "No Revive" over skips the game-over screen: the run is declined at once.
  const LinePorts& line = linePorts();
  // Asked before "Player Death", which is not sent when this event is taken over.
  if (line.tutorial->TutorialEvent("No Revive")) {
    onGameOverContinueHit();
    return;
  }
  line.tutorial->TutorialEvent("Player Death");
  GotToScreen(gameOver.get(), false);
}

void UIScreenManager::PayToSaveLife(int coinsToContinue, bool pretend) {
  // A price below 0 would pay the player for continuing.
  if (coinsToContinue < 0) {
    engine::Log::Error("UIScreenManager: refused a continue at the price " + std::to_string(coinsToContinue));
    return;
  }
  // Checked ahead of the purchase so that a lack of coins can open the store: a price of 200
  // against 150 coins ends here, with nothing taken and no revive.
  if (!pretend && !Cashier::CanAfford(coinsToContinue, false, false)) {
    SaveManager* save = SaveManager::Instance();
    const int coins = save ? Currency::Read(*save, Currency::kCoins) : 0;
    engine::Log::Info("UIScreenManager: too few coins to continue (" + std::to_string(coins) + " of " +
                      std::to_string(coinsToContinue) + "); the store opens at the coin packs");
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowStoreDialogCoins();
    return;
  }
  // The till writes the balance, asks for a save and tells "UpdateCurrency".
  if (!pretend && !Cashier::MakePurchase(coinsToContinue, "continues")) return;
  // Counted only once the payment has gone through or is pretended, so a refused continue leaves
  // the count alone.
  ++Continues;
  // No purchase ran in this case, so the event is sent by hand for its listeners.
  if (pretend) EventManager::TriggerEvent("UpdateCurrency");
  RevivePlayer();
}

void UIScreenManager::OnSaveLifeAdClosed() {
  // Only the dead run still waiting on the game-over panel: one declined while its video played has
  // ended, and reviving it would bring back a line that is gone.
  if (hasWatchedVideoInCurrentRun && IsInGameOver()) RevivePlayer();
}

void UIScreenManager::UpdateGameInfo(int curScore, int highScore) {
  engine::GameObject* panel = gameOver.get();
  // A missing panel or updater is passed over, and the figures are then not shown.
  if (auto* updater = panel ? panel->GetComponent<GameOverInformationUpdater>() : nullptr)
    updater->SetData(curScore, highScore);
}

void UIScreenManager::RevivePlayer() {
  ForceHideBanners();
  // The HUD replaces the game-over panel at once, without a wipe, before the controller revives
  // the player.
  GotToScreen(hud.get(), false);
  if (PlayerZombieController* c = playerZombie()) c->DoRevive(true);
}

void UIScreenManager::onGameOverContinueHit() {
  DailyLoginManager::IncrementRunCount();
  // False marks the decline; RevivePlayer passes true to the same method.
  if (PlayerZombieController* c = playerZombie()) c->DoRevive(false);
  GotToScreen(postMatch.get(), false);
  // Read after the switch, so the stinger is started on a panel that is already active.
  engine::GameObject* results = postMatch.get();
  if (auto* info = results ? results->GetComponent<PostMatchInformationUpdater>() : nullptr)
    info->PlayStinger();
  // Cleared after the panel is switched on, so code that runs at that moment can still read that
  // the video was watched. Continues keeps its count until the next play.
  hasWatchedVideoInCurrentRun = false;
  screensPorts().services->SendStats();
}

void UIScreenManager::ShowAchievementEarned(int amount, std::function<void(bool)> done) {
  CoinPresentations::Present(amount, engine::Vector3{}, false, std::move(done));
}

void UIScreenManager::RefreshChallengesInfo() {
  GameNotifications::ForceHideNotifications();
}

void UIScreenManager::SetHeaderData() {
  SaveManager* save = SaveManager::Instance();
  const int coins = save ? Currency::Read(*save, Currency::kCoins) : 0;
  // With 500 coins the event is armed at 499. The lowest int is armed as it is, because
  // subtracting 1 from it would overflow.
  if (ValueRoller* total = total_coins.get()) {
    // Armed before the roll starts, so a change of 1 or none (a jump) still tells it.
    total->SetTriggerEvent(coins > std::numeric_limits<int>::min() ? coins - 1 : coins,
                           [] { EventManager::TriggerEvent("CoinValueRollerComplete"); });
    total->setValue(coins);
  }
  // Called even when no roller was found, so the progression side still hears of the change.
  foundationPorts().progression->LoadCoinAmount();
}

void UIScreenManager::SetHeaderDataImmediate() {
  SaveManager* save = SaveManager::Instance();
  // Sets the shown number directly and arms no event, unlike SetHeaderData; without a save it
  // shows 0.
  if (ValueRoller* total = total_coins.get())
    total->setDisplayValue(save ? Currency::Read(*save, Currency::kCoins) : 0);
  foundationPorts().progression->LoadCoinAmount();
}

void UIScreenManager::ShowTotalCoins(bool show) {
  // Switches the roller's own object, so the rest of the header stays as it is.
  if (ValueRoller* total = total_coins.get()) total->gameObject()->SetActive(show);
}

// --- the HUD ---

void UIScreenManager::ShowArrows(bool show) {
  engine::GameObject* a = arrows.get();
  if (!a) return;
  engine::GameObject* main = mainScreen.get();
  // Asks the main panel itself, not activeScreen: a request to show the arrows while that panel is
  // on turns them off.
  const bool on = show && !(main && main->activeSelf());
  // Compared first, so repeated calls with the same answer do not switch the object again.
  if (a->activeSelf() != on) a->SetActive(on);
}

void UIScreenManager::HideArrow(MoveDir dir) {
  if (HUDMovementArrows* a = hudMovementArrows.get()) a->HideArrow(dir);
}

void UIScreenManager::Pause() {
  if (HUDManager* h = hudManager.get()) h->Pause();
}

}  // namespace shamble
