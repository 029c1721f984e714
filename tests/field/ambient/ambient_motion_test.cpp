/*
 * Steps small decorative behaviours through engine frames and compares the transforms they leave
 * behind: bobbing and spinning objects, pulsing speakers, grid lines and a flock of birds. Several
 * tests attach the behaviour to an inactive host, fill in its fields and only then activate it,
 * because activation may already use them. The bobbing and pulsing behaviours work from the
 * transform they found at the start and put it back when the host is switched off. Expected values
 * follow from speed multiplied by elapsed time, so the frame length matters.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "field/ambient/birds.h"
#include "field/ambient/bob_up_down.h"
#include "field/ambient/bob_up_down_all_pickups.h"
#include "field/ambient/grid_drawer.h"
#include "field/ambient/woofer_scale.h"
#include "foundation/util/fast_sine.h"
#include "tests/support/engine_test.h"

using namespace shamble;
using engine::GameObject;
using engine::Vector3;

namespace {

using AmbientTest = engine::test_support::EngineTest;

TEST_F(AmbientTest, PhaseWrapsDifferForOneAndForAllPickups) {
  // One frame takes both phases from 0 past pi (to about 3.2).
  auto* one = GameObject::Create("Buoy");
  auto* all = GameObject::Create("Coin");
  one->transform().setLocalPosition({1, 2, 3});
  all->transform().setLocalPosition({4, 5, 6});
  auto* host = GameObject::Create("Host");
  host->SetActive(false);
  auto* bob = host->AddComponent<BobUpDown>();
  bob->BobMe = one;
  bob->delta = 1.0f;
  auto* pickups = host->AddComponent<BobUpDownAllPickups>();
  pickups->bobMe = {all};
  pickups->bobDelta = 1.0f;
  host->SetActive(true);
  engine::Engine::RunFrames(1);  // the starts
  const float dt = engine::Time::deltaTime();
  // Dividing by the frame time makes a single frame advance both phases by 3.2, just past pi
  // (about 3.1416).
  bob->speed = pickups->bobSpeed = 3.2f / dt;
  bob->Counter = 0.0f;
  // Switching the host off and on starts the bobbing afresh. The value expected below, 3.2 - 2 pi,
  // needs the pickups' phase to begin at 0, and unlike Counter it isn't set by hand.
  host->SetActive(false);
  host->SetActive(true);
  engine::Engine::RunFrames(1);
  EXPECT_FLOAT_EQ(bob->Counter, -fast_sine::kPi) << "the excess is dropped";
  // The two rules give different heights: dropping the excess leaves the phase at -pi and an
  // offset of about 0, while wrapping gives 3.2 - 6.283 = -3.083 and an offset of about -0.058.
  // The tolerances are tight enough to tell them apart.
  EXPECT_NEAR(one->transform().localPosition().y, 2.0f + SineLP::Sin(-fast_sine::kPi), 1e-4);
  EXPECT_NEAR(all->transform().localPosition().y, 5.0f + SineLP::Sin(3.2f - fast_sine::kTwoPi), 1e-3)
      << "the pickups' phase wraps around";
  EXPECT_EQ(one->transform().localPosition().x, 1.0f);
  host->SetActive(false);
  EXPECT_EQ(one->transform().localPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(all->transform().localPosition(), (Vector3{4, 5, 6}));
}

TEST_F(AmbientTest, PickupsSpinAboutTheirAxis) {
  auto* coin = GameObject::Create("Coin");
  auto* host = GameObject::Create("Host");
  auto* pickups = host->AddComponent<BobUpDownAllPickups>();
  pickups->spinMe = {coin};
  // In degrees per second. After one second the forward vector has turned from +z to +x.
  pickups->spinSpeed = 90.0f;
  engine::Engine::RunSeconds(1.0);
  Vector3 f = coin->transform().forward();
  EXPECT_NEAR(f.x, 1.0f, 0.05f) << "a quarter turn about +y in a second";
}

TEST_F(AmbientTest, WoofersWithNoAmplitudeKeepTheStartScaleAndFlatten) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B");
  a->transform().setLocalScale({1, 0.8f, 1.2f});
  auto* host = GameObject::Create("Speakers");
  host->SetActive(false);
  auto* w = host->AddComponent<WooferScale>();
  w->Woofers = {a, b};
  // With no amplitude the pulse vanishes, leaving only the flattened base scale to compare.
  w->delta = 0.0f;
  host->SetActive(true);
  engine::Engine::RunFrames(3);
  // The first woofer sets the base for both: x shrinks from 1 to its y of 0.8, and half of the 0.2
  // lost goes to z, giving 1.3. The second woofer takes the same scale although its own was never
  // set.
  const Vector3 want{0.8f, 0.8f, 1.2f + (1.0f - 0.8f) * 0.5f};
  EXPECT_EQ(a->transform().localScale(), want);
  EXPECT_EQ(b->transform().localScale(), want);
  w->delta = 0.5f;
  engine::Engine::RunSeconds(0.7);
  EXPECT_NE(a->transform().localScale(), want);
  host->SetActive(false);
  EXPECT_EQ(a->transform().localScale(), (Vector3{1, 0.8f, 1.2f}));
}

TEST_F(AmbientTest, GridLinesLieBetweenTheTiles) {
  auto* v = GameObject::Create("Vertical");
  auto* h = GameObject::Create("Horizontal");
  for (int i = 0; i < 4; ++i) GameObject::Create("v", v)->transform().setPosition({10, 0.1f, 3});
  for (int i = 0; i < 3; ++i) GameObject::Create("h", h)->transform().setPosition({-2, 0.1f, 5});
  auto* g = GameObject::Create("Grid")->AddComponent<GridDrawer>();
  g->VerticalLines = v;
  g->HorizontalLines = h;
  engine::Engine::RunFrames(1);
  // The first half of the children step outwards from the starting coordinate, at +0.5 and +1.5;
  // the rest go the other way, at -0.5 and -1.5. With three lines the half rounds down to one, so
  // only the first lies on the positive side.
  const float wantX[] = {10.5f, 11.5f, 9.5f, 8.5f};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v->GetChild(i)->transform().position(), (Vector3{wantX[i], 0.1f, 3}));
  const float wantZ[] = {5.5f, 4.5f, 3.5f};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(h->GetChild(i)->transform().position(), (Vector3{-2, 0.1f, wantZ[i]}));
}

TEST_F(AmbientTest, BirdsWaitFlyAcrossAndComeBack) {
  auto* flock = GameObject::Create("Flock");
  flock->transform().setPosition({30, 12, 20});
  auto* host = GameObject::Create("Sky");
  host->SetActive(false);
  auto* birds = host->AddComponent<Birds>();
  birds->birdContainer = flock;
  // The negative speed carries the flock towards smaller x.
  birds->Speed = -5.0f;
  host->SetActive(true);
  EXPECT_GE(birds->curTimer, 5.0f);
  EXPECT_LE(birds->curTimer, 15.0f);
  // The timer counts down while waiting, so its value is read before time is advanced.
  const float wait = birds->curTimer;
  engine::Engine::RunSeconds(wait + 0.1);
  ASSERT_EQ(birds->curState, Birds::State::Flying);
  // At most 9.9 s of flight have passed by now, short of the 10 s needed for 50 units. The next
  // half second takes it past the end.
  engine::Engine::RunSeconds(9.8);
  EXPECT_EQ(birds->curState, Birds::State::Flying) << "50 units at 5 a second take a little over 10 s";
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(birds->curState, Birds::State::Disabled);
  EXPECT_FALSE(flock->activeSelf());
  // The new wait (5 to 15 s) may already have run for part of the last half second.
  EXPECT_GE(birds->curTimer, 4.5f);
  // Waits out what is left plus 0.05 s, in which the flock covers only about 0.25 units. That is
  // why x must still lie between 29 and 30.
  engine::Engine::RunSeconds(birds->curTimer + 0.05);
  EXPECT_TRUE(flock->activeSelf());
  EXPECT_LE(flock->transform().position().x, 30.0f);
  EXPECT_GT(flock->transform().position().x, 29.0f) << "starts again from where it first was";
}

}  // namespace
