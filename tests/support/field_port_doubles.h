// Test doubles for every port: each method answers through its `fn` slot when a test fills it, else
// as the floor's thin default. A Scoped*Doubles object installs its doubles for its lifetime (through
// the floor's scoped installer) and puts the thin defaults back when it goes:
//   ScopedLineDoubles ports;
//   ports.stats.fn.StatsAteHuman = [&](Humanoid&) { ++eaten; };
// Generated from field/ports.h; keep it in step when a port changes.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "field/default_ports.h"

namespace shamble::test_support {

class FieldScreensDouble : public FieldScreensPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  FieldScreensPort* base = &default_;
  struct Slots {
    std::function<bool(const std::string&)> PassedTutorial;
    std::function<void(int, float, float)> WaveIndicatorSetWave;
    std::function<void()> HideWaveCountdown;
    std::function<void(int)> WaveTransitionSetWave;
    std::function<bool()> CanUseBrain;
  } fn;

  bool PassedTutorial(const std::string& step) override {
    if (fn.PassedTutorial) return fn.PassedTutorial(step);
    return base->PassedTutorial(step);
  }
  void WaveIndicatorSetWave(int wave, float countdown, float elapsed) override {
    if (fn.WaveIndicatorSetWave) return fn.WaveIndicatorSetWave(wave, countdown, elapsed);
    return base->WaveIndicatorSetWave(wave, countdown, elapsed);
  }
  void HideWaveCountdown() override {
    if (fn.HideWaveCountdown) return fn.HideWaveCountdown();
    return base->HideWaveCountdown();
  }
  void WaveTransitionSetWave(int wave) override {
    if (fn.WaveTransitionSetWave) return fn.WaveTransitionSetWave(wave);
    return base->WaveTransitionSetWave(wave);
  }
  bool CanUseBrain() override {
    if (fn.CanUseBrain) return fn.CanUseBrain();
    return base->CanUseBrain();
  }

 private:
  DefaultFieldScreensPort default_;
};

class FieldProgressionDouble : public FieldProgressionPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  FieldProgressionPort* base = &default_;
  struct Slots {
    std::function<int(Characters)> HumansLeftToUnlock;
    std::function<const ScoreLayoutInfo*()> ScoreInfo;
    std::function<void()> SurviveWavesTriggered;
    std::function<int()> BrainPowerups;
  } fn;

  int HumansLeftToUnlock(Characters kind) override {
    if (fn.HumansLeftToUnlock) return fn.HumansLeftToUnlock(kind);
    return base->HumansLeftToUnlock(kind);
  }
  const ScoreLayoutInfo* ScoreInfo() override {
    if (fn.ScoreInfo) return fn.ScoreInfo();
    return base->ScoreInfo();
  }
  void SurviveWavesTriggered() override {
    if (fn.SurviveWavesTriggered) return fn.SurviveWavesTriggered();
    return base->SurviveWavesTriggered();
  }
  int BrainPowerups() override {
    if (fn.BrainPowerups) return fn.BrainPowerups();
    return base->BrainPowerups();
  }

 private:
  DefaultFieldProgressionPort default_;
};

class FieldServicesDouble : public FieldServicesPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  FieldServicesPort* base = &default_;
  struct Slots {
    std::function<void(Characters)> SpawnHuman;
    std::function<void(int)> UpdateActs;
    std::function<void()> UpdateTime;
    std::function<void(PickupType)> SpawnPowerup;
  } fn;

  void SpawnHuman(Characters kind) override {
    if (fn.SpawnHuman) return fn.SpawnHuman(kind);
    return base->SpawnHuman(kind);
  }
  void UpdateActs(int wave) override {
    if (fn.UpdateActs) return fn.UpdateActs(wave);
    return base->UpdateActs(wave);
  }
  void UpdateTime() override {
    if (fn.UpdateTime) return fn.UpdateTime();
    return base->UpdateTime();
  }
  void SpawnPowerup(PickupType type) override {
    if (fn.SpawnPowerup) return fn.SpawnPowerup(type);
    return base->SpawnPowerup(type);
  }

 private:
  DefaultFieldServicesPort default_;
};

