/*
 * Gathers the figures of a run through small port classes that forward to one manager, then turns
 * them into analytics events. ResetStats opens a run, the setters and counters fill it while it is
 * played, and SendStats reads the result without clearing it. The tally of humans is kept apart
 * from the other figures: it outlives ResetStats and is emptied when it is sent. The sends share
 * one parameter list, params_, so each must clear it before filling it and finish with it before
 * the next begins.
 */
#include "services/analytics/game_analytic_manager.h"

#include "foundation/ports.h"
#include "foundation/save/save_manager.h"
#include "foundation/time/time_manager.h"
#include "line/line/line_pickup.h"
#include "services/analytics/analytics_manager.h"
#include "services/social/social_manager.h"

namespace shamble {

namespace {

// The order must match the numeric values of PickupType, because PickupIndex casts the type
// straight to this index. There is no range check here: SendStats passes 0 to kPickupKinds - 1.
const char* PickupName(int index) {
  static const char* const names[GameAnalyticManager::kPickupKinds] = {"Coin", "Magnet", "Shield", "Boombox"};
  return names[index];
}

// May be null, so the ports test the result and drop the report when there is no manager.
GameAnalyticManager* Manager() {
  return GameAnalyticManager::Instance();
}

}  // namespace

// Gives -1 for a type outside the four counted kinds, for example one with the value 4. The
// counters then ignore it and the getters answer 0, so the arrays are never indexed out of range.
int GameAnalyticManager::PickupIndex(PickupType t) {
  const int i = static_cast<int>(t);
  return i >= 0 && i < kPickupKinds ? i : -1;
}

// Zeroes the used counts of the boosts and deaths but leaves their vectors at full size, so the
// next run writes over the old entries and reuses their string storage. The head zombie is left as
// it was last set.
void GameAnalyticManager::ResetStats() {
  curScore = curCoins = curLineSize = longestLine = 0;
  brokeHighScore = brokeCoinScore = brokeLineScore = false;
  pickupsSpawned_.fill(0);
  pickupsGrabbed_.fill(0);
  boostsUsed_ = 0;
  actsSurvived = 0;
  LimboVolley = LimboBar = LimboChair = 0;
  deathCount_ = 0;
  // True only at the first reset after start, which drops humans counted before any run. Later
  // resets must leave the tally alone, since it adds up over several runs.
  if (matchesPlayed == -1) {
    ClearHumans();
    matchesPlayed = 0;
  }
}

void GameAnalyticManager::SetHeadZombie(Characters head) {
  headZombie = head;
  TimeManager* time = TimeManager::Instance();
  SaveManager* save = SaveManager::Instance();
  // Decided once, at this call: server time that arrives later does not change the flag until the
  // head is set again. Without server time the saved character is not consulted and the flag is
  // false.
  headZombieIsZOTW = time && save && time->HasReceivedServerTime() &&
                     save->GetIntSaveData("ZombieCycle_CurrentZombie", 0) == static_cast<int>(head);
}

void GameAnalyticManager::GrabbedPowerup(PickupType type) {
  if (const int i = PickupIndex(type); i >= 0) ++pickupsGrabbed_[static_cast<std::size_t>(i)];
}

void GameAnalyticManager::SpawnPowerup(PickupType type) {
  if (const int i = PickupIndex(type); i >= 0) ++pickupsSpawned_[static_cast<std::size_t>(i)];
}

// The current length may fall but the longest only rises: lengths of 3, 7 and 5 leave curLineSize
// at 5 and longestLine at 7.
void GameAnalyticManager::SetLineLength(int length) {
  curLineSize = length;
  if (length > longestLine) longestLine = length;
}

void GameAnalyticManager::SpawnHuman(Characters human) {
  const int i = static_cast<int>(human);
  if (!IsValidCharacter(i)) return;
  // The post-increment tests the count from before this human, so a kind enters humansOrder_ only
  // the first time. With one entry per kind, humansKinds_ cannot pass the array's kCharacterCount
  // slots.
  if (humansSpawned_[static_cast<std::size_t>(i)]++ == 0)
    humansOrder_[static_cast<std::size_t>(humansKinds_++)] = human;
}

int GameAnalyticManager::HumansSpawned(Characters c) const {
  const int i = static_cast<int>(c);
  return IsValidCharacter(i) ? humansSpawned_[static_cast<std::size_t>(i)] : 0;
}
int GameAnalyticManager::PickupsSpawned(PickupType t) const {
  const int i = PickupIndex(t);
  return i >= 0 ? pickupsSpawned_[static_cast<std::size_t>(i)] : 0;
}
int GameAnalyticManager::PickupsGrabbed(PickupType t) const {
  const int i = PickupIndex(t);
  return i >= 0 ? pickupsGrabbed_[static_cast<std::size_t>(i)] : 0;
}

// Grows the vector only when every slot is in use. With two slots left from an earlier run and
// deathCount_ at 0, the first death overwrites slot 0, and slot 1 stays unread until a second
// death. The text is copied, so the caller's view need not outlive the call.
void GameAnalyticManager::SetDeathType(std::string_view type) {
  if (deathCount_ == static_cast<int>(deaths_.size())) deaths_.emplace_back();
  deaths_[static_cast<std::size_t>(deathCount_++)].assign(type);
}

void GameAnalyticManager::UsedBoost(std::string_view boost) {
  // Looks only at the entries used in this run; those beyond boostsUsed_ still hold names and
  // counts of earlier runs.
  for (int i = 0; i < boostsUsed_; ++i)
    if (boosts_[static_cast<std::size_t>(i)].name == boost) {
      ++boosts_[static_cast<std::size_t>(i)].count;
      return;
    }
  if (boostsUsed_ == static_cast<int>(boosts_.size())) boosts_.emplace_back();
  Boost& b = boosts_[static_cast<std::size_t>(boostsUsed_++)];
  b.name.assign(boost);
  // A reused slot carries an old count, so it has to be set rather than incremented.
  b.count = 1;
}

void GameAnalyticManager::ClearHumans() {
  // Zeroes just the kinds listed in humansOrder_, so it must run before humansKinds_ is reset,
  // which would lose the list.
  for (int i = 0; i < humansKinds_; ++i)
    humansSpawned_[static_cast<std::size_t>(humansOrder_[static_cast<std::size_t>(i)])] = 0;
  humansKinds_ = 0;
}

// Splits the tally into events of at most ten pairs: 23 kinds go out as 10, 10 and 3, while 20
// kinds make two events and no empty third. It overwrites params_ and restarts the count of runs.
void GameAnalyticManager::SendHumansSpawned() {
  params_.clear();
  for (int i = 0; i < humansKinds_; ++i) {
    const Characters c = humansOrder_[static_cast<std::size_t>(i)];
    params_.emplace_back(CharacterName(c), humansSpawned_[static_cast<std::size_t>(c)]);
    if (static_cast<int>(params_.size()) == kPairsPerHumansEvent) {
      AnalyticsManager::TrackEvent("HumansSpawned", params_);
      params_.clear();
    }
  }
  if (!params_.empty()) AnalyticsManager::TrackEvent("HumansSpawned", params_);
  ClearHumans();
  matchesPlayed = 0;
}

// Expects ResetStats at the start of the run: from 0, the fifth send brings matchesPlayed to 5,
// the default matchesPerEvent, and the humans go out too.
void GameAnalyticManager::SendStats() {
  ++matchesPlayed;
  params_.clear();
  if (headZombieIsZOTW)
    params_.emplace_back("HeadZombie", std::string(CharacterName(headZombie)) + "_ZOTW");
  else
    params_.emplace_back("HeadZombie", CharacterName(headZombie));
  params_.emplace_back("Score", curScore);
  params_.emplace_back("CoinsCollected", curCoins);
  params_.emplace_back("LongestLine", longestLine);
  params_.emplace_back("Act", actsSurvived);
  params_.emplace_back("Limbos", LimboVolley + LimboBar + LimboChair);
  // Causes are numbered from 1 in the order they happened: Death1, Death2 and so on.
  for (int i = 0; i < deathCount_; ++i)
    params_.emplace_back("Death" + std::to_string(i + 1), deaths_[static_cast<std::size_t>(i)]);
  params_.emplace_back("LineLengthAtDeath", curLineSize);
  // Packs the three records into one number, a bit each: a broken high score and longest line
  // without the coin record give 1 + 4 = 5.
  params_.emplace_back("ScoresBroke",
                       (brokeHighScore ? 1 : 0) + (brokeCoinScore ? 2 : 0) + (brokeLineScore ? 4 : 0));
  AnalyticsManager::TrackEvent("PostMatch", params_);

  // Must come after the PostMatch send, because it refills params_.
  if (matchesPlayed == matchesPerEvent) SendHumansSpawned();

  // Needed also when no humans were sent, as the PostMatch pairs are then still in the list.
  params_.clear();
  for (int i = 0; i < kPickupKinds; ++i) {
    // Kinds with a count of zero are left out, so a missing key means none.
    if (pickupsGrabbed_[static_cast<std::size_t>(i)] > 0)
      params_.emplace_back(std::string("Grabbed") + PickupName(i),
                           pickupsGrabbed_[static_cast<std::size_t>(i)]);
    if (pickupsSpawned_[static_cast<std::size_t>(i)] > 0)
      params_.emplace_back(std::string("Spawned") + PickupName(i),
                           pickupsSpawned_[static_cast<std::size_t>(i)]);
  }
  for (int i = 0; i < boostsUsed_; ++i)
    params_.emplace_back("Boost" + boosts_[static_cast<std::size_t>(i)].name,
                         boosts_[static_cast<std::size_t>(i)].count);
  // Sent even when the list is empty.
  AnalyticsManager::TrackEvent("PostMatchPowerUps", params_);
}

void GameAnalyticManager::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  // The count is -1 before the first run and 0 after a send, so losing focus again without a new
  // finished run sends nothing.
  if (foundationPorts().screens->IsInHUD() || matchesPlayed <= 0) return;
  SendHumansSpawned();
}

