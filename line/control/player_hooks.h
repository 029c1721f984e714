// The calls the player's controller makes into the parts of the game built after the line: the score
// keeper, challenges and statistics, the HUD and screens, the tutorial, analytics, game services,
// haptics, the selfie camera and the field's pickups. Each starts as a thin default (it does nothing,
// or answers as a fresh game with no such part would); the part that owns the call installs its real
// one, and tests install recording ones. Challenges and statistics are named as in their enumerations
// ("INFECT_COPS", "STAT_CONGALINE_HUMANS"); the statistic increments go through the line's own
// `LineServices::IncrementIntStat`.
#pragma once
#include <functional>
#include <string>

#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"
#include "line/line/limbo_type.h"
#include "line/line/line_pickup.h"
#include "line/line/move_dir.h"

namespace shamble {

class Humanoid;
class LineSandCastle;
class ZombieLine;

// Strengths of a haptic impact.
enum class HapticsImpactFeedback : int { Light = 0, Medium = 1, Heavy = 2 };

struct PlayerHooks {
  // --- ScoreManager ---
  std::function<void()> ResetScore = [] {};
  // ScoreManager.CongaLineSize (set): the run's longest line.
  std::function<void(int)> SetCongaLineSize = [](int) {};
  std::function<int()> GetCurScore = [] { return 0; };
  std::function<void(int tiles, int scorePerTile)> IncreaseWalkScore = [](int, int) {};
  std::function<void(Humanoid* body, int multiplier)> AteHuman = [](Humanoid*, int) {};
  std::function<void(LimboType type, int multiplier)> AddLimboScore = [](LimboType, int) {};
  std::function<void(LinePickup* pickup, int multiplier)> GrabbedPowerup = [](LinePickup*, int) {};
  // The coins granted.
  std::function<int(Humanoid* head)> PlayerGrabCoin = [](Humanoid*) { return 0; };
  std::function<bool()> ShouldCastleGrantCoin = [] { return false; };
  // The coins granted.
  std::function<int(LineSandCastle* castle, Humanoid* head, int multiplier, bool grantCoin)> SmashedSandCastle =
      [](LineSandCastle*, Humanoid*, int, bool) { return 0; };
  std::function<void()> ScoreGameOver = [] {};

  // --- AchievementManager (only the active challenge is touched there) ---
  std::function<void(const char* challenge, int value)> SetChallengeValue = [](const char*, int) {};
  std::function<void(const char* challenge, int amount)> IncrementChallengeValue = [](const char*, int) {};
  // Whether the saved "CurrentActiveChallengeID" names this challenge; the default reads the save.
  std::function<bool(const char* challenge)> IsActiveChallenge;

  // --- StatsManager ---
  std::function<void(const char* stat, int value)> SetStatValue = [](const char*, int) {};
  std::function<void(LimboType type)> StatsDoLimbo = [](LimboType) {};
  std::function<void(LinePickup* pickup)> StatsGrabbedPowerup = [](LinePickup*) {};

  // --- HUDManager ---
  std::function<void(LinePickup* pickup, ZombieLine* line)> HudSetPowerup = [](LinePickup*, ZombieLine*) {};
  std::function<void(float seconds)> HudUpdatePowerupTimer = [](float) {};
  std::function<void(PickupType type)> HudRemovePowerup = [](PickupType) {};
  std::function<void(ZombieLine* line)> HudUpdateZombieCount = [](ZombieLine*) {};

  // --- UIScreenManager (IsInHUD and IsInGameOver are the foundation's screen hooks) ---
  std::function<void(bool show)> ShowArrows = [](bool) {};
  std::function<void(MoveDir dir)> HideArrow = [](MoveDir) {};
  std::function<bool()> HasContinued = [] { return false; };

  // --- TutorialManager and the tutorial screen's popup (IsTutorialCompleted and the first-tutorial
  // query are the foundation's screen hooks) ---
  // True when the running tutorial handles the event.
  std::function<bool(const char* event)> TutorialEvent = [](const char*) { return false; };
  std::function<void()> TutorialZombieCollected = [] {};
  std::function<bool()> TutorialPopupReady = [] { return false; };
  std::function<bool()> TutorialPopupFinished = [] { return false; };
  std::function<void()> TutorialPopupDismiss = [] {};

  // --- GameManager.GameOver (the default reaches the hub) ---
  std::function<void()> GameOver;

  // --- analytics, game services, haptics, selfie camera ---
  std::function<void(Characters head)> SetHeadZombie = [](Characters) {};
  std::function<void(int length)> SetLineLength = [](int) {};
  std::function<void()> IncrementLimboVolley = [] {};
  std::function<void()> IncrementLimboBar = [] {};
  std::function<void()> IncrementLimboChair = [] {};
  // SocialManager.IncrementAchievementProgress ("HumansInfected").
  std::function<void(const char* kind, int amount)> IncrementAchievementProgress = [](const char*, int) {};
  std::function<void(HapticsImpactFeedback strength)> HapticImpact = [](HapticsImpactFeedback) {};
  // SelfieCamera.SetCamera.
  std::function<void(MoveDir dir, Humanoid* body, bool force)> SetSelfieCamera = [](MoveDir, Humanoid*,
                                                                                    bool) {};

  // --- the field's pickups (the line knows a pickup only by its address) ---
  std::function<PickupType(LinePickup* pickup)> PickupKind = [](LinePickup* p) {
    return p ? p->MyType : PickupType::None;
  };
  std::function<void(LinePickup* pickup)> PickupGrabbed = [](LinePickup* p) {
    if (p) p->Grabbed();
  };
  std::function<void(LinePickup* pickup)> PickupStop = [](LinePickup* p) {
    if (p) p->Stop();
  };

  // --- saved values (the defaults reach the save manager when it is up) ---
  // Adds 1 to a saved int ("MatchesPlayed").
  std::function<void(const char* key)> IncrementSavedInt;
  std::function<void(const std::string& key, float value)> SetSavedFloat;
};

// The process-wide table.
PlayerHooks& playerHooks();
// Puts every call back to its default (tests).
void ResetPlayerHooks();

}  // namespace shamble