class ActsDouble : public ActsPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  ActsPort* base = &default_;
  struct Slots {
    std::function<int()> curWave;
    std::function<int()> airStrikeDistMin;
    std::function<int()> airStrikeDistMax;
    std::function<void()> ClearHumans;
    std::function<engine::Sequence()> InitialHumans;
    std::function<void()> CreateLivingBackground;
  } fn;

  int curWave() override {
    if (fn.curWave) return fn.curWave();
    return base->curWave();
  }
  int airStrikeDistMin() override {
    if (fn.airStrikeDistMin) return fn.airStrikeDistMin();
    return base->airStrikeDistMin();
  }
  int airStrikeDistMax() override {
    if (fn.airStrikeDistMax) return fn.airStrikeDistMax();
    return base->airStrikeDistMax();
  }
  void ClearHumans() override {
    if (fn.ClearHumans) return fn.ClearHumans();
    return base->ClearHumans();
  }
  engine::Sequence InitialHumans() override {
    if (fn.InitialHumans) return fn.InitialHumans();
    return base->InitialHumans();
  }
  void CreateLivingBackground() override {
    if (fn.CreateLivingBackground) return fn.CreateLivingBackground();
    return base->CreateLivingBackground();
  }

 private:
  DefaultActsPort default_;
};

class PlayerLineDouble : public PlayerLinePort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  PlayerLinePort* base = &default_;
  struct Slots {
    std::function<bool()> HasPlayerHead;
    std::function<bool(engine::GameObject*)> IsLimboingHead;
    std::function<bool()> IsPlayerHeadActive;
    std::function<void(float)> SpeedUp;
    std::function<void(float)> IncreaseDist;
    std::function<void(ActsManager&)> SetPlayerActsManager;
    std::function<bool()> IsPlayerInputLocked;
    std::function<engine::Vector3()> PlayerPosition;
    std::function<engine::GameObject*()> headZombie;
    std::function<engine::Vector3()> GetVel;
    std::function<bool()> HasShield;
    std::function<void()> TryShakeCam;
  } fn;

  bool HasPlayerHead() override {
    if (fn.HasPlayerHead) return fn.HasPlayerHead();
    return base->HasPlayerHead();
  }
  bool IsLimboingHead(engine::GameObject* other) override {
    if (fn.IsLimboingHead) return fn.IsLimboingHead(other);
    return base->IsLimboingHead(other);
  }
  bool IsPlayerHeadActive() override {
    if (fn.IsPlayerHeadActive) return fn.IsPlayerHeadActive();
    return base->IsPlayerHeadActive();
  }
  void SpeedUp(float percentage) override {
    if (fn.SpeedUp) return fn.SpeedUp(percentage);
    return base->SpeedUp(percentage);
  }
  void IncreaseDist(float distance) override {
    if (fn.IncreaseDist) return fn.IncreaseDist(distance);
    return base->IncreaseDist(distance);
  }
  void SetPlayerActsManager(ActsManager& acts) override {
    if (fn.SetPlayerActsManager) return fn.SetPlayerActsManager(acts);
    return base->SetPlayerActsManager(acts);
  }
  bool IsPlayerInputLocked() override {
    if (fn.IsPlayerInputLocked) return fn.IsPlayerInputLocked();
    return base->IsPlayerInputLocked();
  }
  engine::Vector3 PlayerPosition() override {
    if (fn.PlayerPosition) return fn.PlayerPosition();
    return base->PlayerPosition();
  }
  engine::GameObject* headZombie() override {
    if (fn.headZombie) return fn.headZombie();
    return base->headZombie();
  }
  engine::Vector3 GetVel() override {
    if (fn.GetVel) return fn.GetVel();
    return base->GetVel();
  }
  bool HasShield() override {
    if (fn.HasShield) return fn.HasShield();
    return base->HasShield();
  }
  void TryShakeCam() override {
    if (fn.TryShakeCam) return fn.TryShakeCam();
    return base->TryShakeCam();
  }

 private:
  DefaultPlayerLinePort default_;
};