void RunAnalyticsLinePort::SetHeadZombie(Characters head) {
  if (auto* m = Manager()) m->SetHeadZombie(head);
}
void RunAnalyticsLinePort::SetLineLength(int length) {
  if (auto* m = Manager()) m->SetLineLength(length);
}
void RunAnalyticsLinePort::IncrementLimboVolley() {
  if (auto* m = Manager()) m->IncrementLimboVolley();
}
void RunAnalyticsLinePort::IncrementLimboBar() {
  if (auto* m = Manager()) m->IncrementLimboBar();
}
void RunAnalyticsLinePort::IncrementLimboChair() {
  if (auto* m = Manager()) m->IncrementLimboChair();
}
void RunAnalyticsLinePort::SetDeathType(const std::string& tag) {
  if (auto* m = Manager()) m->SetDeathType(tag);
}
void RunAnalyticsLinePort::IncrementAchievementProgress(const char* kind, int amount) {
  // The social manager is made at start-up (the sign-in); a total reported without one is not counted.
  if (!SocialManager::Initialized()) return;
  if (SocialManager* social = SocialManager::Instance())
    social->IncrementAchievementProgress(kind, static_cast<float>(amount));
}

void RunAnalyticsFieldPort::SpawnHuman(Characters kind) {
  if (auto* m = Manager()) m->SpawnHuman(kind);
}
// The wave replaces the stored value rather than adding to it, so the last one reported is sent as
// "Act".
void RunAnalyticsFieldPort::UpdateActs(int wave) {
  if (auto* m = Manager()) m->UpdateActs(wave);
}
void RunAnalyticsFieldPort::SpawnPowerup(PickupType type) {
  if (auto* m = Manager()) m->SpawnPowerup(type);
}

