// Hostile tuning and scenes for the zombie line: lengths and party points far past anything authored,
// bodies destroyed while the line walks.
#include <climits>

#include "engine/core/log.h"
#include "tests/line/line_test_support.h"

namespace shamble {
namespace {

using line_test::LineTest;

class LineHostile : public LineTest {};

TEST_F(LineHostile, AHugeLengthCapSetsUpAndGrowsWithoutReservingIt) {
  auto j = DefaultTuning();
  j["maxCongaLineSize"] = INT_MAX;
  Tune(j);
  Zombie* head = StartPlayerLine({10, 0, 30});
  ASSERT_NE(head, nullptr);
  Bite(3);
  EXPECT_EQ(line->GetQueueSize(), 4);
}

TEST_F(LineHostile, PartyPointsFarPastTheIntRangeSaturateInsteadOfWrapping) {
  auto j = DefaultTuning();
  j["partyPointsWhenLocked"] = INT_MAX;
  Tune(j);
  StartPlayerLine({10, 0, 30});
  Bite(3);
  EXPECT_EQ(line->CurActiveScore(), INT_MAX);
  EXPECT_EQ(line->PointsPerTile(), INT_MAX);
  EXPECT_EQ(line->CalculatePartyPointsPerTile(), INT_MAX);
  line->EnableShield(nullptr);  // a multiplier of 1.5 on top
  EXPECT_EQ(line->CalculatePartyPointsPerTile(), INT_MAX);
  line->FreezeBaseScore();
  EXPECT_EQ(line->SurplusScore(), INT_MAX);
  EXPECT_EQ(line->CurActiveScore(), 0);
}

}  // namespace
}  // namespace shamble