class HumansRegistryDouble : public HumansRegistryPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  HumansRegistryPort* base = &default_;
  struct Slots {
    std::function<void(const std::vector<HumanoidPool>&)> HumansManagerInitialize;
    std::function<void()> ClearActiveHumans;
    std::function<void(engine::GameObject*)> ConvertToHuman;
  } fn;

  void HumansManagerInitialize(const std::vector<HumanoidPool>& pools) override {
    if (fn.HumansManagerInitialize) return fn.HumansManagerInitialize(pools);
    return base->HumansManagerInitialize(pools);
  }
  void ClearActiveHumans() override {
    if (fn.ClearActiveHumans) return fn.ClearActiveHumans();
    return base->ClearActiveHumans();
  }
  void ConvertToHuman(engine::GameObject* body) override {
    if (fn.ConvertToHuman) return fn.ConvertToHuman(body);
    return base->ConvertToHuman(body);
  }

 private:
  DefaultHumansRegistryPort default_;
};

class AirStrikesDouble : public AirStrikesPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  AirStrikesPort* base = &default_;
  struct Slots {
    std::function<void()> AirStrikeManagerRestart;
  } fn;

  void AirStrikeManagerRestart() override {
    if (fn.AirStrikeManagerRestart) return fn.AirStrikeManagerRestart();
    return base->AirStrikeManagerRestart();
  }

 private:
  DefaultAirStrikesPort default_;
};

class CopsDouble : public CopsPort {
 public:
  // Where an empty slot answers (the thin default unless the scope gives another).
  CopsPort* base = &default_;
  struct Slots {
    std::function<engine::GameObject*(const engine::Vector3&, bool)> FindClosestZombie;
  } fn;

  engine::GameObject* FindClosestZombie(const engine::Vector3& position, bool copRule) override {
    if (fn.FindClosestZombie) return fn.FindClosestZombie(position, copRule);
    return base->FindClosestZombie(position, copRule);
  }

 private:
  DefaultCopsPort default_;
};

// Every field port as a double, installed while the object lives.
class ScopedFieldDoubles {
 public:
  FieldScreensDouble screens;
  FieldProgressionDouble progression;
  FieldServicesDouble services;
  ActsDouble acts;
  PlayerLineDouble player;
  HumansRegistryDouble humans;
  AirStrikesDouble airStrikes;
  CopsDouble cops;

  // `base`: where the empty slots answer instead of the thin defaults (its null members stay them).
  explicit ScopedFieldDoubles(const FieldPorts& base = {})
      : scope_(FieldPorts{&screens, &progression, &services, &acts, &player, &humans, &airStrikes, &cops}) {
    if (base.screens) screens.base = base.screens;
    if (base.progression) progression.base = base.progression;
    if (base.services) services.base = base.services;
    if (base.acts) acts.base = base.acts;
    if (base.player) player.base = base.player;
    if (base.humans) humans.base = base.humans;
    if (base.airStrikes) airStrikes.base = base.airStrikes;
    if (base.cops) cops.base = base.cops;
  }
  ScopedFieldDoubles(const ScopedFieldDoubles&) = delete;
  // Empties every slot: each method answers as the base again.
  void Clear() {
    screens.fn = {};
    progression.fn = {};
    services.fn = {};
    acts.fn = {};
    player.fn = {};
    humans.fn = {};
    airStrikes.fn = {};
    cops.fn = {};
  }
  ScopedFieldDoubles& operator=(const ScopedFieldDoubles&) = delete;

 private:
  ScopedFieldPorts scope_;
};

}  // namespace shamble::test_support
