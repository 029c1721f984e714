// The coin miner ("treasure hunt"): up to five unlocked characters hunt for coins for a chosen length
// of trusted real time; the payout is fixed at the start. Every state lives in the save: idle (no
// finish time, or no trusted time), hunting, finished (coins wait to be collected). The settings come
// from assets/mining.json. No change is made without the trusted time (each refusal is logged).
#pragma once
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/roster/characters.h"
#include "foundation/roster/shared_types.h"

namespace shamble {

class MiningDataObject {
 public:
  // Save keys.
  static constexpr const char* BiteMiningDurationCode = "BiteMinerDuration";
  static constexpr const char* BiteMiningFinishTimeCode = "BiteMinerFinishTime";
  static constexpr const char* BiteMiningAmountCode = "BiteMinerAmount";
  static constexpr const char* BiteMiningCanDecreaseCode = "BiteMinerCanIncrease";
  static constexpr const char* BiteMiningNextNotification = "NextBiteMiningNotificationShow";
  static constexpr std::array<const char*, 5> BiteMiningCollectionCharacterCodes = {
      "BiteMiningCollectionCharacter1", "BiteMiningCollectionCharacter2", "BiteMiningCollectionCharacter3",
      "BiteMiningCollectionCharacter4", "BiteMiningCollectionCharacter5"};
  // A watched video whose reward is not applied yet: the ad zone (-1 none) and the amount it paid.
  static constexpr const char* kPendingVideoZoneKey = "BiteMinerPendingVideoZone";
  static constexpr const char* kPendingVideoAmountKey = "BiteMinerPendingVideoAmount";

  // --- authored (assets/mining.json) ---
  std::string timerKey = "TREASURE_HUNT_TIMER";
  int bitecoinMultiplier = 500;
  int adTimerDecreaseAmountInMinutes = 60;
  int tutorialMiningTime = 30;    // seconds
  int tutorialMinedAmount = 250;  // coins
  // The longest hunt the game starts (the longest miner video's length); a saved hunt ending later
  // than this from now is brought back.
  int longestHuntMinutes = 1440;

  enum class VideoResult { None, Started, Shortened, Collected, Refused };

  // The miner's own keys beyond the save manager's (the kept video), for a new save.
  static void RegisterKeys();
  static MiningDataObject FromJson(const nlohmann::ordered_json& j, std::string_view source);
  // The shipped settings ("mining"); defaults (logged) when they cannot be read.
  static MiningDataObject& Get();

  bool CanMine() const;
  // Ticks left: -1 idle, > 0 hunting, 0 finished.
  std::int64_t GetTimeRemaining() const;
  bool IsIdle() const { return GetTimeRemaining() < 0; }
  bool IsMining() const { return GetTimeRemaining() > 0; }
  bool IsFinished() const { return GetTimeRemaining() == 0; }
  std::string GetTimeRemainingString() const;
  // The hunters in slot order (empty slots skipped).
  std::vector<Characters> GetCharacters() const;
  // Assigns the hunters: enabled, AVAILABLE members of `list` in order, the rest of the slots -1.
  // Refused (logged) without the trusted time or while a hunt is pending.
  void SetCharacters(const std::vector<Characters>& list);
  bool IsCharacterMining(Characters c) const;
  int GetMiningAmount(int minutes) const;
  static int GetMinimumMiningAmount(int minutes);
  int GetMinedAmout() const;
  bool CanDecreaseTimer() const;
  std::int64_t GetMiningDuration() const;
  static std::int64_t GetTimeSpan(int minutes);

  // Each returns whether it acted.
  bool StartMining(int minutes);
  bool StartTutorialMining();
  bool DecreaseMiningTimer(int minutes);
  bool Collect(bool doubleAmount);
  bool ForceFinish();

  // A rewarded video of a miner zone paid `amount`: kept in the save until it is applied.
  static void RecordVideoReward(AdZones zone, int amount);
  static bool HasPendingVideo();
  // Applies a kept video reward once the trusted time is in (and no request is in flight): a length
  // zone starts a hunt when idle, the shorten zone shortens a running hunt (collecting one that is
  // over), either collects a finished one. None while there is nothing to apply or the time is not in.
  VideoResult ApplyPendingVideo();
  // A saved finish time later than the longest hunt from now is brought back to that (logged).
  void ClampSavedFinish();

 private:
  static bool RefusedWithoutTime(const char* what);
};

void from_json(const nlohmann::ordered_json& j, MiningDataObject& d);

}  // namespace shamble
