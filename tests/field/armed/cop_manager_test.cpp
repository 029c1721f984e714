// The armed registry's queries: which zombie of which line an armed human chases (cops the back half
// of the first ten, the others the front half), ties between lines, disabled controllers, and the
// armed human nearest to a point.
#include <set>

#include "engine/services/random.h"
#include "tests/field/armed/armed_test_support.h"

namespace shamble::armed_test {
namespace {

using engine::Vector3;

// The indices FindClosestZombie hands out over many draws.
std::set<int> Drawn(CopManager& cops, ZombieLine& line, bool isCop) {
  std::set<int> out;
  for (int i = 0; i < 400; ++i) out.insert(line.IndexOf(cops.FindClosestZombie({0, 0, 0}, isCop)));
  return out;
}

TEST_F(ArmedTest, TargetIndicesByLineLengthAndKind) {
  struct Case {
    int length;
    std::set<int> cops, others;
  };
  const Case cases[] = {
      {1, {0}, {0}},
      {2, {1}, {0}},
      {3, {1, 2}, {0, 1}},
      {30, {5, 6, 7, 8, 9}, {0, 1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    Zombie* head = PlayerLine({24, 0, 17}, c.length - 1);
    ZombieLine* line = head->GetLine();
    ASSERT_EQ(line->GetQueueSize(), c.length);
    EXPECT_EQ(Drawn(*cops, *line, true), c.cops) << "line of " << c.length;
    EXPECT_EQ(Drawn(*cops, *line, false), c.others) << "line of " << c.length;
    line->Restart(false);
  }
}

TEST_F(ArmedTest, NearestHeadWinsAndTheFirstControllerOnATie) {
  EXPECT_EQ(cops->FindClosestZombie({0, 0, 0}, true), nullptr);
  Zombie* playerHead = PlayerLine({20, 0, 17});
  ZombieController* enemy = lines->zombieControllers[1].get();
  Humanoid* body = HumanoidTemplate::Build(Characters::Civilian, engine::GameObject::Create("EnemyPool"), &roster, false);
  body->transform().setPosition({28, 0, 17});
  enemy->setEnabled(true);
  enemy->InitializeActEnemyLine(body->zombie.get());
  ASSERT_EQ(body->zombie->GetLine(), enemy->MyLine.get());
  // Equally near: the player's controller comes first in the list.
  EXPECT_EQ(cops->FindClosestZombie({24, 0, 17}, false), playerHead);
  // Strictly nearer wins.
  EXPECT_EQ(cops->FindClosestZombie({27, 0, 17}, false), body->zombie.get());
  // A disabled controller's line is not looked at.
  enemy->setEnabled(false);
  EXPECT_EQ(cops->FindClosestZombie({27, 0, 17}, false), playerHead);
}

TEST_F(ArmedTest, ClosestArmedHumanIsActiveAndStillHuman) {
  engine::GameObject* copPool = ArmedPool(Characters::Cop, 2);
  engine::GameObject* navyPool = ArmedPool(Characters::Navy, 1);
  EXPECT_EQ(cops->allArmedHumans.size(), 3u);
  EXPECT_EQ(cops->FindClosestArmedHuman({0, 0, 0}), nullptr);  // all idle
  ArmedHuman* near = PlaceArmed(copPool, {10, 0, 10});
  ArmedHuman* far = PlaceArmed(navyPool, {30, 0, 10});
  ASSERT_TRUE(near && far);
  EXPECT_EQ(cops->FindClosestArmedHuman({12, 0, 10}), &near->transform());
  near->GetHumanoid()->bIsHuman = false;  // bitten: no longer a human
  EXPECT_EQ(cops->FindClosestArmedHuman({12, 0, 10}), &far->transform());
  far->gameObject()->SetActive(false);
  EXPECT_EQ(cops->FindClosestArmedHuman({12, 0, 10}), nullptr);
}

}  // namespace
}  // namespace shamble::armed_test
