// The screen navigator: switches between the full-screen panels under "NotchPosition" of the
// interface canvas (one active at a time, no history) and runs the screens of a run: main screen,
// intro, HUD, game over with the continue, post-match, collection. It also decides when the header
// shows the coin total. All of it is static: the panels are found again at each Init.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "line/line/move_dir.h"

namespace shamble {

class HUDManager;
class HUDMovementArrows;
class ChallengeDataSetter;
class GameUpdateNotificationEvents;
class PlayerZombieController;
class ValueRoller;

class UIScreenManager {
 public:
  UIScreenManager() = delete;

  // --- panels, found at Init under "NotchPosition" of the object tagged "UICanvas" ---
  static inline engine::Ref<engine::GameObject> mainScreen, intro, hud, gameOver, postMatch, zombieCollection;
  static inline engine::Ref<engine::GameObject> notchPositionObj;
  // "Header/CoinsContainer/Total Coins Container" and "Header/CoinsContainer/RewardPresentation".
  static inline engine::Ref<ValueRoller> total_coins;
  static inline engine::Ref<engine::GameObject> coinRoller;
  // "FullScreenTransitions", a child of the canvas itself.
  static inline engine::Ref<engine::GameObject> transitionWipe;
  // The banners, "Toasts/ChallengeToast" and "Toasts/QuestToast".
  static inline engine::Ref<ChallengeDataSetter> challengesControl;
  static inline engine::Ref<GameUpdateNotificationEvents> notificationupdateEvent;

  // "Arrows" and its swipe hints; the HUD panel's HUDManager.
  static inline engine::Ref<engine::GameObject> arrows;
  static inline engine::Ref<HUDMovementArrows> hudMovementArrows;
  static inline engine::Ref<HUDManager> hudManager;

  // --- navigation and run state ---
  static engine::GameObject* ActiveScreen() { return activeScreen.get(); }
  static inline bool hasWatchedVideoInCurrentRun = false;
  static inline int zombieUnlockedCount = 0;
  // The continues of this run (the game-over screen's price doubles with each).
  static inline int Continues = 0;
  static PlayerZombieController* playerZombie();

  // Takes the panels and references, subscribes to the restart and "UpdateCurrency"; shows nothing.
  static void Init();
  // Forgets every reference and the run state (a new game in the same process: tests).
  static void Reset();

  // The navigation primitive: the banner rule before and the header rule after activating `screen`.
  // `transition` asks for the full-screen wipe: it is switched on with `screen` to go to, and the
  // active panel stays until the wipe covers the screen (without a wipe the panels switch at once).
  static void GotToScreen(engine::GameObject* screen, bool transition);
  static void GoToMainScreen();
  static void GoToZombipedia();
  static void onZombieCollectionButtonHit();
  // From the zombie-of-the-cycle dialog: the collection screen, scrolled to the featured character
  // (the screen reads and clears showZombieOfTheWeek).
  static void onZombieCollectionButtonHitFromZombieCycle();
  static inline bool showZombieOfTheWeek = false;
  static void InitializeZombieCollection();
  static void onLeaderboardButtonHit() {}
  // The listener of "CheckRatingsPossibility": opens the rate dialog when the rule allows it now.
  static void AttemptToShowRatingsPrompt();
  // The game's own page in the store app (the "links" / "storePage" setting).
  static void ShowRateGame();

  // --- queries ---
  static bool IsOnMainScreen() { return IsActive("MainScreen"); }
  static bool IsInHUD() { return IsActive("HUD"); }
  static bool IsInGameOver() { return IsActive("GameOver"); }
  static bool IsOnResults() { return IsActive("PostMatch"); }
  static bool IsOnZombipedia() { return IsActive("ZombieCollection"); }
  static bool CanShowChallenges() { return !IsOnResults() && !IsOnZombipedia(); }
  static bool HasContinued() { return hasWatchedVideoInCurrentRun || Continues > 0; }
  static ChallengeDataSetter* GetChallengeControl() { return challengesControl.get(); }
  static GameUpdateNotificationEvents* GetGameUpdateControl() { return notificationupdateEvent.get(); }
  // The rectangle at a slash path under "NotchPosition"; nullptr when missing or not a rectangle.
  static engine::RectTransform* GetTransform(std::string_view path);

  // --- a run ---
  // The play button: a new run on "PlayerControls", then the intro.
  static void onPlayButtonHit();
  // The line's first move (once per run), or the key "Gameplay": the HUD.
  static void EnterGameplay();
  // 0.8 s after the player's death: the game-over screen.
  static void onGameOver();
  // The revive video's reward arrived.
  static void onSaveVideoRewarded() { hasWatchedVideoInCurrentRun = true; }
  // The revive video closed: the run goes on when its reward arrived (paid before the close) and the
  // game-over panel still shows.
  static void OnSaveLifeAdClosed();
  // The paid continue at `coinsToContinue`; `pretend` (the revive tutorial) takes no coins.
  static void PayToSaveLife(int coinsToContinue, bool pretend);
  // The run's end: the game-over panel's figures.
  static void UpdateGameInfo(int curScore, int highScore);
  // The decline: the run ends and the post-match screen shows.
  static void onGameOverContinueHit();

  // --- the HUD ---
  // The swipe hints show only while `show` and the main screen is not up.
  static void ShowArrows(bool show);
  static void HideArrow(MoveDir dir);
  // The HUD opens the pause panel.
  static void Pause();

  // --- header ---
  // The coin total rolls to the saved "Coins" and tells "CoinValueRollerComplete" when it gets there.
  static void SetHeaderData();
  static void SetHeaderDataImmediate();
  static void ShowTotalCoins(bool show);

  // --- challenges ---
  // The header rolls out a challenge's reward; `done` is told when that roll-out ends.
  static void ShowAchievementEarned(int amount, std::function<void(bool finished)> done);
  // A new challenge was drawn: the in-game banners go.
  static void RefreshChallengesInfo();

 private:
  static bool IsActive(std::string_view name) {
    engine::GameObject* a = activeScreen.get();
    return a && a->name() == name;
  }
  static void RevivePlayer();
  static void SetChallengesActive();
  static void SetHeader();
  static inline engine::Ref<engine::GameObject> activeScreen;
  static inline engine::Event<>::Id enterGameplayId_ = 0, restartId_ = 0;
  static inline bool toldNoController_ = false;
};

}  // namespace shamble
