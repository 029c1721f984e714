#include "line/body/zombie_trail.h"

#include <gtest/gtest.h>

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

}  // namespace
