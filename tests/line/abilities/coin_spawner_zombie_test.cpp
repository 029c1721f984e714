// The coin drop: two cells two to either side across the zombie's way, each only on free floor with
// a free coin; the cooldown restarts whether or not a coin fell.
#include "line/abilities/coin_spawner_zombie.h"

#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "tests/line/abilities/ability_test_support.h"
#include "tests/line/trigger_box.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

class CoinDrop : public AbilityTest {
 protected:
  void SetUp() override {
    AbilityTest::SetUp();
    auto j = DefaultTuning();
    j["coinSpawnCooldown"] = 3.0;
    Tune(j);
    Give(Characters::Detectorist, SpecialZombieTypes::CoinSpawner);
    TriggerBox({24.5f, -0.25f, 17.5f}, {25, 0.25f, 18}, "Floor", "Floor");
    coins = engine::GameObject::Create("Coins");
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("Coin", coins)->SetActive(false);
    line->coinContainer = coins;
  }

  // A standing Detectorist head at `at` facing `dir`, and its ability.
  CoinSpawnerZombie* Detector(Vector3 at, Vector3 dir) {
    Zombie* head = StartPlayerLine(at, Characters::Detectorist);
    head->SetVel(dir);
    return AbilityOf<CoinSpawnerZombie>(head);
  }

  std::vector<Vector3> Dropped() const {
    std::vector<Vector3> out;
    for (int i = 0; i < coins->childCount(); ++i)
      if (coins->GetChild(i)->activeSelf()) out.push_back(coins->GetChild(i)->transform().position());
    return out;
  }

  engine::GameObject* coins = nullptr;
};

TEST_F(CoinDrop, DropsBesideTheWayAcrossItsDirection) {
  CoinSpawnerZombie* detector = Detector({10.4f, 0, 7.6f}, {1, 0, 0});
  ASSERT_NE(detector, nullptr);
  const int dust = FreeFX("DustPoof");
  detector->SpecialZombieStaggeredUpdate(0.02f);
  EXPECT_EQ(Dropped(), (std::vector<Vector3>{{10, 0.5f, 10}, {10, 0.5f, 6}}));
  EXPECT_EQ(stats["STAT_GENERATE_COINS"], 2);
  EXPECT_EQ(stats["STAT_GENERATE_COINS_PER_GAME"], 2);
  EXPECT_EQ(FreeFX("DustPoof"), dust - 2);
  EXPECT_FLOAT_EQ(detector->Cooldown(), 3.0f);
  // Walking along z, once the cooldown is over; only one coin is left for the two cells.
  detector->SpecialZombieStaggeredUpdate(2.98f);
  EXPECT_EQ(Dropped().size(), 2u);
  ASSERT_NE(line->GetHeadZombie(), nullptr);
  line->GetHeadZombie()->SetVel({0, 0, 1});
  detector->SpecialZombieStaggeredUpdate(0.02f);
  EXPECT_EQ(Dropped(), (std::vector<Vector3>{{10, 0.5f, 10}, {10, 0.5f, 6}, {12, 0.5f, 8}}));
  EXPECT_EQ(stats["STAT_GENERATE_COINS"], 3);
}

TEST_F(CoinDrop, SkipsCellsOffTheGridTakenOrWithoutFloorFirstAndStillWaits) {
  // (12, 8): a pickup over the floor; (8, 8): a human's cell.
  TriggerBox({12, 0.5f, 8}, {0.3f, 0.3f, 0.3f}, "Pickup", "Pickup");
  Humanoid* human = Body(Characters::Civilian, {8, 0, 8});
  MapManager::ChangeTileHumanoid(TileTypes::Human, human->gameObject(), 8, 8);
  CoinSpawnerZombie* detector = Detector({10, 0, 8}, {0, 0, -1});
  detector->SpecialZombieStaggeredUpdate(0.02f);
  EXPECT_TRUE(Dropped().empty());
  EXPECT_FLOAT_EQ(detector->Cooldown(), 3.0f);  // the cooldown restarts without a coin
  // At the grid's edge: (-1, 8) is off the grid, (3, 8) gets its coin; a zombie standing over a cell
  // keeps the floor from the ray.
  line->Restart(false);
  Humanoid* other = Body(Characters::Civilian, {3, 0, 20}, false);
  other->gameObject()->setLayer(engine::LayerMask::NameToLayer("Player"));
  detector = Detector({1, 0, 8}, {0, 0, 1});
  detector->SpecialZombieStaggeredUpdate(0.02f);
  EXPECT_EQ(Dropped(), (std::vector<Vector3>{{3, 0.5f, 8}}));
  detector = Detector({1, 0, 20}, {0, 0, 1});
  detector->SpecialZombieStaggeredUpdate(0.02f);
  EXPECT_EQ(Dropped().size(), 1u);
}

TEST_F(CoinDrop, WithoutAFreeCoinNothingFalls) {
  for (int i = 0; i < coins->childCount(); ++i) coins->GetChild(i)->SetActive(true);
  CoinSpawnerZombie* detector = Detector({10, 0, 8}, {1, 0, 0});
  detector->SpecialZombieStaggeredUpdate(0.02f);
  EXPECT_EQ(stats["STAT_GENERATE_COINS"], 0);
}

}  // namespace
}  // namespace shamble::line_test
