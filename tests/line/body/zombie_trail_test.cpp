#include "line/body/zombie_trail.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using engine::Vector3;
using shamble::ZombieTrail;

namespace {

TEST(ZombieTrail, NewestFirstAndCapped) {
  ZombieTrail t;
  for (int i = 0; i < ZombieTrail::kCapacity; ++i) t.PushFront(Vector3(static_cast<float>(i), 0, 0));
  ASSERT_EQ(t.size(), 2000);
  EXPECT_EQ(t[0].x, 1999.0f);
  EXPECT_EQ(t.back().x, 0.0f);
  t.PushFront(Vector3(2000, 0, 0));
  EXPECT_EQ(t.size(), 2000);  // the oldest was dropped
  EXPECT_EQ(t[0].x, 2000.0f);
  EXPECT_EQ(t.back().x, 1.0f);
  t.PushBack(Vector3(-5, 0, 0));  // full: ignored
  EXPECT_EQ(t.back().x, 1.0f);
}

TEST(ZombieTrail, PopFrontAndAssignTailWrapAround) {
  ZombieTrail t;
  for (int i = 0; i < 2100; ++i) t.PushFront(Vector3(static_cast<float>(i), 0, 0));  // wraps the ring
  t.PopFront(3);
  EXPECT_EQ(t.size(), 1997);
  EXPECT_EQ(t[0].x, 2096.0f);
  ZombieTrail copy;
  copy.AssignTail(t, 1990);
  ASSERT_EQ(copy.size(), 7);
  EXPECT_EQ(copy[0].x, t[1990].x);
  EXPECT_EQ(copy.back().x, t.back().x);
  copy.AssignTail(t, 5000);
  EXPECT_TRUE(copy.empty());
  t.PopFront(99999);
  EXPECT_TRUE(t.empty());
}

// A trail that has wrapped round its ring, with steps of uneven lengths (so that sums round).
ZombieTrail WrappedTrail() {
  ZombieTrail t;
  float x = 0.3f, z = 7.1f;
  for (int i = 0; i < 2345; ++i) {
    if (i % 3 == 0)
      x += 0.0831f + 0.0007f * static_cast<float>(i % 11);
    else
      z -= 0.1173f;
    t.PushFront(Vector3(x, 0, z));
  }
  t.PopFront(17);
  return t;
}

bool SameBits(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// The walk as the plain loop over Step(i) does it.
int PlainWalk(const ZombieTrail& t, int i, float& walked, float threshold) {
  while (true) {
    if (i >= t.size() - 1) return i + 1;
    walked += t.Step(i);
    ++i;
    if (!(walked < threshold)) return i;
  }
}

TEST(ZombieTrail, WalkMatchesThePlainLoopToTheBit) {
  const ZombieTrail t = WrappedTrail();
  // Starts on both sides of the ring's seam, walks that cross it, run off the end, or start past it.
  for (int start : {0, 1, 5, 300, 1500, 1970, 1980, t.size() - 3, t.size() - 1, t.size() + 4}) {
    for (float threshold : {0.0f, 0.5f, 1.1f, 7.7f, 60.0f, 1.0e9f}) {
      float plain = 0.25f, fast = 0.25f;
      const int expected = PlainWalk(t, start, plain, threshold);
      EXPECT_EQ(t.WalkUntil(start, fast, threshold), expected) << start << " " << threshold;
      EXPECT_TRUE(SameBits(fast, plain)) << start << " " << threshold;
    }
  }
  ZombieTrail empty;
  float walked = 3.0f;
  EXPECT_EQ(empty.WalkUntil(2, walked, 1.0f), 3);
  EXPECT_EQ(walked, 3.0f);
}

TEST(ZombieTrail, ExtendBackAndAssignTailKeepEntriesAndSteps) {
  const ZombieTrail t = WrappedTrail();
  // The copy of a tail that crosses the seam: entries as they were, each step the walk to the next.
  ZombieTrail tail;
  tail.AssignTail(t, 40);
  ASSERT_EQ(tail.size(), t.size() - 40);
  for (int i = 0; i + 1 < tail.size(); ++i) {
    ASSERT_TRUE(SameBits(tail[i].x, t[i + 40].x) && SameBits(tail[i].z, t[i + 40].z)) << i;
    ASSERT_TRUE(SameBits(tail.Step(i), ZombieTrail::Walk(tail[i], tail[i + 1]))) << i;
  }
  // Filling up: the same entries and steps as one PushBack after another, across the seam too.
  ZombieTrail bulk, single;
  bulk.AssignTail(t, 1500);
  single.AssignTail(t, 1500);
  bulk.PushFront(Vector3(1, 0, 2));  // the entries no longer start at the first slot
  single.PushFront(Vector3(1, 0, 2));
  const Vector3 delta(0.0f, 0.0f, -0.0833f);
  bulk.ExtendBack(delta);
  while (single.size() < ZombieTrail::kCapacity) single.PushBack(single.back() - delta);
  ASSERT_EQ(bulk.size(), ZombieTrail::kCapacity);
  for (int i = 0; i + 1 < bulk.size(); ++i) {
    ASSERT_TRUE(SameBits(bulk[i].z, single[i].z)) << i;
    ASSERT_TRUE(SameBits(bulk.Step(i), single.Step(i))) << i;
  }
  ZombieTrail none;
  none.ExtendBack(delta);
  EXPECT_TRUE(none.empty());
}

}  // namespace
