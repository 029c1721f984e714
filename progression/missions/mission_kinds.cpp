/*
 * Turns a mission's authored settings into something countable and answers how far along it is.
 * SetTargetValueAndType runs first: it stores the target, picks the statistic for the restriction,
 * expands an empty target list and builds the texts. After that, Infect, Limbo and Pickup missions
 * add StatsManager's live counters to the stored currentProgress, while Generic and Survive-wave
 * missions keep their whole count in currentProgress. Completion goes through CompleteWhen in the
 * base class.
 */
#include "progression/missions/mission_kinds.h"

#include <string>

#include "engine/core/log.h"
#include "foundation/localization/language_data.h"
#include "foundation/roster/characters_data_object.h"
#include "progression/characters/character_lifetime_flow_data_object.h"
#include "progression/characters/collection_list_data_object.h"
#include "progression/stats/stats_manager.h"

namespace shamble {

namespace {

// T must be the record's own kind, because the copy is made with T's copy constructor and a base
// type would drop the kind's fields. Progress, completion flags and target lists are copied as
// well, so a clone starts where its source stands.
template <class T>
std::unique_ptr<CharacterMissionDataObject> CloneOf(const T& self) {
  auto clone = std::make_unique<T>(self);
  clone->name = self.name + "MODIFIED";
  return clone;
}

// A number as a plain decimal: whole numbers without a fraction.
std::string PlainNumber(float v) {
  // The value counts as whole when it survives the trip through an integer: 3.0 gives "3", while
  // 2.5 comes back as 2 and goes on to the decimal form.
  if (v == static_cast<float>(static_cast<long long>(v))) return std::to_string(static_cast<long long>(v));
  // std::to_string writes six decimals, so 2.5 becomes "2.500000" and is trimmed to "2.5".
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  // A fraction too small for six decimals, such as 0.0000001, is trimmed to "0." and needs its
  // point removed as well.
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// Prefers the roster that the statistics already use and loads one only when there is no manager
// or it has none.
CharactersDataObject* Roster() {
  if (StatsManager* stats = StatsManager::Current())
    if (stats->Roster()) return stats->Roster();
  return CharactersDataObject::Load();
}

}  // namespace

// --- shared ---

void CountingMissionDataObject::SetTargetCommon(float value, CharacterMission_Type type, int arrayIndex) {
  targetValue = TruncateToInt(value);
  missionType = type;
  saveArrayIndex = arrayIndex;
}

// Without an int statistic there is nothing to test, so the flag is returned as it stands.
// Otherwise Test calls the kind's own GetIntProgress, which is how live counters reach the
// decision.
bool CountingMissionDataObject::CheckIfComplete() {
  if (intStat == IntStats::STAT_NONE) return isComplete;
  return CompleteWhen(Test());
}

// A done mission (-1) reads as full, and so does a target of 0 or less, which also avoids dividing
// by zero. Only stored progress is used, not the live counters. The ratio is not capped: 15 of 10
// gives 1.5.
float CountingMissionDataObject::GetMissionProgress() const {
  if (currentProgress == -1 || targetValue <= 0) return 1;
  return static_cast<float>(currentProgress) / static_cast<float>(targetValue);
}

// The subtraction is done in long long because a very large target minus a negative progress would
// overflow an int. Past the target the result is negative: 10 - 12 gives -2.
float CountingMissionDataObject::GetMissionRemaining() const {
  if (currentProgress == -1) return 0;
  return static_cast<float>(static_cast<long long>(targetValue) - currentProgress);
}

// --- Generic ---

std::unique_ptr<CharacterMissionDataObject> GenericMissionDataObject::Clone() const {
  return CloneOf(*this);
}

void GenericMissionDataObject::SetTargetValueAndType(float value, CharacterMission_Type type,
                                                     int arrayIndex) {
  // Read before SetTargetCommon overwrites missionType; the comparison below needs the restriction
  // the record was authored with.
  CharacterMission_Type own = missionType;
  SetTargetCommon(value, type, arrayIndex);
  const char* suffix = type == CharacterMission_Type::SINGLE_RUN    ? PER_GAME_RUN_SUFFIX
                       : type == CharacterMission_Type::SINGLE_WAVE ? PER_WAVE_SUFFIX
                                                                    : nullptr;
  // Other restrictions have no suffix and leave both the statistic and the title key alone.
  if (suffix && (intStat != IntStats::STAT_NONE || floatStat != FloatStats::STAT_NONE)) {
    // A record authored with this same restriction is taken to name its suffixed statistic
    // already, so only the title key changes.
    if (own != type) {
      if (intStat != IntStats::STAT_NONE) {
        // The restricted statistic is found by its name: STAT_COLLECT_COINS with SINGLE_RUN
        // becomes STAT_COLLECT_COINS_PER_GAME. STAT_SMASH_SANDCASTLE has no such form, so it stays
        // as it is and unknownStatistic is set.
        std::string wanted = std::string(IntStatName(intStat)) + suffix;
        if (auto s = ParseIntStat(wanted))
          intStat = *s;
        else
          unknownStatistic = true;
      } else {
        std::string wanted = std::string(FloatStatName(floatStat)) + suffix;
        if (auto s = ParseFloatStat(wanted))
          floatStat = *s;
        else
          unknownStatistic = true;
      }
    }
    // Appended rather than assigned, so a second restricted call on the same record would add the
    // suffix again.
    titleID += suffix;
  }
  SetTexts(intStat == IntStats::STAT_NONE && floatStat != FloatStats::STAT_NONE
               ? PlainNumber(targetValueF)
               : std::to_string(targetValue));
}

// Replaces the shared check because that one stops when there is no int statistic, which would
// leave float missions untested. The int statistic wins when both are set.
bool GenericMissionDataObject::CheckIfComplete() {
  if (intStat != IntStats::STAT_NONE) return CompleteWhen(currentProgress >= targetValue);
  if (floatStat != FloatStats::STAT_NONE) return CompleteWhen(GetFloatProgress() >= targetValueF);
  return isComplete;
}

float GenericMissionDataObject::GetMissionProgress() const {
  if (intStat != IntStats::STAT_NONE || floatStat == FloatStats::STAT_NONE)
    return CountingMissionDataObject::GetMissionProgress();
  if (currentProgress == -1 || targetValueF <= 0) return 1;
  // Stored progress is an int even for a float statistic: 3 against a target of 4.5 gives about
  // 0.67.
  return static_cast<float>(currentProgress) / targetValueF;
}

float GenericMissionDataObject::GetMissionRemaining() const {
  if (intStat != IntStats::STAT_NONE || floatStat == FloatStats::STAT_NONE)
    return CountingMissionDataObject::GetMissionRemaining();
  if (currentProgress == -1) return 0;
  return targetValueF - static_cast<float>(currentProgress);
}

// --- Infect ---

std::unique_ptr<CharacterMissionDataObject> InfectMissionDataObject::Clone() const {
  return CloneOf(*this);
}

void InfectMissionDataObject::SetTargetValueAndType(float value, CharacterMission_Type type, int arrayIndex) {
  SetTargetCommon(value, type, arrayIndex);
  // An authored list, or one resolved earlier, is kept. The whole switch is then skipped,
  // including the change of statistic for ALL.
  if (targetCharacters.empty()) {
    CharactersDataObject* roster = Roster();
    switch (targetCharacterType) {
      // Collections are matched by exact name. With no manager, no list or no match,
      // targetCharacters stays empty and GetIntProgress returns the stored progress alone.
      case CharacterMission_Target::COLLECTION:
        if (StatsManager* stats = StatsManager::Current())
          if (CollectionListDataObject* list = stats->Collections())
            for (const auto& collection : list->List)
              if (collection && collection->name == typeKeyword)
                for (CharacterLifetimeFlowDataObject* member : collection->charactersInCollection)
                  if (member) targetCharacters.push_back(member->_id);
        break;
      case CharacterMission_Target::ABILITY:
        if (roster)
          for (Characters c : roster->CharactersList()) {
            const CharacterVars* vars = roster->Vars(c);
            if (!vars) continue;
            for (SpecialZombieTypes t : vars->specialAttributes)
              if (typeKeyword == SpecialZombieTypeName(t)) {
                targetCharacters.push_back(c);
                // Leaves only the attribute loop, so a character with two matching attributes is
                // still added once.
                break;
              }
          }
        break;
      case CharacterMission_Target::ALL:
        if (roster) targetCharacters = roster->CharactersList();
        // Only ALL changes to a per-wave or per-run statistic; the other targets keep
        // STAT_INFECT_HUMANS and carry the restriction in missionType.
        if (type == CharacterMission_Type::SINGLE_WAVE) {
          intStat = IntStats::STAT_INFECT_HUMANS_PER_WAVE;
          titleID = "MISSION_INFECT_HUMANS_PER_WAVE";
        } else if (type == CharacterMission_Type::SINGLE_RUN) {
          intStat = IntStats::STAT_INFECT_HUMANS_PER_GAME;
          titleID = "MISSION_INFECT_HUMANS_PER_GAME";
        }
        break;
      default:
        break;
    }
  }
  SetTexts(std::to_string(targetValue));
}

// Adds the live bites to the stored count: 5 stored with 3 and 4 bites of two listed characters
// gives 12. ALL takes the manager's total and does not need the list. The sum runs in long long
// and saturates on return.
int InfectMissionDataObject::GetIntProgress() const {
  StatsManager* stats = StatsManager::Current();
  if (!stats) return currentProgress;
  if (targetCharacterType == CharacterMission_Target::ALL)
    return SaturatingAdd(currentProgress, stats->GetTotalNumberOfHumansEaten());
  long long n = 0;
  for (Characters c : targetCharacters) n += stats->GetNumberOfHumansEaten(c);
  return SaturatingAdd(currentProgress, n);
}

// --- Limbo ---

std::unique_ptr<CharacterMissionDataObject> LimboObstacleMissionDataObject::Clone() const {
  return CloneOf(*this);
}

void LimboObstacleMissionDataObject::SetTargetValueAndType(float value, CharacterMission_Type type,
                                                           int arrayIndex) {
  SetTargetCommon(value, type, arrayIndex);
  // As with Infect, a list that is already filled also skips the per-run change of statistic and
  // title key.
  if (targetLimboObstacles.empty()) {
    if (targetLimboType == CharacterMission_Target::ALL)
      targetLimboObstacles = {LimboType::VolleyballNet, LimboType::LifeguardChair, LimboType::LimboBar};
    if (type == CharacterMission_Type::SINGLE_RUN) {
      intStat = IntStats::STAT_LIMBO_PER_GAME;
      titleID += PER_GAME_RUN_SUFFIX;
    }
  }
  SetTexts(std::to_string(targetValue));
}

int LimboObstacleMissionDataObject::GetIntProgress() const {
  StatsManager* stats = StatsManager::Current();
  if (!stats) return currentProgress;
  // ALL reads the manager's total, so the three obstacles listed for it are not summed here.
  if (targetLimboType == CharacterMission_Target::ALL)
    return currentProgress + stats->GetTotalNumberOfLimbos();
  int n = currentProgress;
  for (LimboType t : targetLimboObstacles) n += stats->GetNumberOfLimbos(t);
  return n;
}

// --- Pickup ---

std::unique_ptr<CharacterMissionDataObject> PickupMissionDataObject::Clone() const {
  return CloneOf(*this);
}

void PickupMissionDataObject::SetTargetValueAndType(float value, CharacterMission_Type type, int arrayIndex) {
  SetTargetCommon(value, type, arrayIndex);
  if (targetPickups.empty()) {
    // Every kind of pickup on the field; None is not one.
    if (targetPickupsType == CharacterMission_Target::ALL)
      targetPickups = {PickupType::Coin, PickupType::Magnet, PickupType::Shield, PickupType::Boombox};
    // Depends on the restriction alone, not on the target type, but still only when the list
    // started empty.
    if (type == CharacterMission_Type::SINGLE_RUN) {
      intStat = IntStats::STAT_USE_PARTY_FAVOUR_PER_GAME;
      titleID = "MISSION_USE_PARTY_FAVOURS_PER_GAME";
    }
  }
  SetTexts(std::to_string(targetValue));
}

// Sums over the list even for ALL, so an ALL mission shows only its stored progress until
// SetTargetValueAndType has filled targetPickups.
int PickupMissionDataObject::GetIntProgress() const {
  StatsManager* stats = StatsManager::Current();
  if (!stats) return currentProgress;
  long long n = 0;
  for (PickupType t : targetPickups) n += stats->GetNumberOfPickUps(t);
  return SaturatingAdd(currentProgress, n);
}

// --- Survive-wave ---

std::unique_ptr<CharacterMissionDataObject> SurviveWaveMissionDataObject::Clone() const {
  return CloneOf(*this);
}

void SurviveWaveMissionDataObject::SetTargetValueAndType(float value, CharacterMission_Type type,
                                                         int arrayIndex) {
  SetTargetCommon(value, type, arrayIndex);
  if (type == CharacterMission_Type::SINGLE_RUN) {
    intStat = IntStats::STAT_SURVIVED_WAVES_PER_GAME;
    titleID = "MISSION_SURVIVE_WAVE_PER_RUN";
  }
  // Comes after the per-run case so that it wins: a SINGLE_RUN mission with infectHumans false
  // ends up on the without-infecting statistic, while missionType stays SINGLE_RUN.
  if (!infectHumans) {
    intStat = IntStats::STAT_SURVIVED_WAVES_WITHOUT_INFECTING;
    titleID = "MISSION_SURVIVE_WAVE_WITHOUT_INFECTING";
  }
  SetTexts(std::to_string(targetValue));
}

void SurviveWaveMissionDataObject::IncrementProgress(float value) {
  if (intStat == IntStats::STAT_SURVIVED_WAVES_WITHOUT_INFECTING) {
    StatsManager* stats = StatsManager::Current();
    // One bite by any character is enough to drop the increment. With no current manager the wave
    // is counted.
    if (stats && stats->GetTotalNumberOfHumansEaten() != 0) return;
  }
  currentProgress = SaturatingAdd(currentProgress, TruncateToInt(value));
}

}  // namespace shamble
