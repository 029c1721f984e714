// The line's ports as a game without the floors above answers them: nothing happens, or the answer of
// a fresh game; saved values and the audio manager are reached when they are up. Test doubles derive
// from these and override what they watch.
#pragma once
#include "line/ports.h"

namespace shamble {

// No score is kept: the writes are dropped and the calls that return a value give 0 or false, so
// adding their results changes nothing.
class DefaultScorePort : public ScorePort {
 public:
  void ResetScore() override {}
  void SetCongaLineSize(int) override {}
  int GetCurScore() override { return 0; }
  void IncreaseWalkScore(int, int) override {}
  void AteHuman(Humanoid*, int) override {}
  void AddLimboScore(LimboType, int) override {}
  void GrabbedPowerup(LinePickup*, int) override {}
  int PlayerGrabCoin(Humanoid*) override { return 0; }
  bool ShouldCastleGrantCoin() override { return false; }
  int SmashedSandCastle(LineSandCastle*, Humanoid*, int, bool) override { return 0; }
  void ScoreGameOver() override {}
};

// Progress is dropped, but the active challenge is read from the save, so a challenge can be
// active here while its value never moves.
class DefaultChallengesPort : public ChallengesPort {
 public:
  void SetChallengeValue(const char*, int) override {}
  void IncrementChallengeValue(const char*, int) override {}
  bool IsActiveChallenge(const char* challenge) override;
};

// Nothing is counted and nothing can be read back; a double that checks a stat has to override the
// method that writes it.
class DefaultStatsPort : public StatsPort {
 public:
  void StatsAteHuman(Humanoid&) override {}
  void IncrementFloatStat(const char*, float) override {}
  void IncrementIntStat(const char*, int) override {}
  void SetStatValue(const char*, int) override {}
  void StatsDoLimbo(LimboType) override {}
  void StatsGrabbedPowerup(LinePickup*) override {}
};

// Both answers come from the save manager and are 0 until it is up.
class DefaultRosterPort : public RosterPort {
 public:
  int GetZombieStatus(Characters c) override;
  int GetZombieLevel(Characters c) override;
};

class DefaultHudPort : public HudPort {
 public:
  void HudSetPowerup(LinePickup*, ZombieLine*) override {}
  void HudUpdatePowerupTimer(float) override {}
  void HudRemovePowerup(PickupType) override {}
  void HudUpdateZombieCount(ZombieLine*) override {}
  void ShowArrows(bool) override {}
  void HideArrow(MoveDir) override {}
  // A run here always looks like one that has not been continued yet.
  bool HasContinued() override { return false; }
  void CoinPresentation(int, const engine::Vector3&) override {}
  void SetSelfieCamera(MoveDir, Humanoid*, bool) override {}
};

// No tutorial runs: events report false, and the popup is neither ready nor finished. Code that
// waits for either popup answer to turn true would wait for good with this port.
class DefaultTutorialPort : public TutorialPort {
 public:
  bool TutorialEvent(const char*) override { return false; }
  void TutorialZombieCollected() override {}
  bool TutorialPopupReady() override { return false; }
  bool TutorialPopupFinished() override { return false; }
  void TutorialPopupDismiss() override {}
  void TutorialPlayerDeath() override {}
};

class DefaultAnalyticsPort : public AnalyticsPort {
 public:
  void SetHeadZombie(Characters) override {}
  void SetLineLength(int) override {}
  void IncrementLimboVolley() override {}
  void IncrementLimboBar() override {}
  void IncrementLimboChair() override {}
  void SetDeathType(const std::string&) override {}
  void IncrementAchievementProgress(const char*, int) override {}
  void UsedBoost(const std::string&) override {}
};

class DefaultHapticsPort : public HapticsPort {
 public:
  void HapticImpact(HapticsImpactFeedback) override {}
};

// The game's answers are GameHubPort's (line/control/game_hub_port.h).
class DefaultHubPort : public HubPort {
 public:
  void GameOver() override {}
  void ReportEvent(const std::string&) override {}
  // Hands back the caller's own fallback. Because IncrementSavedInt stores nothing, a read with
  // fallback 3 gives 3 both before and after an increment.
  int GetSavedInt(const char*, int fallback) override { return fallback; }
  void IncrementSavedInt(const char*) override {}
  void SetSavedFloat(const std::string&, float) override {}
};

// Groans are dropped; the other sounds go to the audio manager once it is initialized.
class DefaultSoundsPort : public SoundsPort {
 public:
  void Groan(Humanoid&) override {}
  void PlayZombieDeath(const engine::Vector3& at) override;
  void PlayZombieFirework(bool force) override;
  void PlayClipAt(const engine::AudioClipPtr& clip, engine::GameObject& at) override;
  void PlayMeleeHit() override;
};

// The field's answers are FieldPickupsPort's (field/pickups/field_pickups_port.h).
class DefaultPickupsPort : public PickupsPort {
 public:
  // The pickup is never read, so null gives None as well.
  PickupType PickupKind(LinePickup*) override { return PickupType::None; }
  void PickupGrabbed(LinePickup*) override {}
  void PickupStop(LinePickup*) override {}
  // No coin is sent anywhere, which leaves the matching stop with nothing to undo.
  void AttractCoin(engine::GameObject&, engine::GameObject&, float) override {}
  void StopAttractCoin(engine::GameObject&, engine::GameObject&) override {}
};

class DefaultHumansPort : public HumansPort {
 public:
  // The set of dancing humans is left as the caller passed it, neither filled nor cleared.
  void HumansDoBoombox(engine::GameObject&, const engine::Vector3&, float, bool, HumanSet&) override {}
  void HumansStopBoombox(engine::GameObject&) override {}
  // Adds nothing to the list and does not empty it, so a reused list still holds its old entries.
  void TryStunHumans(const engine::Vector3&, float, float, std::vector<Human*>&) override {}
  // Null means that no human was within reach, so the caller must test the result.
  Human* TryGrabHuman(const engine::Vector3&, float) override { return nullptr; }
};

// The camera test is a real one, while both spawn look-ups give null; a caller has to cope with
// having no place to spawn.
class DefaultSpawningPort : public SpawningPort {
 public:
  bool IsInCameraView(const engine::Vector3& position) override;
  engine::GameObject* EnemyEntryPoint(EnemyZombieSpawnPoint&) override { return nullptr; }
  engine::GameObject* GetRandomSpawnPoint(bool) override { return nullptr; }
};

// There are no armed humans and no weapons: each look-up gives null. ShootWeapon takes its weapon
// by reference, so a null from ArmZombieWeapon must be caught before it is passed on.
class DefaultArmedPort : public ArmedPort {
 public:
  engine::GameObject* CopRegistry() override { return nullptr; }
  engine::GameObject* FindClosestArmedHuman(engine::GameObject&, const engine::Vector3&) override {
    return nullptr;
  }
  engine::Component* ArmZombieWeapon(Humanoid&, engine::GameObject*) override { return nullptr; }
  void ShootWeapon(engine::Component&, engine::Transform&, const engine::Vector3&) override {}
};

// No abilities; the game's are SpecialAttributesPort's (line/abilities/special_attributes_port.h).
class DefaultAbilitiesPort : public AbilitiesPort {
 public:
  // Gives an empty pointer for every type, so the caller must test it before use.
  std::unique_ptr<SpecialZombieAttribute> MakeSpecialAttribute(SpecialZombieTypes) override;
};

}  // namespace shamble
