#include "foundation/save/currency.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace shamble {
namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(CurrencyTest, SaturatingAddHoldsTheBalanceInsideZeroAndTheIntRange) {
  struct Case {
    std::int32_t balance;
    std::int64_t delta;
    std::int32_t expected;
  } cases[] = {
      {100, 50, 150},
      {100, -100, 0},
      {99, -100, 0},         // a debit past the balance stops at 0
      {kMax - 5, 10, kMax},  // a credit past the range stops at the top, never wraps
      {kMax, kMax, kMax},
      {5, std::int64_t{kMax} * 4, kMax},
      {5, kMin * 4, 0},
      {-40, 10, 10},  // a negative start counts as 0
      {0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Currency::SaturatingAdd(c.balance, c.delta), c.expected) << c.balance << " + " << c.delta;
}

TEST(CurrencyTest, AddWritesTheHeldSumAndLogsWhereItHadToHold) {
  SaveRegistry save;
  save.ForceSetSaveData("Coins", kMax - 1);
  engine::LogCapture log;
  EXPECT_EQ(Currency::Add(save, "Coins", 100), kMax);
  EXPECT_EQ(save.GetIntSaveData("Coins", 0), kMax);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is held at"));
  EXPECT_EQ(Currency::Add(save, "Coins", -std::int64_t{kMax} - 7), 0);
  EXPECT_EQ(save.GetIntSaveData("Coins", -1), 0);
}

TEST(CurrencyTest, ANegativeSavedBalanceReadsAsZeroAndTheNextCreditStartsThere) {
  SaveRegistry save;
  save.ForceSetSaveData("BrainPowerups", -12);
  engine::LogCapture log;
  EXPECT_EQ(Currency::Read(save, "BrainPowerups"), 0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "negative"));
  EXPECT_EQ(Currency::Add(save, "BrainPowerups", 3), 3);
}

TEST(CurrencyTest, AnUnregisteredKeyStaysUnregistered) {
  SaveRegistry save;
  EXPECT_EQ(Currency::Add(save, "Coins", 10), 10);
  EXPECT_FALSE(save.intValues.Contains("Coins"));
}

// The ledger hears each change as the balance took it, with its source: a held credit by what was
// really added, a debit past the balance by what was there, nothing for an unregistered key or no change.
TEST(CurrencyTest, TheLedgerHearsEachAppliedChangeWithItsSource) {
  struct Heard : CurrencyLedger {
    std::vector<std::string> lines;
    void Record(const std::string& key, const char* source, std::int64_t applied) override {
      lines.push_back(key + " " + source + " " + std::to_string(applied));
    }
  } heard;
  Currency::SetLedger(&heard);
  SaveRegistry save;
  save.ForceSetSaveData("Coins", kMax - 10);
  Currency::Add(save, "Coins", 100, "runs");
  Currency::Add(save, "Coins", -std::int64_t{kMax} - 50, "continues");
  Currency::Add(save, "Coins", -5, "upgrades");
  Currency::Add(save, "Coins", 7);
  Currency::Add(save, "NotRegistered", 7, "share");
  Currency::SetLedger(nullptr);
  Currency::Add(save, "Coins", 1, "runs");
  EXPECT_EQ(heard.lines, (std::vector<std::string>{
                             "Coins runs 10", "Coins continues " + std::to_string(-kMax), "Coins other 7"}));
}

}  // namespace
}  // namespace shamble
