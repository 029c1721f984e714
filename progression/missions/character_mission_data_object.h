// A character mission: one upgrade condition's record (a template authored in assets/, cloned per
// character and level), with the operations the statistics, the unlock and upgrade flow and the detail
// panel use. The five kinds are in mission_kinds.h.
#pragma once
#include <memory>
#include <string>

#include "foundation/roster/characters.h"
#include "progression/missions/stat_ids.h"

namespace shamble {

enum class CharacterMission_Type : int {
  NO_RESTRICTION = 0,
  SINGLE_RUN = 1,
  SINGLE_WAVE = 2,
  TIME_LIMIT = 3,
  LIMITED_RUNS = 4
};
enum class CharacterMission_Target : int { NONE = 0, ALL = 1, SPECIFIC = 2, ABILITY = 3, COLLECTION = 4 };
enum class CharacterMission_ClassTypes : int {
  GENERIC = 0,
  INFECT = 1,
  STUN = 2,
  PARTY_FAVOURS = 3,
  LIMBO = 4,
  SURVIVE_WAVES = 5
};

// A float truncated towards zero into the int range (NaN gives 0), and an int sum that saturates:
// authored targets and saved progress may be anything.
int TruncateToInt(float value);
int SaturatingAdd(int a, long long b);

class CharacterMissionDataObject {
 public:
  static constexpr const char* PER_GAME_RUN_SUFFIX = "_PER_GAME";
  static constexpr const char* PER_WAVE_SUFFIX = "_PER_WAVE";

  virtual ~CharacterMissionDataObject() = default;

  // The record's name; a clone's name is the template's followed by "MODIFIED".
  std::string name;
  std::string titleID;
  CharacterMission_Type missionType = CharacterMission_Type::NO_RESTRICTION;
  Characters CharacterID = Characters::Civilian;
  int saveArrayIndex = -1;
  // Stored progress; -1 means done.
  int currentProgress = 0;
  std::string notificationString;
  std::string titleString;

  // A copy of this record under the name + "MODIFIED" (the record's own kind).
  virtual std::unique_ptr<CharacterMissionDataObject> Clone() const = 0;

  bool IsComplete() const { return isComplete; }
  void IsComplete(bool value) { isComplete = value; }
  bool IsComplete_UI() const { return isComplete_UI; }
  void IsComplete_UI(bool value) { isComplete_UI = value; }
  void SetCharacterForMission(Characters c) { CharacterID = c; }

  virtual CharacterMission_ClassTypes GetClassType() const { return CharacterMission_ClassTypes::GENERIC; }
  // Target (truncated), restriction and save slot; then the kind's adjustments and the texts.
  virtual void SetTargetValueAndType(float value, CharacterMission_Type type, int arrayIndex) {}
  virtual void LoadSaveData();
  // The completion check: marks and announces a mission that is now done.
  virtual bool CheckIfComplete() { return false; }
  virtual void IncrementProgress(float value) {}
  virtual int GetIntProgress() const { return 0; }
  virtual float GetFloatProgress() const { return 0; }
  virtual IntStats GetIntStat() const { return IntStats::STAT_NONE; }
  virtual FloatStats GetFloatStat() const { return FloatStats::STAT_NONE; }
  virtual void SetStatValue(int value) {}
  virtual void SetStatValue(float value) {}
  virtual void ResetPerRunStats() { ResetStats(PER_GAME_RUN_SUFFIX, CharacterMission_Type::SINGLE_RUN); }
  virtual void ResetPerWaveStats() { ResetStats(PER_WAVE_SUFFIX, CharacterMission_Type::SINGLE_WAVE); }
  virtual void MarkAsComplete();
  virtual int GetMissionTargetValue() const { return 0; }
  virtual float GetMissionProgress() const { return 0; }
  virtual std::string GetMissionDescriptiveText() const;
  virtual float GetMissionRemaining() const { return 0; }

  // The progress a save-only write puts in the slot: the value the run's flush would write for a
  // mission that keeps its progress across runs and waves; nothing (false) for a per-run or per-wave
  // one, whose slot a reload starts at 0 anyway, and for a done one.
  bool ProgressToKeep(int& value) const;
  // The save-only write: ProgressToKeep into the mission's slot.
  void WriteKeptProgress() const {
    int v = 0;
    if (ProgressToKeep(v)) WriteSlot(v);
  }
  // True when the mission's statistic (the int one, else the float one) names a per-run / per-wave
  // statistic or its restriction says so.
  bool CountsPerRun() const { return Counts(PER_GAME_RUN_SUFFIX, CharacterMission_Type::SINGLE_RUN); }
  bool CountsPerWave() const { return Counts(PER_WAVE_SUFFIX, CharacterMission_Type::SINGLE_WAVE); }

 protected:
  // The shared completion check around the kind's test.
  bool CompleteWhen(bool test);
  // Sets the titles from titleID with "[1]" = `number`.
  void SetTexts(const std::string& number);
  // The slot of this mission in its character's saved list := value (slots 2..9 only).
  void WriteSlot(int value) const;
  // The statistic's name: the int one unless it is STAT_NONE, else the float one.
  const char* StatName() const;
  bool Counts(const char* suffix, CharacterMission_Type type) const;
  void ResetStats(const char* suffix, CharacterMission_Type type);
  // Copies the base fields into a clone.
  void CopyBaseInto(CharacterMissionDataObject& clone) const;

  bool isComplete = false;
  bool isComplete_UI = true;
};

}  // namespace shamble
