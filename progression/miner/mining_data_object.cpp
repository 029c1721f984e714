/*
 * Runs the treasure hunt as a small state machine whose whole state is a finish time in the save,
 * compared with the trusted clock. A start writes the length, finish time and payout together;
 * shortening, forcing and clamping only move the finish time; collecting pays the stored payout
 * and sets the finish to 0, which is idle again. A watched video is kept under two further keys
 * and later turned into one of these same calls. The hunters must be assigned before a start,
 * because the payout is worked out from their slots at that moment.
 */
#include "progression/miner/mining_data_object.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/core/event_manager.h"
#include "foundation/core/game_manager.h"
#include "foundation/localization/language_data.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/currency.h"
#include "foundation/save/save_manager.h"
#include "foundation/util/record_reader.h"
#include "progression/ports.h"
#include "progression/timed/trusted_clock.h"

namespace shamble {

namespace {

using TrustedClock::kTicksPerMinute;

// The keys as strings made once: the per-frame state test reads them without allocating.
const std::string& FinishKey() {
  static const std::string k = MiningDataObject::BiteMiningFinishTimeCode;
  return k;
}
const std::string& DurationKey() {
  static const std::string k = MiningDataObject::BiteMiningDurationCode;
  return k;
}

// Prefers the running game's roster and falls back to loading one; callers still test the result
// for null.
CharactersDataObject* Roster() {
  GameManager* hub = GameManager::Instance();
  return hub && hub->characterDataObject ? hub->characterDataObject : CharactersDataObject::Load();
}

// Relies on the miner zones standing next to each other in AdZones, from COIN_MINER_1 to
// COIN_MINER_TIMER_DECREASE. It takes an int because the zone may come from the save and need not
// be a valid enum value.
bool IsMinerZone(int zone) {
  return zone >= static_cast<int>(AdZones::COIN_MINER_1) &&
         zone <= static_cast<int>(AdZones::COIN_MINER_TIMER_DECREASE);
}

// Drops the text from its last blank on, or up to and including its first blank.
void CutBeforeLastBlank(std::string& s) {
  if (auto at = s.rfind(' '); at != std::string::npos) s.erase(at);
}
void CutThroughFirstBlank(std::string& s) {
  if (auto at = s.find(' '); at != std::string::npos) s.erase(0, at + 1);
}

}  // namespace

// One bad field drops the whole record: the error path returns a fresh object, not the partly
// filled one, so settings from the record and defaults are not mixed.
MiningDataObject MiningDataObject::FromJson(const nlohmann::ordered_json& j, std::string_view source) {
  MiningDataObject d;
  RecordReader r(std::string(source) + ".json", j);
  r.WarnUnknownFieldsAtEnd();
  if (!r.isObject()) {
    engine::Log::Error(std::string(source) + ": the miner's record is not an object; its defaults are used");
    return d;
  }
  r.Read("timerKey", d.timerKey);
  r.Read("bitecoinMultiplier", d.bitecoinMultiplier, 0, 1'000'000);
  r.Read("adTimerDecreaseAmountInMinutes", d.adTimerDecreaseAmountInMinutes, 1, 10'080);
  r.Read("tutorialMiningTime", d.tutorialMiningTime, 1, 86'400);
  r.Read("tutorialMinedAmount", d.tutorialMinedAmount, 0, 1'000'000'000);
  r.Read("longestHuntMinutes", d.longestHuntMinutes, 1, 10'080);
  if (r.errors() > 0) {
    engine::Log::Error(std::string(source) + ": the miner's record is malformed; its defaults are used");
    return MiningDataObject{};
  }
  return d;
}

// On failure the defaults are put into the resources under the name the lookup uses, so callers
// get a reference to a stored object either way.
MiningDataObject& MiningDataObject::Get() {
  static const char* kName = "mining";
  if (auto* rec = engine::Resources::Load<MiningDataObject>(kName)) return *rec;
  engine::Log::Error("mining: the miner's record could not be read; its defaults are used");
  return *engine::Resources::Put<MiningDataObject>(kName, MiningDataObject{});
}

// The hook nlohmann's conversions find by name lookup; it sends them through the same checks as
// FromJson.
void from_json(const nlohmann::ordered_json& j, MiningDataObject& d) {
  d = MiningDataObject::FromJson(j, "mining");
}

// Zone -1 means that no video is kept, since HasPendingVideo takes any zone from 0 up as one.
void MiningDataObject::RegisterKeys() {
  if (SaveManager* save = SaveManager::Instance()) {
    save->ForceSetSaveData(kPendingVideoZoneKey, -1);
    save->ForceSetSaveData(kPendingVideoAmountKey, 0);
  }
}

// True means refused, so a caller can return at once; `what` starts the logged sentence.
bool MiningDataObject::RefusedWithoutTime(const char* what) {
  if (TrustedClock::Received()) return false;
  engine::Log::Warning(std::string("[MiningDataObject] ") + what + " refused: waiting for the server time");
  return true;
}

bool MiningDataObject::CanMine() const {
  return TrustedClock::Received();
}

// The single source of the state: IsIdle, IsMining and IsFinished are tests on this number. A
// finish time five minutes past gives a negative difference, which the clamp turns into 0,
// finished, so that it is not mistaken for the idle -1. The upper bound keeps a finish time too
// far ahead from showing more than the longest hunt.
std::int64_t MiningDataObject::GetTimeRemaining() const {
  SaveManager* save = SaveManager::Instance();
  const std::int64_t finish = save ? save->GetLongSaveData(FinishKey(), 0) : 0;
  if (finish <= 0 || !TrustedClock::Received()) return -1;
  const std::int64_t left = finish - TrustedClock::NowTicks();
  return std::clamp<std::int64_t>(left, 0, longestHuntMinutes * kTicksPerMinute);
}

// Shows two units at most, given a text whose hours, minutes and seconds are three words in that
// order. 7509 seconds give 2, 5 and 9 and the seconds word is cut; 309 seconds give 0, 5 and 9 and
// the hours word is cut; 9 seconds lose both hours and minutes.
std::string MiningDataObject::GetTimeRemainingString() const {
  // Idle's -1 is shown as zero time.
  const std::int64_t left = std::max<std::int64_t>(GetTimeRemaining(), 0);
  const std::int64_t seconds = left / TrustedClock::kTicksPerSecond;
  const int h = static_cast<int>((seconds / 3600) % 24);
  const int m = static_cast<int>((seconds / 60) % 60);
  const int s = static_cast<int>(seconds % 60);
  std::string text =
      LanguageData::GetLocalizedString(timerKey, {std::to_string(h), std::to_string(m), std::to_string(s)});
  if (h != 0) {
    CutBeforeLastBlank(text);
  } else {
    CutThroughFirstBlank(text);
    if (m == 0) CutThroughFirstBlank(text);
  }
  return text;
}

// A missing key reads as -1, so empty slots and ids outside the roster drop out in the same test.
std::vector<Characters> MiningDataObject::GetCharacters() const {
  std::vector<Characters> out;
  SaveManager* save = SaveManager::Instance();
  if (!save) return out;
  for (const char* key : BiteMiningCollectionCharacterCodes) {
    const int c = save->GetIntSaveData(key, -1);
    if (IsValidCharacter(c)) out.push_back(static_cast<Characters>(c));
  }
  return out;
}

void MiningDataObject::SetCharacters(const std::vector<Characters>& list) {
  SaveManager* save = SaveManager::Instance();
  if (!save || RefusedWithoutTime("Assigning the hunters")) return;
  // A finished hunt that is not collected yet also counts as pending, because its finish time
  // stays above 0 until Collect.
  if (save->GetLongSaveData(FinishKey(), 0) > 0) {
    engine::Log::Warning("[MiningDataObject] Assigning the hunters refused: a hunt is pending");
    return;
  }
  CharactersDataObject* roster = Roster();
  // The slot moves on only when a hunter is written, so skipped members leave no gap: of three
  // members with the second disabled, the others take the first two slots and the remaining three
  // become -1.
  std::size_t slot = 0;
  for (Characters c : list) {
    // Members beyond the fifth accepted one are ignored.
    if (slot == BiteMiningCollectionCharacterCodes.size()) break;
    const CharacterVars* vars = roster ? roster->Vars(c) : nullptr;
    if (!vars || !vars->enabled) continue;
    if (save->GetListFieldSaveData(CharacterName(c), 0, 0) != static_cast<int>(ZombieStatus::AVAILABLE))
      continue;
    save->SetSaveData(BiteMiningCollectionCharacterCodes[slot++], static_cast<int>(c));
  }
  // Clears what an earlier, longer assignment left behind; those hunters would otherwise still
  // count towards the payout.
  for (; slot < BiteMiningCollectionCharacterCodes.size(); ++slot)
    save->SetSaveData(BiteMiningCollectionCharacterCodes[slot], -1);
  save->SaveData();
}

// Looks at the slots alone, not at the hunt's state; Collect leaves the slots filled, so a hunter
// still counts after the payout.
bool MiningDataObject::IsCharacterMining(Characters c) const {
  SaveManager* save = SaveManager::Instance();
  if (!save) return false;
  for (const char* key : BiteMiningCollectionCharacterCodes)
    if (save->GetIntSaveData(key, -1) == static_cast<int>(c)) return true;
  return false;
}

// The steps lie at 15 and 240 minutes: 15 gives 200, 16 and 240 give 1000, 241 gives 2000.
int MiningDataObject::GetMinimumMiningAmount(int minutes) {
  if (minutes < 16) return 200;
  if (minutes <= 240) return 1000;
  return 2000;
}

// The payout is the minimum for the length plus a bonus of unlocked characters x summed hunter
// levels x multiplier, scaled by the length over 240 minutes. With 10 unlocked, levels 3 and 2 and
// a multiplier of 500 the product is 25000; 60 minutes take a quarter of it, 6250, and with the
// minimum of 1000 the hunt pays 7250. No hunters, or only hunters of level 0, leave just the
// minimum.
int MiningDataObject::GetMiningAmount(int minutes) const {
  SaveManager* save = SaveManager::Instance();
  CharactersDataObject* roster = Roster();
  const std::int64_t unlocked = roster ? roster->NumCharactersUnlocked() : 0;
  std::int64_t levels = 0;
  if (save)
    for (const char* key : BiteMiningCollectionCharacterCodes) {
      const int c = save->GetIntSaveData(key, -1);
      if (!IsValidCharacter(c)) continue;
      // The raw saved upgrade level, 0 to 4.
      levels += std::clamp(save->GetListFieldSaveData(CharacterName(static_cast<Characters>(c)), 1, 0), 0, 4);
    }
  // The first two factors are 64-bit, so the product is not formed in int.
  const std::int64_t product = unlocked * levels * bitecoinMultiplier;
  // Single precision, the minutes divided first, halves to even.
  const float share = static_cast<float>(std::max(minutes, 0)) / 240.0f;
  const float bonus = share * static_cast<float>(product);
  // nearbyint follows the thread's current rounding mode, so the mode is set for this one call and
  // put back afterwards. A bonus of 2.5 becomes 2, one of 3.5 becomes 4.
  const int saved = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const float rounded = std::nearbyint(bonus);
  std::fesetround(saved);
  // Summed in double, which holds the int limit exactly; a cast of a larger value to int would be
  // undefined, so it is capped first.
  const double total = static_cast<double>(GetMinimumMiningAmount(minutes)) + static_cast<double>(rounded);
  return total >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                       : static_cast<int>(total);
}

// The amount stored at the start; later changes to the hunters or their levels do not alter it.
int MiningDataObject::GetMinedAmout() const {
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetIntSaveData(BiteMiningAmountCode, 0) : 0;
}

// Without a saved value shortening is allowed; a tutorial hunt and a collected hunt store false, a
// normal start stores true.
bool MiningDataObject::CanDecreaseTimer() const {
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetBoolSaveData(BiteMiningCanDecreaseCode, true) : true;
}

// The full length chosen at the start, in ticks. Shortening moves only the finish time, so this
// value stays as it was.
std::int64_t MiningDataObject::GetMiningDuration() const {
  SaveManager* save = SaveManager::Instance();
  return save ? save->GetLongSaveData(DurationKey(), 0) : 0;
}

// Widened before the multiplication, so the product is formed in 64 bits.
std::int64_t MiningDataObject::GetTimeSpan(int minutes) {
  return static_cast<std::int64_t>(minutes) * kTicksPerMinute;
}

bool MiningDataObject::StartMining(int minutes) {
  SaveManager* save = SaveManager::Instance();
  if (!save || RefusedWithoutTime("Starting a hunt")) return false;
  // Covers a finished hunt too: a new start would overwrite a payout that is still to be
  // collected.
  if (save->GetLongSaveData(FinishKey(), 0) > 0) {
    engine::Log::Warning("[MiningDataObject] Starting a hunt refused: a hunt is already pending");
    return false;
  }
  if (minutes <= 0 || minutes > longestHuntMinutes) {
    engine::Log::Error("[MiningDataObject] Starting a hunt refused: " + std::to_string(minutes) +
                       " minutes is no hunt length");
    return false;
  }
  // Read once, so that the finish time and the notification test below use the same moment.
  const std::int64_t now = TrustedClock::NowTicks();
  save->SetLongSaveData(DurationKey(), GetTimeSpan(minutes));
  save->SetLongSaveData(FinishKey(), now + GetTimeSpan(minutes));
  save->SetBoolSaveData(BiteMiningCanDecreaseCode, true);
  // Reads the hunter slots as they are now, which is why they have to be assigned before the
  // start.
  const int amount = GetMiningAmount(minutes);
  save->SetSaveData(BiteMiningAmountCode, amount);
  save->SaveData();
  engine::Log::Info("[MiningDataObject] Hunt started: " + std::to_string(minutes) + " minutes for " +
                    std::to_string(amount) + " coins");
  const ProgressionPorts& ports = progressionPorts();
  ports.services->TrackEvent("MiningStarted", {{"Minutes", std::to_string(minutes)}});
  ports.reminders->SetNotificationForMinerComplete();
  // The notification box comes at most once in 168 hours, a week. A missing key reads as 0, so the
  // first hunt shows it. The new time is written after the hunt's own save and so needs a second
  // one.
  if (save->GetLongSaveData(BiteMiningNextNotification, 0) < now) {
    ports.timedScreens->ShowNotificationDialog("NOTIFICATIONS_TITLE", "NOTIFICATION_MINER", 3);
    save->SetLongSaveData(BiteMiningNextNotification, now + 168 * TrustedClock::kTicksPerHour);
    save->SaveData();
  }
  return true;
}

// Differs from a normal start in that the length is in seconds, the payout comes from the settings
// instead of the hunters, shortening is switched off, and no event or reminder follows.
bool MiningDataObject::StartTutorialMining() {
  SaveManager* save = SaveManager::Instance();
  if (!save || RefusedWithoutTime("Starting the tutorial hunt")) return false;
  if (save->GetLongSaveData(FinishKey(), 0) > 0) {
    engine::Log::Warning("[MiningDataObject] Starting the tutorial hunt refused: a hunt is already pending");
    return false;
  }
  const std::int64_t length = tutorialMiningTime * TrustedClock::kTicksPerSecond;
  save->SetLongSaveData(DurationKey(), length);
  save->SetLongSaveData(FinishKey(), TrustedClock::NowTicks() + length);
  save->SetBoolSaveData(BiteMiningCanDecreaseCode, false);
  save->SetSaveData(BiteMiningAmountCode, tutorialMinedAmount);
  save->SaveData();
  return true;
}

// With 45 minutes left, shortening by 60 puts the finish 15 minutes into the past, which reads as
// finished. The lower bound of 1 matters because 0 would read as idle, and the coins could no
// longer be collected.
bool MiningDataObject::DecreaseMiningTimer(int minutes) {
  SaveManager* save = SaveManager::Instance();
  if (!save || RefusedWithoutTime("Shortening the hunt")) return false;
  if (!IsMining() || minutes <= 0) {
    engine::Log::Warning("[MiningDataObject] Shortening refused: no hunt is running");
    return false;
  }
  const std::int64_t finish = save->GetLongSaveData(FinishKey(), 0);
  // Shortened past its end the hunt is simply finished; the finish time stays a time.
  save->SetLongSaveData(FinishKey(), std::max<std::int64_t>(finish - GetTimeSpan(minutes), 1));
  save->SaveData();
  const ProgressionPorts& ports = progressionPorts();
  ports.services->TrackEvent("MiningTimerDecreased", {{"Minutes", std::to_string(minutes)}});
  ports.reminders->SetNotificationForMinerComplete();
  EventManager::TriggerEvent("MinerTimerDecreased");
  return true;
}

bool MiningDataObject::Collect(bool doubleAmount) {
  SaveManager* save = SaveManager::Instance();
  if (!save || RefusedWithoutTime("Collecting")) return false;
  if (!IsFinished()) {
    engine::Log::Warning("[MiningDataObject] Collecting refused: no finished hunt");
    return false;
  }
  // Doubled in 64 bits, so a payout near the int limit does not overflow.
  const std::int64_t paid = static_cast<std::int64_t>(GetMinedAmout()) * (doubleAmount ? 2 : 1);
  Currency::Add(*save, Currency::kCoins, std::max<std::int64_t>(paid, 0));
  EventManager::TriggerEvent("UpdateCurrency");
  save->SetBoolSaveData(BiteMiningCanDecreaseCode, false);
  // Back to idle. A second call then finds no finished hunt and is refused, so one hunt pays once.
  save->SetLongSaveData(FinishKey(), 0);
  save->SaveData();
  engine::Log::Info("[MiningDataObject] Hunt collected: " + std::to_string(paid) + " coins");
  // A payout equal to the tutorial's amount ends here, without the tracking event and the reminder
  // call.
  if (paid == tutorialMinedAmount) return true;
  const ProgressionPorts& ports = progressionPorts();
  ports.services->TrackEvent("MiningCollected", {{"amount", std::to_string(paid)}});
  ports.reminders->SetNotificationForMinerComplete();
  return true;
}

// Sets the finish to the present moment, so the time left becomes 0 and the hunt is finished; the
// coins still have to be collected.
bool MiningDataObject::ForceFinish() {
  SaveManager* save = SaveManager::Instance();
  if (!save || RefusedWithoutTime("Finishing the hunt")) return false;
  if (!IsMining()) return false;
  save->SetLongSaveData(FinishKey(), TrustedClock::NowTicks());
  save->SaveData();
  return true;
}

// Needs no trusted time, so a reward earned while the clock is missing is kept. There is room for
// one video: a second one recorded before the first is applied replaces it. For a length zone the
// amount is the hunt's minutes, as ApplyPendingVideo hands it to StartMining.
void MiningDataObject::RecordVideoReward(AdZones zone, int amount) {
  SaveManager* save = SaveManager::Instance();
  if (!save) return;
  if (!IsMinerZone(static_cast<int>(zone))) {
    engine::Log::Error(std::string("[MiningDataObject] a video of ") + AdZoneName(zone) +
                       " is no miner video");
    return;
  }
  save->SetSaveData(kPendingVideoZoneKey, static_cast<int>(zone));
  save->SetSaveData(kPendingVideoAmountKey, amount);
  save->SaveData();
}

bool MiningDataObject::HasPendingVideo() {
  SaveManager* save = SaveManager::Instance();
  return save && save->GetIntSaveData(kPendingVideoZoneKey, -1) >= 0;
}

MiningDataObject::VideoResult MiningDataObject::ApplyPendingVideo() {
  SaveManager* save = SaveManager::Instance();
  // Leaves the kept video untouched, so a later call can still apply it.
  if (!save || !TrustedClock::Received() || TrustedClock::Waiting()) return VideoResult::None;
  const int zone = save->GetIntSaveData(kPendingVideoZoneKey, -1);
  if (zone < 0) return VideoResult::None;
  const int amount = save->GetIntSaveData(kPendingVideoAmountKey, 0);
  // Taken once: cleared before it acts.
  save->SetSaveData(kPendingVideoZoneKey, -1);
  save->SetSaveData(kPendingVideoAmountKey, 0);
  save->SaveData();
  if (!IsMinerZone(zone)) {
    engine::Log::Error("[MiningDataObject] the kept video reward names no miner zone (" +
                       std::to_string(zone) + "): dropped");
    return VideoResult::Refused;
  }
  // Comes before the state tests, so that they judge the corrected finish time.
  ClampSavedFinish();
  // A finished hunt comes first whatever the zone: the video is used up by collecting the plain
  // payout, and its own amount is not used.
  if (IsFinished()) return Collect(false) ? VideoResult::Collected : VideoResult::Refused;
  if (zone == static_cast<int>(AdZones::COIN_MINER_TIMER_DECREASE)) {
    if (!IsMining()) {
      engine::Log::Warning("[MiningDataObject] a shortening video with no hunt running: nothing to shorten");
      return VideoResult::Refused;
    }
    // The minutes come from the settings, not from the amount kept with the video. With 40 minutes
    // left and a setting of 60 the hunt is over at once, and the next test collects it.
    DecreaseMiningTimer(adTimerDecreaseAmountInMinutes);
    if (IsFinished()) return Collect(false) ? VideoResult::Collected : VideoResult::Refused;
    return VideoResult::Shortened;
  }
  // Finished was dealt with above, so not idle can only mean that a hunt is running.
  if (!IsIdle()) {
    engine::Log::Warning("[MiningDataObject] a hunt video while a hunt runs: the running hunt is kept");
    return VideoResult::Refused;
  }
  // StartMining checks the amount as a length; one outside 1 to longestHuntMinutes gives Refused,
  // and the video is already gone by then.
  return StartMining(amount) ? VideoResult::Started : VideoResult::Refused;
}

void MiningDataObject::ClampSavedFinish() {
  SaveManager* save = SaveManager::Instance();
  if (!save || !TrustedClock::Received()) return;
  const std::int64_t finish = save->GetLongSaveData(FinishKey(), 0);
  if (finish <= 0) return;
  const std::int64_t now = TrustedClock::NowTicks();
  // The larger of the two limits, so a tutorial set longer than the longest hunt is not cut. With
  // 1440 minutes as the limit, a finish 3000 minutes ahead is moved to 1440 from now, while one
  // 1000 ahead stays.
  const std::int64_t longest = std::max<std::int64_t>(GetTimeSpan(longestHuntMinutes),
                                                      tutorialMiningTime * TrustedClock::kTicksPerSecond);
  if (finish - now <= longest) return;
  engine::Log::Warning(
      "[MiningDataObject] the saved hunt ends later than the longest hunt from now: "
      "brought back to that");
  save->SetLongSaveData(FinishKey(), now + longest);
  save->SaveData();
}

}  // namespace shamble
