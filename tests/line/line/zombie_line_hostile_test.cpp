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

}  // namespace
}  // namespace shamble
