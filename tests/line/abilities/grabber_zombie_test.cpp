// The grab: with nobody in reach it looks again every 0.1 s; a grabbed human joins behind the head with
// the hand effect and the statistics, and the next grab waits the cooldown.
#include "line/abilities/grabber_zombie.h"

#include <vector>

#include "tests/line/abilities/ability_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

class KillCounter : public Human {
 public:
  int kills = 0;
  void Kill() override { ++kills; }
};

class Grabber : public AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    Give(Characters::Shaun, SpecialZombieTypes::Grabber);
    lineDoubles.humans.fn.TryGrabHuman = [this](const Vector3&, float range) -> Human* {
      tries.push_back(step);
      ranges.push_back(range);
      Human* h = offer;
      offer = nullptr;
      return h;
    };
  }
  void Step(int n) {
    for (int i = 0; i < n; ++i) {
      ++step;
      Steps(1);
    }
  }
  std::vector<int> tries;
  std::vector<float> ranges;
  Human* offer = nullptr;
  int step = 0;
};

TEST_F(Grabber, RetriesEveryTenthOfASecondAndWaitsTheCooldownAfterAGrab) {
  Zombie* head = WalkingPlayerLine({25, 0, 18}, Characters::Shaun);
  Bite(1);
  Step(1);
  tries.clear();
  Step(20);
  ASSERT_EQ(tries.size(), 4u);
  for (std::size_t i = 1; i < tries.size(); ++i) EXPECT_EQ(tries[i] - tries[i - 1], 5);
  EXPECT_FLOAT_EQ(ranges.back(), 0.75f);  // the tuning's default reach

  Humanoid* victim = Body(Characters::Grandma, head->transform().position());
  auto* counter = victim->gameObject()->AddComponent<KillCounter>();
  victim->human = counter;
  const int hands = FreeFX("ZombieHand");
  offer = counter;
  const int before = line->GetQueueSize();
  while (offer) Step(1);
  const int grabStep = tries.back();
  EXPECT_EQ(line->GetQueueSize(), before + 1);
  EXPECT_EQ(line->GetZombieAt(1), victim->zombie.get());  // behind the head, like a bite
  EXPECT_EQ(counter->kills, 1);
  EXPECT_EQ(stats["STAT_GRAB_HUMANS"], 1);
  EXPECT_EQ(stats["STAT_GRAB_HUMANS_PER_GAME"], 1);
  EXPECT_EQ(FreeFX("ZombieHand"), hands - 1);
  tries.clear();
  Step(30);
  ASSERT_FALSE(tries.empty());
  EXPECT_EQ(tries[0] - grabStep, 25);  // grabCooldown 0.5 s
}

}  // namespace
}  // namespace shamble::line_test
