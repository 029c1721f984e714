// The play field's ports as a game without the floors above (and without a run) answers them: no
// tutorial step passed, no HUD, no kind near its unlock, no analytics, no humans to place, no player
// head; the brains in stock are read from the save. Test doubles derive from these.
#pragma once
#include <limits>

#include "field/ports.h"

namespace shamble {

class DefaultFieldScreensPort : public FieldScreensPort {
 public:
  bool PassedTutorial(const std::string&) override { return false; }
  void WaveIndicatorSetWave(int, float, float) override {}
  void HideWaveCountdown() override {}
  void WaveTransitionSetWave(int) override {}
  bool CanUseBrain() override { return true; }
};

class DefaultFieldProgressionPort : public FieldProgressionPort {
 public:
  int HumansLeftToUnlock(Characters) override { return std::numeric_limits<int>::max() / 2; }
  const ScoreLayoutInfo* ScoreInfo() override { return nullptr; }
  void SurviveWavesTriggered() override {}
  int BrainPowerups() override;
};

class DefaultFieldServicesPort : public FieldServicesPort {
 public:
  void SpawnHuman(Characters) override {}
  void UpdateActs(int) override {}
  void UpdateTime() override {}
  void SpawnPowerup(PickupType) override {}
};

class DefaultActsPort : public ActsPort {
 public:
  int curWave() override { return 0; }
  int airStrikeDistMin() override { return 0; }
  int airStrikeDistMax() override { return 0; }
  void ClearHumans() override {}
  engine::Sequence InitialHumans() override { return engine::Sequence(); }
  void CreateLivingBackground() override {}
};

class DefaultPlayerLinePort : public PlayerLinePort {
 public:
  bool HasPlayerHead() override { return false; }
  bool IsLimboingHead(engine::GameObject*) override { return false; }
  bool IsPlayerHeadActive() override { return false; }
  void SpeedUp(float) override {}
  void IncreaseDist(float) override {}
  void SetPlayerActsManager(ActsManager&) override {}
  bool IsPlayerInputLocked() override { return false; }
  engine::Vector3 PlayerPosition() override { return engine::Vector3{}; }
  engine::GameObject* headZombie() override { return nullptr; }
  engine::Vector3 GetVel() override { return engine::Vector3{}; }
  bool HasShield() override { return false; }
  void TryShakeCam() override {}
};

class DefaultHumansRegistryPort : public HumansRegistryPort {
 public:
  void HumansManagerInitialize(const std::vector<HumanoidPool>&) override {}
  void ClearActiveHumans() override {}
  void ConvertToHuman(engine::GameObject*) override {}
};

class DefaultAirStrikesPort : public AirStrikesPort {
 public:
  void AirStrikeManagerRestart() override {}
};

class DefaultCopsPort : public CopsPort {
 public:
  engine::GameObject* FindClosestZombie(const engine::Vector3&, bool) override { return nullptr; }
};

}  // namespace shamble
