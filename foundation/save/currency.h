// The player's currencies ("Coins", "BrainPowerups") in the save: a balance is never read below 0 and
// is changed only through one saturating add, so a credit or debit can neither wrap nor go negative.
// Other saved counters keep the registry's own wrapping increment.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/save/save_registry.h"

namespace shamble {

// Told of every change a currency's balance went through Add, with who made it (leak and ledger
// checks: the stress run counts each credit and debit by source).
class CurrencyLedger {
 public:
  virtual ~CurrencyLedger() = default;
  // `applied` is the change the balance really took (after the bounds); never 0.
  virtual void Record(const std::string& key, const char* source, std::int64_t applied) = 0;
};

class Currency {
 public:
  static constexpr const char* kCoins = "Coins";
  static constexpr const char* kBrains = "BrainPowerups";

  // balance + delta held to [0, INT32_MAX].
  static std::int32_t SaturatingAdd(std::int32_t balance, std::int64_t delta);
  // The saved balance; a negative saved value (a damaged or edited save) reads as 0, logged.
  static std::int32_t Read(const SaveRegistry& save, std::string_view key);
  // Reads the balance, adds `delta` (a debit when negative) with the saturating add and writes it
  // back (a key that is not registered stays so). Returns the new balance; a sum that had to be held
  // at a bound is logged.
  // `source` names who changes it ("runs", "videos", "purchases", ...) for the ledger.
  static std::int32_t Add(SaveRegistry& save, const std::string& key, std::int64_t delta,
                          const char* source = "other");
  // The one ledger told of changes (nullptr: none).
  static void SetLedger(CurrencyLedger* ledger);
};

}  // namespace shamble
