// The registry's queries over the acting humans: grab, stun, boombox, count and nearest, and the
// hooks it fills.
#include "field/acts/acts_manager.h"
#include "field/humans/character_sounds.h"
#include "field/humans/sunbather.h"
#include "foundation/audio/audio_manager.h"
#include "tests/field/humans/humans_test_support.h"

namespace shamble::humans_test {
namespace {

using engine::Vector3;

// The pools are filled in a fixed order and stay within their sizes in each test: six civilians,
// two sunbathers and three cops. Place returns null once a pool has no idle body, and Standing
// would then dereference it.
class HumansManagerTest : public HumansTest {
 protected:
  void SetUp() override {
    HumansTest::SetUp();
    Point(5, 5);
    civilians = Pool(Characters::Civilian, 6);
    sunbathers = Pool(Characters::SunbatherMale, 2);
    cops = Pool(Characters::Cop, 3);
  }
  // A placed human that stands still (held by a long stun that the test then lifts).
  HumanBehaviour* Standing(engine::GameObject* pool, Vector3 at) {
    HumanBehaviour* h = Place(pool, at);
    h->Activate(true);
    if (h->CanGetStunned()) {
      h->stunTime = 0;
      // What holds the human is this reference to its own object, not a stun, whose timer is
      // cleared just above. Sunbathers can't be stunned and skip this step.
      h->boomBoxer = h->gameObject();  // dancing to itself keeps it in place
    }
    return h;
  }
  // Ends the dance that Standing set up, so that a test can stun the human or hand it to another
  // carrier.
  static void Free(HumanBehaviour* h) { h->boomBoxer.reset(); }
  engine::GameObject *civilians = nullptr, *sunbathers = nullptr, *cops = nullptr;
};

TEST_F(HumansManagerTest, GrabTakesTheFirstMetWithinAnInclusiveRadius) {
  HumanBehaviour* far = Standing(civilians, {12, 0, 10});  // distance 2: exactly at the radius
  HumanBehaviour* near = Standing(civilians, {10.5f, 0, 10});
  EXPECT_EQ(registry->TryGrabHuman({10, 0, 10}, 2.0f), far) << "the first met, not the nearest";
  // With radius 1 the far human at distance 2 drops out, and the near one at 0.5 is the first that
  // fits.
  EXPECT_EQ(registry->TryGrabHuman({10, 0, 10}, 1.0f), near);
  EXPECT_EQ(registry->TryGrabHuman({30, 0, 30}, 1.0f), nullptr);
  EXPECT_EQ(registry->FindClosestHuman({10, 0, 10}), near);
}

TEST_F(HumansManagerTest, FindClosestTakesTheFirstOfEqualDistances) {
  HumanBehaviour* a = Standing(civilians, {12, 0, 10});
  // Also at distance 2, but placed later, so a search that replaced its best on a tie would return
  // this one.
  Standing(civilians, {8, 0, 10});
  EXPECT_EQ(registry->FindClosestHuman({10, 0, 10}), a);
}

TEST_F(HumansManagerTest, StunSkipsSunbathersAndDisabledPartsAndCountsTheEdge) {
  HumanBehaviour* edge = Standing(civilians, {13, 0, 10});  // squared distance 9
  HumanBehaviour* off = Standing(civilians, {10, 0, 11});
  off->setEnabled(false);
  Standing(sunbathers, {11, 0, 10});
  HumanBehaviour* out = Standing(civilians, {14, 0, 10});
  Free(edge);
  // The reach is given squared here, unlike the grab's plain radius: 9 means 3 units. The edge
  // human at exactly 3 is hit, while the one at 4, squared 16, is not.
  const auto& stunned = registry->TryStunHumans({10, 0, 10}, 9.0f, 2.0f);
  ASSERT_EQ(stunned.size(), 1u);
  EXPECT_EQ(stunned[0], edge);
  EXPECT_TRUE(edge->IsStunned());
  EXPECT_FALSE(out->IsStunned());
  EXPECT_FALSE(off->IsStunned());
}

TEST_F(HumansManagerTest, BoomboxFillsTheSetWithWhoIsInReachAndPlaysOneSound) {
  auto* audio = engine::GameObject::Create("Audio")->AddComponent<AudioManager>();
  Steps(1);
  HumanBehaviour* a = Standing(civilians, {10, 0, 10});
  HumanBehaviour* b = Standing(civilians, {11, 0, 10});
  HumanBehaviour* stunnedOne = Standing(civilians, {10, 0, 11});
  HumanBehaviour* sleeper = Standing(sunbathers, {9, 0, 10});
  // The humans must stop dancing to themselves first, so that the carrier can become their
  // boomBoxer.
  for (HumanBehaviour* h : {a, b, stunnedOne}) Free(h);
  stunnedOne->Stun(5.0f);
  auto* carrier = engine::GameObject::Create("Boomboxer");
  HumanSet set;
  registry->DoBoombox(carrier, {10, 0, 10}, 2.0f, true, &set);
  int playing = 0;
  // Each playing source adds 1, as a bool counts as 0 or 1 in the sum.
  for (auto* s : audio->limitedSources()) playing += s->isPlaying();
  EXPECT_EQ(playing, 1) << "one party sound for the whole crowd";
  EXPECT_EQ(a->boomBoxer.get(), carrier);
  EXPECT_EQ(b->boomBoxer.get(), carrier);
  EXPECT_FALSE(stunnedOne->boomBoxer);
  EXPECT_FALSE(sleeper->boomBoxer) << "a sunbather does not dance";
  auto holds = [&](HumanBehaviour* h) {
    for (auto& r : set)
      if (r.get() == h) return true;
    return false;
  };
  // The set holds those in reach who are not stunned, which is not the same as those who dance:
  // the sunbather is in it without a boomBoxer.
  EXPECT_TRUE(holds(a) && holds(b) && holds(sleeper));
  EXPECT_FALSE(holds(stunnedOne));
  // b walks out of reach, a is stunned: both leave the set; the dance of b goes on until stopped.
  b->transform().setPosition({20, 0, 10});
  a->Stun(1.0f);
  // Passing the same set again brings it up to date, so members that no longer qualify are taken
  // out as well.
  registry->DoBoombox(carrier, {10, 0, 10}, 2.0f, true, &set);
  EXPECT_FALSE(holds(a));
  EXPECT_FALSE(holds(b));
  EXPECT_TRUE(holds(sleeper));
  // Another carrier's stop leaves the dance alone; the own carrier's ends it.
  registry->StopBoombox(engine::GameObject::Create("Other"));
  EXPECT_EQ(b->boomBoxer.get(), carrier);
  // Human b has already left the set, so stopping must go by the carrier each human refers to, not
  // by set membership.
  registry->StopBoombox(carrier);
  EXPECT_FALSE(b->boomBoxer);
}

TEST_F(HumansManagerTest, CountsCiviliansOnly) {
  for (int i = 0; i < 5; ++i) Standing(civilians, {10.0f + i, 0, 10});
  for (int i = 0; i < 3; ++i) Standing(cops, {10.0f + i, 0, 14});
  // Eight humans are out, but the three cops don't count.
  EXPECT_EQ(registry->GetActiveHumansAmount(), 5);
  registry->ClearActiveHumans();
  EXPECT_EQ(registry->GetActiveHumansAmount(), 0);
}

TEST_F(HumansManagerTest, AnswersTheLineSpawningAndActsPorts) {
  HumanBehaviour* a = Standing(civilians, {10, 0, 10});
  Free(a);
  HumanSet set;
  auto* carrier = engine::GameObject::Create("Boomboxer");
  linePorts().humans->HumansDoBoombox(*carrier, {10, 0, 10}, 1.0f, true, set);
  EXPECT_EQ(a->boomBoxer.get(), carrier);
  linePorts().humans->HumansStopBoombox(*carrier);
  EXPECT_FALSE(a->boomBoxer);

  // The spawner's convert call turns an idle zombie body into a human.
  Humanoid* body = HumanBodyTemplate::Build(Characters::Civilian, civilians, &roster);
  // The body is made an idle zombie first, so that the flag checked below can only come from the
  // port's conversion.
  body->ConvertToZombie();
  body->gameObject()->SetActive(false);
  fieldPorts().humans->ConvertToHuman(body->gameObject());
  EXPECT_TRUE(body->bIsHuman);

  ActsManager* acts = ActsManager::CreateForScene();
  registry->pools = pools;
  HumansManager::ConnectActs(*acts);
  EXPECT_EQ(acts->humanoidPools.size(), pools.size());
  // Emptied so that the count after activation shows what the connected hook fills in.
  registry->allHumans.clear();
  acts->gameObject()->SetActive(true);
  // Six pooled civilians, the one extra body built into their container above, two sunbathers and
  // three cops: 12, whether active or idle.
  EXPECT_EQ(registry->allHumans.size(), 6u + 1u + 2u + 3u);
  fieldPorts().humans->ClearActiveHumans();
  EXPECT_TRUE(registry->activeHumans.empty());
}

}  // namespace
}  // namespace shamble::humans_test
