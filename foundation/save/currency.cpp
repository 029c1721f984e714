/*
 * Changes saved currency balances while keeping them between 0 and the largest 32-bit integer. Add
 * reads the balance, applies the change through SaturatingAdd, writes the result and then reports
 * the real difference to the ledger, if one is set.
 */
#include "foundation/save/currency.h"

#include <limits>

#include "engine/core/log.h"

namespace shamble {

namespace {

constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
CurrencyLedger* gLedger = nullptr;

}  // namespace

std::int32_t Currency::SaturatingAdd(std::int32_t balance, std::int64_t delta) {
  // A negative balance counts as 0, so -5 plus 10 gives 10.
  const std::int64_t start = balance < 0 ? 0 : balance;
  // |delta| beyond the int range gives the same bound as the range's end, and cannot overflow here.
  if (delta > kMost) delta = kMost;
  if (delta < -kMost) delta = -kMost;
  std::int64_t sum = start + delta;
  if (sum < 0) sum = 0;
  if (sum > kMost) sum = kMost;
  return static_cast<std::int32_t>(sum);
}

// The correction applies to the returned value only; the save itself is not rewritten here.
std::int32_t Currency::Read(const SaveRegistry& save, std::string_view key) {
  const std::int32_t value = save.GetIntSaveData(key, 0);
  if (value >= 0) return value;
  engine::Log::Warning("[Currency] saved \"" + std::string(key) + "\" is negative (" + std::to_string(value) +
                       "); it counts as 0");
  return 0;
}

// The pointer is kept without ownership, so the ledger must outlive its use or be replaced with
// null.
void Currency::SetLedger(CurrencyLedger* ledger) {
  gLedger = ledger;
}

std::int32_t Currency::Add(SaveRegistry& save, const std::string& key, std::int64_t delta,
                           const char* source) {
  const std::int32_t before = Read(save, key);
  const std::int32_t after = SaturatingAdd(before, delta);
  if (static_cast<std::int64_t>(after) != static_cast<std::int64_t>(before) + delta)
    engine::Log::Warning("[Currency] \"" + key + "\" " + std::to_string(before) + " + " +
                         std::to_string(delta) + " is held at " + std::to_string(after));
  save.SetSaveData(key, after);
  if (gLedger) {
    // Read back from the save so the ledger gets the change that took effect: spending 50 from 30
    // records -30, and a change of zero records nothing.
    const std::int64_t applied = static_cast<std::int64_t>(Read(save, key)) - before;
    if (applied != 0) gLedger->Record(key, source, applied);
  }
  return after;
}

}  // namespace shamble
