// The progression's answers to the lower floors' ports: the line's statistic events, the field's
// unlock and wave queries, and the foundation's statistics manager, purchases and collection bonuses.
// app/wiring.cpp installs them (the field and foundation ones through the score keeper's ports).
#pragma once
#include "field/default_ports.h"
#include "foundation/default_ports.h"
#include "line/default_ports.h"

namespace shamble {

// StatsManager for the line, the zombies, the humans and the bombs. A statistic is named; a name
// that is not a statistic changes nothing (logged once).
class ProgressionStatsPort : public DefaultStatsPort {
 public:
  void StatsAteHuman(Humanoid& body) override;
  void IncrementFloatStat(const char* stat, float amount) override;
  void IncrementIntStat(const char* stat, int amount) override;
  void SetStatValue(const char* stat, int value) override;
  void StatsDoLimbo(LimboType type) override;
  void StatsGrabbedPowerup(LinePickup* pickup) override;
};

// The acts' questions: how near a kind is to its unlock, and a survived wave. The score keeper's
// field port (progression/progression_field_port.h) builds on it.
class StatsFieldPort : public DefaultFieldProgressionPort {
 public:
  int HumansLeftToUnlock(Characters kind) override;
  void SurviveWavesTriggered() override;
};

// The hub's start-up (the statistics manager before the save), restored purchases and the roster's
// collection bonuses. The score keeper's foundation port (progression/progression_foundation_port.h)
// builds on it; app/wiring.cpp installs that one.
class StatsFoundationPort : public DefaultProgressionPort {
 public:
  void EnsureStatsManager() override;
  void OnCharacterPurchased(Characters c) override;
  int GetCollectionUnlockBonus(Characters c) override;
  int GetCollectionUpgradeBonusMultiplier(Characters c) override;
};

}  // namespace shamble