void RunAnalyticsProgressionPort::ResetStats() {
  if (auto* m = Manager()) m->ResetStats();
}
void RunAnalyticsProgressionPort::GrabbedPowerup(LinePickup* pickup) {
  // A null pickup is ignored, as its type could not be read.
  if (auto* m = Manager(); m && pickup) m->GrabbedPowerup(pickup->MyType);
}
void RunAnalyticsProgressionPort::BeatHighScore() {
  if (auto* m = Manager()) m->BeatHighScore();
}
void RunAnalyticsProgressionPort::BeatMostCoinsCollected() {
  if (auto* m = Manager()) m->BeatMostCoinsCollected();
}
void RunAnalyticsProgressionPort::BeatLongestLine() {
  if (auto* m = Manager()) m->BeatLongestLine();
}
void RunAnalyticsProgressionPort::SetScore(int score) {
  if (auto* m = Manager()) m->SetScore(score);
}
void RunAnalyticsProgressionPort::SetCoins(int coins) {
  if (auto* m = Manager()) m->SetCoins(coins);
}

// Goes straight to the analytics without the run's manager, so these events are sent even when
// there is none.
void RunAnalyticsScreensPort::TrackEvent(std::string_view name, const engine::AnalyticsParams& params) {
  AnalyticsManager::TrackEvent(name, params);
}
void RunAnalyticsScreensPort::SendStats() {
  if (auto* m = Manager()) m->SendStats();
}
void RunAnalyticsScreensPort::UsedBoost(std::string_view boost) {
  if (auto* m = Manager()) m->UsedBoost(boost);
}

}  // namespace shamble
