// What the line (bodies, lines, controllers, abilities) asks of the floors above it. The progression
// keeps the score, challenges, statistics and the roster's status; the screens own the HUD, the
// arrows, the selfie camera and the tutorial; the platform services own analytics, game services and
// haptics; the play field answers for its pickups, humans, spawn points, armed humans and character
// sounds. Each is a small interface with a thin default in line/default_ports.cpp (nothing happens,
// or the answer of a game without that floor; the saved values, the hub and the audio manager are
// reached directly). app/wiring.cpp installs the real ones; tests install doubles through a
// ScopedLinePorts.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/presentation/audio.h"
#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"
#include "line/body/human.h"
#include "line/line/limbo_type.h"
#include "line/line/move_dir.h"

namespace engine {
class Component;
class GameObject;
class Transform;
}  // namespace engine

namespace shamble {

class EnemyZombieSpawnPoint;
class Humanoid;
class LinePickup;
class LineSandCastle;
class SpecialZombieAttribute;
class ZombieLine;

// Strengths of a haptic impact.
enum class HapticsImpactFeedback : int { Light = 0, Medium = 1, Heavy = 2 };

// The score keeper (the Parts' ScoreManager); to be implemented by the progression floor
// (progression/).
class ScorePort {
 public:
  virtual ~ScorePort() = default;
  virtual void ResetScore() = 0;
  // ScoreManager.CongaLineSize (set): the run's longest line.
  virtual void SetCongaLineSize(int size) = 0;
  virtual int GetCurScore() = 0;
  virtual void IncreaseWalkScore(int tiles, int scorePerTile) = 0;
  virtual void AteHuman(Humanoid* body, int multiplier) = 0;
  virtual void AddLimboScore(LimboType type, int multiplier) = 0;
  virtual void GrabbedPowerup(LinePickup* pickup, int multiplier) = 0;
  // The coins granted.
  virtual int PlayerGrabCoin(Humanoid* head) = 0;
  virtual bool ShouldCastleGrantCoin() = 0;
  // The coins granted.
  virtual int SmashedSandCastle(LineSandCastle* castle, Humanoid* head, int multiplier, bool grantCoin) = 0;
  virtual void ScoreGameOver() = 0;
};

// The challenges (the Parts' AchievementManager; only the active challenge is touched); to be
// implemented by the progression floor. Challenges are named as in their enumeration ("INFECT_COPS").
class ChallengesPort {
 public:
  virtual ~ChallengesPort() = default;
  virtual void SetChallengeValue(const char* challenge, int value) = 0;
  virtual void IncrementChallengeValue(const char* challenge, int amount) = 0;
  // Whether the saved "CurrentActiveChallengeID" names this challenge; the default reads the save.
  virtual bool IsActiveChallenge(const char* challenge) = 0;
};

// The statistics (the Parts' StatsManager); to be implemented by the progression floor. Statistics
// are named as in their enumerations ("STAT_CONGALINE_HUMANS").
class StatsPort {
 public:
  virtual ~StatsPort() = default;
  // StatsManager.AteHuman: every arrival to the player's line, before the length cap is looked at.
  virtual void StatsAteHuman(Humanoid& body) = 0;
  // StatsManager.IncrementStat for a float statistic (STAT_STAY_INVINCIBLE_PER_GAME).
  virtual void IncrementFloatStat(const char* stat, float amount) = 0;
  // StatsManager.IncrementStat for an int statistic (STAT_HUMANS_DANCE and the like).
  virtual void IncrementIntStat(const char* stat, int amount) = 0;
  virtual void SetStatValue(const char* stat, int value) = 0;
  virtual void StatsDoLimbo(LimboType type) = 0;
  virtual void StatsGrabbedPowerup(LinePickup* pickup) = 0;
};

// The roster's saved state (the zombie of the cycle's status, the saved level); to be implemented by
// the progression floor.
class RosterPort {
 public:
  virtual ~RosterPort() = default;
  // ZombieCycle_Manager.GetZombieStatus (a ZombieStatus value); the default reads the save.
  virtual int GetZombieStatus(Characters c) = 0;
  // SaveManager.GetZombieLevel; the default reads the save.
  virtual int GetZombieLevel(Characters c) = 0;
};

// The HUD, the screen manager's arrows and the selfie camera; to be implemented by the screens floor
// (screens/). (IsInHUD and IsInGameOver are the foundation's ScreensPort.)
class HudPort {
 public:
  virtual ~HudPort() = default;
  virtual void HudSetPowerup(LinePickup* pickup, ZombieLine* line) = 0;
  virtual void HudUpdatePowerupTimer(float seconds) = 0;
  virtual void HudRemovePowerup(PickupType type) = 0;
  virtual void HudUpdateZombieCount(ZombieLine* line) = 0;
  virtual void ShowArrows(bool show) = 0;
  virtual void HideArrow(MoveDir dir) = 0;
  virtual bool HasContinued() = 0;
  // The coin presentation of the HUD: the world position projected into the UI canvas with the main
  // camera, then UIScreenManager.onCoinPresentation(amount, local point, in HUD).
  virtual void CoinPresentation(int amount, const engine::Vector3& world) = 0;
  // SelfieCamera.SetCamera.
  virtual void SetSelfieCamera(MoveDir dir, Humanoid* body, bool force) = 0;
};

// The tutorial and its screen's popup; to be implemented by the screens floor. (The
// IsTutorialCompleted and first-tutorial queries are the foundation's ScreensPort.)
class TutorialPort {
 public:
  virtual ~TutorialPort() = default;
  // True when the running tutorial handles the event.
  virtual bool TutorialEvent(const char* event) = 0;
  virtual void TutorialZombieCollected() = 0;
  virtual bool TutorialPopupReady() = 0;
  virtual bool TutorialPopupFinished() = 0;
  virtual void TutorialPopupDismiss() = 0;
  // TutorialManager.PlayerDeath.
  virtual void TutorialPlayerDeath() = 0;
};

// Analytics and game services; to be implemented by the platform services floor (services/).
class AnalyticsPort {
 public:
  virtual ~AnalyticsPort() = default;
  virtual void SetHeadZombie(Characters head) = 0;
  virtual void SetLineLength(int length) = 0;
  virtual void IncrementLimboVolley() = 0;
  virtual void IncrementLimboBar() = 0;
  virtual void IncrementLimboChair() = 0;
  // GameAnalyticManager.SetDeathType: the tag of what killed the player's head.
  virtual void SetDeathType(const std::string& tag) = 0;
  // SocialManager.IncrementAchievementProgress ("HumansInfected").
  virtual void IncrementAchievementProgress(const char* kind, int amount) = 0;
  // GameAnalyticManager.UsedBoost: a boost spent in the run ("Brain").
  virtual void UsedBoost(const std::string& boost) = 0;
};

// Haptic feedback; to be implemented by the platform services floor. The one haptic call of every
// floor (the field asks it too).
class HapticsPort {
 public:
  virtual ~HapticsPort() = default;
  virtual void HapticImpact(HapticsImpactFeedback strength) = 0;
};

// The hub and the saved values of the foundation: GameManager and SaveManager, reached by the game's
// GameHubPort (line/control/game_hub_port.h); a port so that tests can watch them.
class HubPort {
 public:
  virtual ~HubPort() = default;
  // GameManager.GameOver.
  virtual void GameOver() = 0;
  // GameManager.onEventHappened ("PlayerDeath", "PlayerInit", ...).
  virtual void ReportEvent(const std::string& event) = 0;
  // A saved int (the power-up tiers); `fallback` without a save.
  virtual int GetSavedInt(const char* key, int fallback) = 0;
  // Adds 1 to a saved int ("MatchesPlayed").
  virtual void IncrementSavedInt(const char* key) = 0;
  virtual void SetSavedFloat(const std::string& key, float value) = 0;
};

// The sounds of the line: AudioManager (the defaults reach it) and CharacterSounds.Groan of a body
// (answered by the play field, field/).
class SoundsPort {
 public:
  virtual ~SoundsPort() = default;
  virtual void Groan(Humanoid& body) = 0;
  virtual void PlayZombieDeath(const engine::Vector3& at) = 0;
  // AudioManager.PlayZombieFirework (forced, or silent after the first unforced one).
  virtual void PlayZombieFirework(bool force) = 0;
  // AudioManager.Play of a clip at an object's position, volume 1 and pitch 1 (a missing clip is
  // ignored).
  virtual void PlayClipAt(const engine::AudioClipPtr& clip, engine::GameObject& at) = 0;
  virtual void PlayMeleeHit() = 0;
};

// The field's pickups as the line knows them (by address); answered by the field's FieldPickupsPort.
class PickupsPort {
 public:
  virtual ~PickupsPort() = default;
  virtual PickupType PickupKind(LinePickup* pickup) = 0;
  virtual void PickupGrabbed(LinePickup* pickup) = 0;
  virtual void PickupStop(LinePickup* pickup) = 0;
  // Pickup.Attract / Pickup.StopAttract on a coin of the coins container. A stop touches only a coin
  // flying to that source, so the line asks for stops only for objects it sent coins to.
  virtual void AttractCoin(engine::GameObject& coin, engine::GameObject& attractor, float speed) = 0;
  virtual void StopAttractCoin(engine::GameObject& coin, engine::GameObject& source) = 0;
};

// HumansManager; answered by the play field (field/humans).
class HumansPort {
 public:
  virtual ~HumansPort() = default;
  // DoBoombox / StopBoombox: humans near a boomboxer dance, or stop.
  virtual void HumansDoBoombox(engine::GameObject& boomboxer, const engine::Vector3& position, float radius,
                               bool fill, HumanSet& dancing) = 0;
  virtual void HumansStopBoombox(engine::GameObject& boomboxer) = 0;
  // TryStunHumans: stuns every acting human within sqrt(rangeSqr) of the position for stunTime
  // seconds and appends them to `stunned`.
  virtual void TryStunHumans(const engine::Vector3& position, float rangeSqr, float stunTime,
                             std::vector<Human*>& stunned) = 0;
  // TryGrabHuman: the first acting human within range of the position, or nullptr.
  virtual Human* TryGrabHuman(const engine::Vector3& position, float range) = 0;
};

// SpawnerManager and the enemy spawn points; answered by the play field (field/spawning).
class SpawningPort {
 public:
  virtual ~SpawningPort() = default;
  // SpawnerManager.IsInCameraView; the default projects with the main camera (true without one).
  virtual bool IsInCameraView(const engine::Vector3& position) = 0;
  // EnemyZombieSpawnPoint.entryPoint: the object an entering enemy line walks down to (nullptr: none;
  // the line then counts as on the beach at once).
  virtual engine::GameObject* EnemyEntryPoint(EnemyZombieSpawnPoint& point) = 0;
  // SpawnerManager.GetRandomSpawnPoint: a spawn point's object, or nullptr.
  virtual engine::GameObject* GetRandomSpawnPoint(bool empty) = 0;
};

// CopManager and the weapons, for the ranged zombies; answered by the play field (field/armed).
class ArmedPort {
 public:
  virtual ~ArmedPort() = default;
  // CopManager's single instance: the object of the scene's armed-human registry, or nullptr.
  virtual engine::GameObject* CopRegistry() = 0;
  // CopManager.FindClosestArmedHuman of that registry: the nearest armed human's object, or nullptr.
  virtual engine::GameObject* FindClosestArmedHuman(engine::GameObject& registry,
                                                    const engine::Vector3& from) = 0;
  // The Weapon on a body, made to fire zombie bullets (bHumanWeapon false; its bullet pools the
  // registry's when it has none) with the body's ArmedHuman aim effect switched off; nullptr when the
  // body carries no weapon.
  virtual engine::Component* ArmZombieWeapon(Humanoid& body, engine::GameObject* registry) = 0;
  // Weapon.ShootWeapon with the shooter's transform as owner, bullet spawn point and effect point,
  // along a unit direction in the ground plane.
  virtual void ShootWeapon(engine::Component& weapon, engine::Transform& shooter,
                           const engine::Vector3& direction) = 0;
};

// The line's own maker of special abilities (SpecialZombieAttribute::Create, through the game's
// SpecialAttributesPort); a port so that tests can hand a zombie a watched ability.
class AbilitiesPort {
 public:
  virtual ~AbilitiesPort() = default;
  // A special ability object for a zombie of a character with that ability (nullptr: none for it).
  virtual std::unique_ptr<SpecialZombieAttribute> MakeSpecialAttribute(SpecialZombieTypes type) = 0;
};

// The installed implementations; never null (a port nobody installed is its thin default).
struct LinePorts {
  ScorePort* score = nullptr;
  ChallengesPort* challenges = nullptr;
  StatsPort* stats = nullptr;
  RosterPort* roster = nullptr;
  HudPort* hud = nullptr;
  TutorialPort* tutorial = nullptr;
  AnalyticsPort* analytics = nullptr;
  HapticsPort* haptics = nullptr;
  HubPort* hub = nullptr;
  SoundsPort* sounds = nullptr;
  PickupsPort* pickups = nullptr;
  HumansPort* humans = nullptr;
  SpawningPort* spawning = nullptr;
  ArmedPort* armed = nullptr;
  AbilitiesPort* abilities = nullptr;
};

const LinePorts& linePorts();
// Installs `ports`; each null member gets its thin default. The caller keeps the objects alive while
// they are installed.
void InstallLinePorts(const LinePorts& ports);

// Installs ports for a scope (a test) and puts the thin defaults back when it ends.
class ScopedLinePorts {
 public:
  explicit ScopedLinePorts(const LinePorts& ports) { InstallLinePorts(ports); }
  ~ScopedLinePorts() { InstallLinePorts({}); }
  ScopedLinePorts(const ScopedLinePorts&) = delete;
  ScopedLinePorts& operator=(const ScopedLinePorts&) = delete;
};

}  // namespace shamble
