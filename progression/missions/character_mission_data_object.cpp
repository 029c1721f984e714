/*
 * Holds what the character missions share: loading and writing progress in a slot of the
 * character's saved list, completing a mission once, and building its texts. A slot holds the
 * progress so far, or -1 for a completed mission, and loading turns that -1 back into the flag.
 * The flag guards the slot in turn: resets and the progress to keep both pass over a complete
 * mission, so its -1 is not overwritten.
 */
#include "progression/missions/character_mission_data_object.h"

#include <array>
#include <cstring>
#include <limits>

#include "engine/ui/number_format.h"
#include "foundation/localization/language_data.h"
#include "foundation/roster/shared_types.h"
#include "foundation/save/save_manager.h"
#include "progression/ports.h"

namespace shamble {

namespace {

// The names are turned into strings once, on first use, so callers get a reference without a new
// string for each access.
const std::string& SaveListKey(Characters c) {
  static const auto keys = [] {
    std::array<std::string, kCharacterCount> k;
    for (int i = 0; i < kCharacterCount; ++i) k[i] = CharacterName(static_cast<Characters>(i));
    return k;
  }();
  static const std::string none;
  int i = static_cast<int>(c);
  return IsValidCharacter(i) ? keys[i] : none;
}

// After an erase the search goes on from the same position, because the rest of the text has moved
// up to it.
void RemoveMore(std::string& text) {
  static constexpr std::string_view kMore = " MORE";
  for (std::size_t at = text.find(kMore); at != std::string::npos; at = text.find(kMore, at))
    text.erase(at, kMore.size());
}

}  // namespace

// Casting NaN or a value outside the int range is undefined, so these are caught first: NaN gives
// 0, 3e9 gives the int maximum. Others lose their fraction towards zero, -2.7 becoming -2.
int TruncateToInt(float value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Summed in 64 bits and then capped: the int maximum plus 5 stays the int maximum instead of
// wrapping.
int SaturatingAdd(int a, long long b) {
  long long sum = static_cast<long long>(a) + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

// A base field added later has to be copied here as well, or the clone keeps its own value for it.
void CharacterMissionDataObject::CopyBaseInto(CharacterMissionDataObject& clone) const {
  clone.name = name + "MODIFIED";
  clone.titleID = titleID;
  clone.missionType = missionType;
  clone.CharacterID = CharacterID;
  clone.saveArrayIndex = saveArrayIndex;
  clone.currentProgress = currentProgress;
  clone.notificationString = notificationString;
  clone.titleString = titleString;
  clone.isComplete = isComplete;
  clone.isComplete_UI = isComplete_UI;
}

// The int stat wins; the float stat is named only when there is no int stat.
const char* CharacterMissionDataObject::StatName() const {
  return GetIntStat() != IntStats::STAT_NONE ? IntStatName(GetIntStat()) : FloatStatName(GetFloatStat());
}

bool CharacterMissionDataObject::Counts(const char* suffix, CharacterMission_Type type) const {
  return std::strstr(StatName(), suffix) != nullptr || missionType == type;
}

// The same saved list holds other values of the character, such as the status at 0 and the upgrade
// level at 1 that the miner reads, so an index outside the mission slots must not be written.
void CharacterMissionDataObject::WriteSlot(int value) const {
  if (saveArrayIndex < static_cast<int>(CharacterSaveList::MISSION_1) ||
      saveArrayIndex >= kCharacterSaveListLength)
    return;
  if (SaveManager* save = SaveManager::Instance())
    save->SetListFieldSaveData(SaveListKey(CharacterID), saveArrayIndex, value);
}

void CharacterMissionDataObject::LoadSaveData() {
  isComplete = false;
  currentProgress = 0;
  if (SaveManager* save = SaveManager::Instance())
    currentProgress = save->GetListFieldSaveData(SaveListKey(CharacterID), saveArrayIndex, 0);
  // Tested before the resets below, which would otherwise turn a completed mission's -1 into a
  // fresh 0.
  if (currentProgress == -1) {
    isComplete = true;
    return;
  }
  if (CountsPerRun()) currentProgress = 0;
  if (CountsPerWave()) currentProgress = 0;
}

// Completion is one-way: once set, a later false test does not undo it, and the message is sent
// only on the call that completes the mission.
bool CharacterMissionDataObject::CompleteWhen(bool test) {
  if (!isComplete) {
    isComplete = test;
    isComplete_UI = false;
    if (isComplete) {
      MarkAsComplete();
      progressionPorts().screens->AddMessage(CharacterID, false, notificationString,
                                             GameNotificationType::CHARACTER_UPDATE);
    }
  }
  return isComplete;
}

// Leaves isComplete itself alone: CompleteWhen sets it before calling, and LoadSaveData derives it
// from the -1 written here.
void CharacterMissionDataObject::MarkAsComplete() {
  if (!isComplete) isComplete_UI = false;
  WriteSlot(-1);
  if (SaveManager* save = SaveManager::Instance()) save->SaveData();
  SetStatValue(-1);
}

// A mission that matches the suffix or the type starts again at 0; any other keeps its present
// progress, which is written to both slot and stat. Float progress loses its fraction, 12.9 being
// kept as 12.
void CharacterMissionDataObject::ResetStats(const char* suffix, CharacterMission_Type type) {
  if (isComplete) return;
  int v = 0;
  if (!Counts(suffix, type))
    v = GetIntStat() != IntStats::STAT_NONE || GetFloatStat() == FloatStats::STAT_NONE
            ? GetIntProgress()
            : TruncateToInt(GetFloatProgress());
  WriteSlot(v);
  SetStatValue(v);
}

// On false `value` is left untouched. A mission with no stat at all takes the int path.
bool CharacterMissionDataObject::ProgressToKeep(int& value) const {
  if (isComplete || CountsPerRun() || CountsPerWave()) return false;
  value = GetIntStat() != IntStats::STAT_NONE || GetFloatStat() == FloatStats::STAT_NONE
              ? GetIntProgress()
              : TruncateToInt(GetFloatProgress());
  return true;
}

void CharacterMissionDataObject::SetTexts(const std::string& number) {
  std::string text = LanguageData::GetLocalizedString(titleID, {number});
  // The title is copied before the cut, so it keeps " MORE" while the notification loses it.
  titleString = text;
  RemoveMore(text);
  notificationString = std::move(text);
}

// Shows what is left, or the whole target when nothing is. With 60 left and progress made the text
// has 60 and keeps " MORE"; without progress, or with nothing left, the word is dropped because
// the number is then not a remainder.
std::string CharacterMissionDataObject::GetMissionDescriptiveText() const {
  float r = GetMissionRemaining();
  double n = r != 0 ? r : static_cast<double>(GetMissionTargetValue());
  char digits[engine::NumberFormat::kMaxN0];
  engine::NumberFormat::N0(digits, sizeof digits, n);
  std::string text = LanguageData::GetLocalizedString(titleID, {digits});
  if (r == 0 || GetMissionProgress() == 0) RemoveMore(text);
  return text;
}

}  // namespace shamble
