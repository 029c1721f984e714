/*
 * Takes pickups through their flight: lying, drawn to an attractor, then released and drifting
 * until they settle on a free cell or leave the grid. Attract and StopAttract change the state,
 * and Run advances frames of equal length, so positions can be worked out by hand. Obstacles are
 * written to MapManager's static grid, which is restarted before and after each test. Spawn
 * reports arrive in `spawned` through a replaced field service.
 */
#include "field/pickups/pickup.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/presentation/particles.h"
#include "field/pickups/boom_box.h"
#include "foundation/field/map_manager.h"
#include "tests/support/field_port_doubles.h"

using namespace shamble;
using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

// A power of two, so the frame time is exact in binary and adding up many frames brings no
// rounding error.
constexpr double kFrame = 1.0 / 64.0;

class PickupTest : public ::testing::Test {
 protected:
  test_support::ScopedFieldDoubles fieldDoubles;
  void SetUp() override {
    Engine::Reset();
    MapManager::Restart();
    // The callback captures the fixture and appends each reported type, so `spawned` keeps the
    // order of activation.
    fieldDoubles.services.fn.SpawnPowerup = [this](PickupType t) { spawned.push_back(t); };
  }
  void TearDown() override {
    MapManager::Restart();
    Engine::Reset();
  }

