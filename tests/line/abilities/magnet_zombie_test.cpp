// The magnet: pulls the coins in range every fixed step, with one pooled effect following the zombie
// only while a coin is in range.
#include "line/abilities/magnet_zombie.h"

#include <vector>

#include "tests/line/abilities/ability_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

class Magnet : public AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    auto j = DefaultTuning();
    j["magnetRadius"] = 3.0;
    j["magnetFlySpeed"] = 9.0;
    Tune(j);
    Give(Characters::Reporter, SpecialZombieTypes::Magnet);
    // The double only records the pull and leaves the coin where it is, so the distance to a coin
    // changes only through the zombie's walk or the test itself.
    lineDoubles.pickups.fn.AttractCoin = [this](engine::GameObject& coin, engine::GameObject&, float speed) {
      pulled.push_back(&coin);
      speeds.push_back(speed);
    };
  }
  // Adds each child's activeSelf as 0 or 1, so effects still waiting in the pool count as nothing.
  int ActiveMagnets() const {
    int n = 0;
    for (int i = 0; i < mngr->MagnetsPool->childCount(); ++i)
      n += mngr->MagnetsPool->GetChild(i)->activeSelf();
    return n;
  }
  std::vector<engine::GameObject*> pulled;
  std::vector<float> speeds;
};

TEST_F(Magnet, ShowsOneEffectFollowingTheZombieOnlyWhileACoinIsInRange) {
  Zombie* head = WalkingPlayerLine({25, 0, 18}, Characters::Reporter);
  Steps(3);
  EXPECT_TRUE(pulled.empty());
  EXPECT_EQ(ActiveMagnets(), 0);
  engine::GameObject* coin = engine::GameObject::Create("Coin", mngr->CoinsContainer.get());
  // Two units ahead on the way left, inside the radius of 3 set in SetUp.
  coin->transform().setPosition(head->transform().position() + Vector3(-2, 0, 0));
  Steps(1);
  ASSERT_EQ(pulled.size(), 1u);
  EXPECT_FLOAT_EQ(speeds[0], 9.0f);
  EXPECT_EQ(ActiveMagnets(), 1);
  auto* magnet = AbilityOf<MagnetZombie>(head);
  ASSERT_NE(magnet, nullptr);
  engine::GameObject* fx = magnet->MagnetFX();
  ASSERT_NE(fx, nullptr);
  Steps(5);
  // One pull from the first step plus one for each of the five after it.
  EXPECT_EQ(pulled.size(), 6u);  // every fixed step
  EXPECT_EQ(ActiveMagnets(), 1);
  EXPECT_EQ(magnet->MagnetFX(), fx);
  // Compared exactly: an effect placed before the zombie's move of this step would trail it by one
  // step.
  EXPECT_EQ(fx->transform().position().x, head->transform().position().x);
  // The coin stays a child of the container, so this also shows that a switched-off coin in range
  // no longer counts.
  coin->SetActive(false);  // picked up
  Steps(1);
  EXPECT_EQ(ActiveMagnets(), 0);
  EXPECT_EQ(magnet->MagnetFX(), nullptr);
}

TEST_F(Magnet, TheEffectGoesBackWhenTheZombieDies) {
  Zombie* head = WalkingPlayerLine({25, 0, 18}, Characters::Civilian);
  Bite(1, Characters::Reporter);
  engine::GameObject* coin = engine::GameObject::Create("Coin", mngr->CoinsContainer.get());
  coin->transform().setPosition(head->transform().position());
  Steps(2);
  ASSERT_EQ(ActiveMagnets(), 1);
  // No step runs between the kill and the check, so the effect has to go back during the kill
  // itself, not at a later update.
  line->KillZombie(line->GetZombieAt(1), false);
  EXPECT_EQ(ActiveMagnets(), 0);
}

}  // namespace
}  // namespace shamble::line_test
