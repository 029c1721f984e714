// The five kinds of character mission: a statistic counted directly (Generic), bites of some kinds
// (Infect), limbos (Limbo), power-ups (Pickup) and survived waves (Survive-wave).
#pragma once
#include <vector>

#include "foundation/roster/shared_types.h"
#include "line/line/limbo_type.h"
#include "progression/missions/character_mission_data_object.h"

namespace shamble {

// What the kinds share: one int statistic and an int target.
class CountingMissionDataObject : public CharacterMissionDataObject {
 public:
  // Selects what the mission listens to. STAT_NONE switches off the shared completion check; the
  // four specialised kinds set a value in their constructors.
  IntStats intStat = IntStats::STAT_NONE;
  // Whole-number target, cut towards zero from the float it is given: 2.9 becomes 2.
  int targetValue = 0;

  IntStats GetIntStat() const override { return intStat; }
  // Each step is truncated before it is added, so two increments of 0.6 add nothing. The sum stops
  // at the int limits instead of wrapping.
  void IncrementProgress(float value) override {
    currentProgress = SaturatingAdd(currentProgress, TruncateToInt(value));
  }
  int GetIntProgress() const override { return currentProgress; }
  float GetFloatProgress() const override { return static_cast<float>(currentProgress); }
  // Overwrites the stored count rather than adding to it; writing -1 therefore makes the progress
  // methods treat the mission as done.
  void SetStatValue(int value) override { currentProgress = value; }
  void SetStatValue(float value) override { currentProgress = TruncateToInt(value); }
  bool CheckIfComplete() override;
  int GetMissionTargetValue() const override { return targetValue; }
  float GetMissionProgress() const override;
  float GetMissionRemaining() const override;

 protected:
  // The kind's own test, run only with a statistic.
  virtual bool Test() const { return GetIntProgress() >= targetValue; }
  // Target and slot for every kind.
  void SetTargetCommon(float value, CharacterMission_Type type, int arrayIndex);
};

// Counts one statistic directly, either int or float. Where both are set, the int one decides
// completion, progress and text.
class GenericMissionDataObject : public CountingMissionDataObject {
 public:
  FloatStats floatStat = FloatStats::STAT_NONE;
  // Used only when floatStat is set and intStat is not. It keeps fractions, so a target of 2.5
  // stays 2.5 here where targetValue would hold 2.
  float targetValueF = 0;

  std::unique_ptr<CharacterMissionDataObject> Clone() const override;
  FloatStats GetFloatStat() const override { return floatStat; }
  void SetTargetValueAndType(float value, CharacterMission_Type type, int arrayIndex) override;
  bool CheckIfComplete() override;
  float GetMissionProgress() const override;
  float GetMissionRemaining() const override;

  // Set when a restriction asked for a suffixed statistic that does not exist.
  bool unknownStatistic = false;
};

// Counts bites by a chosen set of characters. SetTargetValueAndType resolves the set once, and
// later queries only walk the result.
class InfectMissionDataObject : public CountingMissionDataObject {
 public:
  InfectMissionDataObject() { intStat = IntStats::STAT_INFECT_HUMANS; }
  CharacterMission_Target targetCharacterType = CharacterMission_Target::NONE;
  // Compared exactly with a collection's name or an ability's name, depending on
  // targetCharacterType; the other target types do not read it.
  std::string typeKeyword = "Specific";
  // Left empty by the author, it is filled from targetCharacterType for ALL, ABILITY and
  // COLLECTION; SPECIFIC needs it authored. Repeated entries are counted repeatedly.
  std::vector<Characters> targetCharacters;

  std::unique_ptr<CharacterMissionDataObject> Clone() const override;
  CharacterMission_ClassTypes GetClassType() const override { return CharacterMission_ClassTypes::INFECT; }
  void SetTargetValueAndType(float value, CharacterMission_Type type, int arrayIndex) override;
  // The inherited Test calls this virtual method, so overriding it is enough to bring live counts
  // into the completion check.
  int GetIntProgress() const override;
};

// Same scheme as Infect, with obstacle types in place of characters. Only ALL expands to a list;
// other target types rely on an authored one.
class LimboObstacleMissionDataObject : public CountingMissionDataObject {
 public:
  LimboObstacleMissionDataObject() { intStat = IntStats::STAT_LIMBO; }
  CharacterMission_Target targetLimboType = CharacterMission_Target::NONE;
  std::vector<LimboType> targetLimboObstacles;

  std::unique_ptr<CharacterMissionDataObject> Clone() const override;
  CharacterMission_ClassTypes GetClassType() const override { return CharacterMission_ClassTypes::LIMBO; }
  void SetTargetValueAndType(float value, CharacterMission_Type type, int arrayIndex) override;
  int GetIntProgress() const override;
};

// Unlike Infect and Limbo, this kind has no shortcut for ALL: its count comes from targetPickups
// in every case.
class PickupMissionDataObject : public CountingMissionDataObject {
 public:
  PickupMissionDataObject() { intStat = IntStats::STAT_USE_PARTY_FAVOUR; }
  CharacterMission_Target targetPickupsType = CharacterMission_Target::NONE;
  std::vector<PickupType> targetPickups;

  std::unique_ptr<CharacterMissionDataObject> Clone() const override;
  CharacterMission_ClassTypes GetClassType() const override {
    return CharacterMission_ClassTypes::PARTY_FAVOURS;
  }
  void SetTargetValueAndType(float value, CharacterMission_Type type, int arrayIndex) override;
  int GetIntProgress() const override;
};

class SurviveWaveMissionDataObject : public CountingMissionDataObject {
 public:
  SurviveWaveMissionDataObject() { intStat = IntStats::STAT_SURVIVED_WAVES; }
  // False moves the mission to the without-infecting statistic, whatever the restriction, when
  // SetTargetValueAndType runs.
  bool infectHumans = true;

  std::unique_ptr<CharacterMissionDataObject> Clone() const override;
  CharacterMission_ClassTypes GetClassType() const override {
    return CharacterMission_ClassTypes::SURVIVE_WAVES;
  }
  void SetTargetValueAndType(float value, CharacterMission_Type type, int arrayIndex) override;
  // Counts only in a wave without a bite when the mission is the "without infecting" one.
  void IncrementProgress(float value) override;
  int GetIntProgress() const override { return currentProgress; }
};

}  // namespace shamble
