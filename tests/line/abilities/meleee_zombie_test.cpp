// The bat: tries at each of its updates until a human is in reach, counts the stuns by kind, swings
// once while its effect plays, and waits its cooldown on the schedule of its place in the line.
#include "line/abilities/meleee_zombie.h"

#include <vector>

#include "engine/core/log.h"
#include "tests/line/abilities/ability_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

class Melee : public AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    auto j = DefaultTuning();
    j["meleeAttackCooldown"] = 0.2;
    j["meleeRange"] = 1.5;
    j["meleeStunTime"] = 2.0;
    Tune(j);
    Give(Characters::Bodybuilder, SpecialZombieTypes::Melee);
    lineDoubles.humans.fn.TryStunHumans = [this](const Vector3& at, float rangeSqr, float stunTime,
                                                 std::vector<Human*>& stunned) {
      calls.push_back({at, rangeSqr, stunTime, stepNo});
      for (Human* h : offer) stunned.push_back(h);
    };
    lineDoubles.sounds.fn.PlayMeleeHit = [this] { ++sounds; };
  }

  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      ++stepNo;
      Steps(1);
    }
  }

  struct Call {
    Vector3 at;
    float rangeSqr, stunTime;
    int step;
  };
  std::vector<Call> calls;
  std::vector<Human*> offer;
  int sounds = 0;
  int stepNo = 0;
};

TEST_F(Melee, TriesEveryUpdateUntilItStunsThenCountsByKindSwingsAndWaitsItsCooldown) {
  Zombie* head = WalkingPlayerLine({25, 0, 18}, Characters::Bodybuilder);
  Step(1);  // the line starts walking
  calls.clear();
  Step(5);
  ASSERT_EQ(calls.size(), 5u);  // nobody in reach: the head tries at every step
  EXPECT_FLOAT_EQ(calls.back().rangeSqr, 2.25f);
  EXPECT_FLOAT_EQ(calls.back().stunTime, 2.0f);
  EXPECT_TRUE(stats.empty());
  const int freeSwings = FreeFX("Swing");

  offer = {Body(Characters::Navy, {25, 0, 18})->human.get(),
           Body(Characters::Civilian, {25, 0, 18})->human.get()};
  engine::LogCapture log;
  Step(1);
  EXPECT_TRUE(log.Contains("Ability: Melee stunned 2 by Bodybuilder at ("));
  EXPECT_EQ(stats["STAT_STUN_HUMANS"], 2);
  EXPECT_EQ(stats["STAT_STUN_HUMANS_PER_GAME"], 2);
  EXPECT_EQ(stats["STAT_STUN_NAVY_SEAL"], 1);
  ASSERT_EQ(stats.count("STAT_STUN_SHARKS"), 1u);  // counted even with none
  EXPECT_EQ(stats["STAT_STUN_SHARKS"], 0);
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(FreeFX("Swing"), freeSwings - 1);
  auto* melee = AbilityOf<MeleeeZombie>(head);
  ASSERT_NE(melee, nullptr);
  ASSERT_NE(melee->SwingFX(), nullptr);
  EXPECT_FLOAT_EQ(melee->BatCooldown(), 0.2f);

  // The cooldown: 0.2 s of head updates without a try; the swing follows the zombie meanwhile.
  const int stunStep = stepNo;
  calls.clear();
  while (calls.empty() && stepNo < stunStep + 30) Step(1);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].step - stunStep, 10);
  EXPECT_EQ(melee->SwingFX()->transform().position().x, head->transform().position().x);
  // Stunned again while the first swing still plays: no second effect and no sound.
  EXPECT_EQ(sounds, 1);
  EXPECT_EQ(FreeFX("Swing"), freeSwings - 1);
  EXPECT_EQ(stats["STAT_STUN_HUMANS"], 4);
  // Once the swing has ended, the next hit swings again.
  melee->SwingFX()->SetActive(false);
  Step(11);
  EXPECT_EQ(sounds, 2);
  EXPECT_EQ(FreeFX("Swing"), freeSwings - 1);
}

TEST_F(Melee, AFollowersBatRunsOnceEveryLineLengthStepsWithTheStaggeredDelta) {
  Zombie* head = WalkingPlayerLine({25, 0, 18}, Characters::Civilian);
  Bite(1, Characters::Bodybuilder);
  Bite(1, Characters::Civilian);  // the bat zombie moves to place 2 of 3
  Zombie* bat = line->GetZombieAt(2);
  ASSERT_EQ(bat->GetHumanoid()->MyType, Characters::Bodybuilder);
  ASSERT_EQ(AbilityOf<MeleeeZombie>(head), nullptr);
  Step(1);
  calls.clear();
  Step(30);
  ASSERT_EQ(calls.size(), 10u);
  for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_EQ(calls[i].step - calls[i - 1].step, 3);
  // A stun restarts the 0.2 s cooldown, counted at 2 x 0.02 s per update: five updates, 15 steps.
  offer = {Body(Characters::Shark, {0, 0, 0})->human.get()};
  calls.clear();
  Step(3);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(stats["STAT_STUN_SHARKS"], 1);
  const int stunStep = calls[0].step;
  calls.clear();
  Step(20);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].step - stunStep, 15);
}

}  // namespace
}  // namespace shamble::line_test