  template <class T = Pickup>
  T* MakePickup(Vector3 at, PickupType type = PickupType::Coin) {
    GameObject* obj = GameObject::Create("Pickup");
    // The object stays inactive until position, type and trail are set, because activation reports
    // the spawn with MyType and must find them in place.
    obj->SetActive(false);
    obj->transform().setPosition(at);
    T* p = obj->AddComponent<T>();
    p->MyType = type;
    p->Trail = obj->AddComponent<engine::TrailRenderer>();
    obj->SetActive(true);
    return p;
  }
  static GameObject* MakeZombie(Vector3 at) {
    GameObject* z = GameObject::Create("Zombie");
    z->transform().setPosition(at);
    return z;
  }
  // Rounds to the nearest whole frame: 0.25 s is 16 frames, and 0.1 s is 6.4, which becomes 6.
  static void Run(double seconds) { Engine::RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
  static void Obstacles(int x0, int x1, int y) {
    for (int x = x0; x <= x1; ++x) MapManager::ChangeTile(TileTypes::Obstacle, x, y);
  }

  std::vector<PickupType> spawned;
};

TEST_F(PickupTest, ActivationReportsTheSpawnAndLeavesItLying) {
  Pickup* coin = MakePickup({3, 0, 3});
  BoomBox* box = MakePickup<BoomBox>({4, 0, 4}, PickupType::Boombox);
  EXPECT_EQ(spawned, (std::vector<PickupType>{PickupType::Coin, PickupType::Boombox}));
  EXPECT_TRUE(coin->IsLying());
  box->Grabbed();
  box->Stop();
  Run(1.0);
  EXPECT_EQ(coin->transform().position(), (Vector3{3, 0, 3}));
}

TEST_F(PickupTest, KeepsItsFirstAttractor) {
  Pickup* coin = MakePickup({10, 0, 10});
  GameObject* first = MakeZombie({14, 0, 10});
  GameObject* second = MakeZombie({6, 0, 10});
  coin->Attract(first, 2.0f);
  // Neither the faster second attractor nor its release may change the flight. In 0.5 s at 2 units
  // per second the coin covers 1 unit, slightly upward, so x ends just under 11; had it turned to
  // the second zombie, x would have dropped below 10.
  coin->Attract(second, 8.0f);
  coin->StopAttract(second);
  EXPECT_TRUE(coin->IsFlying());
  EXPECT_TRUE(coin->Trail->enabled());
  Run(0.5);
  EXPECT_GT(coin->transform().position().x, 10.9f);
  EXPECT_EQ(coin->Attractor.get(), first);
}

TEST_F(PickupTest, FlightReachesThePointAboveTheAttractorWithoutOvershooting) {
  Pickup* coin = MakePickup({10, 0, 10});
  GameObject* z = MakeZombie({12, 0, 10});
  // At this speed a frame covers 100 / 64, about 1.56 units, and the target is about 2.06 away.
  // The second frame would pass it, so the exact end position shows that the last step is cut
  // short.
  coin->Attract(z, 100.0f);
  Run(0.25);
  EXPECT_EQ(coin->transform().position(), (Vector3{12, 0.5f, 10}));
}

// The attracting zombie dies before the coin reaches it: the next frame the coin drifts on towards
// where the zombie was, over the obstacles, and settles on the first free cell at its lying height.
TEST_F(PickupTest, ReleasedOverObstaclesDriftsToTheFirstFreeCell) {
  Obstacles(11, 13, 10);
  Pickup* coin = MakePickup({10, 0, 10});
  GameObject* z = MakeZombie({16, 0, 10});
  coin->Attract(z, 2.0f);
  Run(1.0);  // over cell 12
  ASSERT_EQ(MapManager::CellCoord(coin->transform().position().x), 12);
  // No StopAttract is called: the coin has to notice by itself that its attractor has become
  // inactive.
  z->SetActive(false);
  Engine::Frame(kFrame);
  EXPECT_TRUE(coin->bFindingEmptySpot);
  EXPECT_FALSE(coin->Trail->enabled());
  EXPECT_FLOAT_EQ(coin->direction.y, 0.0f);
  Run(3.0);
  EXPECT_TRUE(coin->IsLying());
  // Cells 12 and 13 are blocked, so 14 is the first free one. The coin ends exactly on its centre
  // and at height 0, although it was in the air when released.
  EXPECT_EQ(coin->transform().position(), (Vector3{14, 0, 10}));
}

TEST_F(PickupTest, ReleasedOverAFreeCellSnapsOntoItAtOnce) {
  Pickup* coin = MakePickup({10, 0, 10});
  GameObject* z = MakeZombie({14, 0, 13});
  coin->Attract(z, 2.0f);
  Run(0.5);
  coin->StopAttract(z);
  // Taken before the frame, so the expected cell is the one below the point of release.
  const Vector3 p = coin->transform().position();
  Engine::Frame(kFrame);
  EXPECT_TRUE(coin->IsLying());
  EXPECT_EQ(coin->transform().position(), (Vector3{static_cast<float>(MapManager::CellCoord(p.x)), 0,
                                                   static_cast<float>(MapManager::CellCoord(p.z))}));
}

// Released right above its attractor over an obstacle, a coin has no ground direction to drift in;
// it must still land (on the nearest free cell) rather than hang there for ever.
TEST_F(PickupTest, ReleasedStraightAboveAnObstacleLandsOnTheNearestFreeCell) {
  Obstacles(10, 10, 10);
  Pickup* coin = MakePickup({10, 0, 10});
  GameObject* z = MakeZombie({10, 0, 10});
  coin->Attract(z, 2.0f);
  Run(0.1);
  coin->StopAttract(z);
  Run(1.0);
  ASSERT_TRUE(coin->IsLying());
  const Vector3 p = coin->transform().position();
  EXPECT_FLOAT_EQ(p.y, 0);
  const int x = MapManager::CellCoord(p.x), y = MapManager::CellCoord(p.z);
  EXPECT_TRUE(MapManager::IsTileValid(x, y, false, false));
  // The sum of both offsets is 1, so any of the four direct neighbours is accepted as the landing
  // place.
  EXPECT_EQ(std::abs(x - 10) + std::abs(y - 10), 1);
}

TEST_F(PickupTest, DriftingOffTheGridPutsItAway) {
  // Cells 0 to 2 of the row are blocked, so a coin drifting left finds no free cell before the
  // edge. At 20 units per second, the 3 frames of Run(0.05) move it by about 0.94, leaving it over
  // the obstacles when it is released.
  Obstacles(0, 2, 5);
  Pickup* coin = MakePickup({2, 0, 5});
  GameObject* z = MakeZombie({-6, 0, 5});
  coin->Attract(z, 20.0f);
  Run(0.05);
  coin->StopAttract(z);
  Run(4.0);
  EXPECT_FALSE(coin->gameObject()->activeSelf());
  EXPECT_FALSE(coin->bFindingEmptySpot);
  EXPECT_EQ(coin->Trail->positionCount(), 0);
}

TEST_F(PickupTest, DeactivationEndsTheFlightAndClearsTheTrail) {
  Pickup* coin = MakePickup({10, 0, 10});
  GameObject* z = MakeZombie({20, 0, 10});
  coin->Attract(z, 2.0f);
  Run(1.0);
  ASSERT_GT(coin->Trail->positionCount(), 0);
  coin->gameObject()->SetActive(false);
  EXPECT_EQ(coin->Trail->positionCount(), 0);
  EXPECT_TRUE(coin->IsLying());
  coin->gameObject()->SetActive(true);
  // One report from the creation and one from this second activation.
  EXPECT_EQ(spawned.size(), 2u);
}

}  // namespace
