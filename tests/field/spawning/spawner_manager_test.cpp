/*
 * Runs a SpawnerManager through a small scene built anew for each test: searches for a spawn
 * point, spawns from a pool, and the sequence that places bodies near the player. The fixture
 * registers points and builds pools of switched-off members; a successful spawn switches on an
 * idle member and stands it on the point the search returned. What the manager asks of the player,
 * the humans and the acts goes to test doubles whose functions a test replaces. Pool spawning also
 * hangs on the broadcasts for the player's first move and death, so tests raise these or set
 * bActive themselves.
 */
#include "field/spawning/spawner_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "engine/presentation/camera.h"
#include "engine/services/random.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/util/math_helpers.h"
#include "tests/support/engine_test.h"
#include "tests/support/field_port_doubles.h"

using namespace shamble;
using engine::GameObject;
using engine::Vector3;

namespace {

class SpawnerTest : public engine::test_support::EngineTest {
 protected:
  // As a fixture member it is in place before SetUp runs and outlives TearDown, and a function set
  // in one test is gone in the next.
  test_support::ScopedFieldDoubles fieldDoubles;
  void SetUp() override {
    EngineTest::SetUp();
    // Both random sources get a fixed seed, so a test that draws points at random repeats the same
    // way on every run.
    engine::Random::InitState(5);
    MathHelpers::Seed(5);
    spawner = SpawnerManager::Instance();
    // An orthographic camera looking along +z from the origin: screen x = world x + 512 on a
    // 1024-pixel screen, screen y = world y + 512.
    engine::Screen::SetResolution(1024, 1024);
    auto* camObj = GameObject::Create("Camera");
    camera = camObj->AddComponent<engine::Camera>();
    camera->orthographic = true;
    // Half the view height in world units: 512 up and 512 down over 1024 pixels makes one unit one
    // pixel, which the margin cases count on.
    camera->orthographicSize = 512;
    spawner->MainCam = camera;
    // The two masks differ only in Pickup: a body on Enemy blocks either search, while one on
    // Pickup blocks only searches using the first mask.
    spawner->raycastLayers = engine::LayerMask::GetMask("Pickup", "Enemy");
    spawner->raycastLayersHuman = engine::LayerMask::GetMask("Enemy");
  }
  void TearDown() override { EngineTest::TearDown(); }
  // A point far off screen (x beyond the right margin) unless placed otherwise.
  SpawnPoint* Point(int flags, Vector3 at = {2000, 0, 10}) {
    // At the default place screen x is 2000 + 512 = 2512, well past the right margin's end at
    // 1094, so the view test does not rule the point out.
    auto* g = GameObject::Create("Point");
    g->transform().setPosition(at);
    auto* p = g->AddComponent<SpawnPoint>();
    p->m_Flags = flags;
    spawner->AddSpawnPoint(p);
    return p;
  }
  // Something lying on a point, on the named layer.
  void Occupy(SpawnPoint* p, const char* layer) {
    auto* g = GameObject::Create("Thing");
    g->setLayer(engine::LayerMask::NameToLayer(layer));
    // The sphere spans 0.1 to 0.9 above the point, so it is found by the ray at the point and not
    // by sharing the point's exact position.
    g->transform().setPosition(p->transform().position() + Vector3{0, 0.5f, 0});
    g->AddComponent<engine::SphereCollider>()->radius = 0.4f;
  }
  GameObject* Pool(int members) {
    auto* pool = GameObject::Create("Pool");
    // Members start switched off because an inactive member is what counts as idle; a spawn uses
    // it up by activating it.
    for (int i = 0; i < members; ++i) GameObject::Create("Member", pool)->SetActive(false);
    return pool;
  }
  static int ActiveCount(GameObject* pool) {
    int n = 0;
    for (auto* c : pool->children()) n += c->activeSelf();
    return n;
  }

  SpawnerManager* spawner = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(SpawnerTest, FlagsAndMasksDecideWhichPointServes) {
  SpawnPoint* both = Point(SpawnPoint::Coin | SpawnPoint::Powerup);
  EXPECT_EQ(spawner->GetEmptySpawnPoint(SpawnPoint::Coin, false, false), both);
  EXPECT_EQ(spawner->GetEmptySpawnPoint(SpawnPoint::Powerup, false, false), both);
  EXPECT_EQ(spawner->GetEmptySpawnPoint(SpawnPoint::Human, false, false), nullptr);
  // A human spawn accepting any type takes the coin point, tested with the human mask: a pickup
  // lying there blocks coins but not humans.
  Occupy(both, "Pickup");
  EXPECT_EQ(spawner->GetEmptySpawnPoint(SpawnPoint::Coin, false, false), nullptr);
  EXPECT_EQ(spawner->GetEmptySpawnPoint(SpawnPoint::Human, true, false), both);
  EXPECT_EQ(spawner->GetEmptySpawnPoint(), nullptr) << "the plain search uses the pickup mask";
  EXPECT_EQ(spawner->GetEmptySpawnPoint(SpawnPoint::Coin, false, true), both) << "force skips the ray";
  // The pickup still lies there too, but only this body is on a layer in the human mask, so now
  // even the search accepting any type fails.
  Occupy(both, "Enemy");
  EXPECT_EQ(spawner->GetEmptySpawnPoint(SpawnPoint::Human, true, false), nullptr);
}

TEST_F(SpawnerTest, ViewTestMarginsAreStrict) {
  // In view means strictly between -70 and 1094 across and between -63 and 1025 up; the margins
  // differ on all but the left and right sides. Each bound is tried exactly, which is out, and 0.1
  // inside it, which is in.
  struct Case {
    Vector3 world;
    bool inView;
  } cases[] = {
      {{-582.0f, 0, 10}, false},                             // screen x = -70 exactly
      {{-581.9f, 0, 10}, true},                              // -69.9
      {{582.0f, 0, 10}, false},                              // 1024 + 70
      {{581.9f, 0, 10}, true},   {{0, -575.0f, 10}, false},  // screen y = -63
      {{0, -574.9f, 10}, true},  {{0, 513.0f, 10}, false},   // screen height + 1
      {{0, 512.9f, 10}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(spawner->IsInCameraView(c.world), c.inView) << c.world.x << "," << c.world.y;
  // Points in view are never spawned on.
  Point(SpawnPoint::Coin, {0, 0, 10});
  // Force skips only the ray, not the view test: this point lands at screen (512, 512) and is
  // refused although nothing lies on it.
  EXPECT_EQ(spawner->GetEmptySpawnPoint(SpawnPoint::Coin, false, true), nullptr);
}

TEST_F(SpawnerTest, EmptyListsGiveNoPointAndNoCrash) {
  EXPECT_EQ(spawner->GetEmptySpawnPoint(SpawnPoint::Human, true, false), nullptr);
  EXPECT_EQ(spawner->GetEmptySpawnPoint(), nullptr);
  EXPECT_EQ(spawner->GetRandomSpawnPoint(true), nullptr);
  // With a head the random pick draws from another list, so both branches are tried while their
  // lists are empty.
  fieldDoubles.player.fn.HasPlayerHead = [] { return true; };
  EXPECT_EQ(spawner->GetRandomSpawnPoint(false), nullptr);
  EXPECT_EQ(spawner->GetRandomSpawnPoint(true), nullptr);
  EXPECT_EQ(spawner->GetClosestSpawnPoint({1, 0, 1}), nullptr);
  // Switched on by hand so that the refusal comes from the lack of a point and not from an
  // inactive manager.
  spawner->bActive = true;
  EXPECT_FALSE(spawner->SpawnFromPool(Pool(1), SpawnPoint::Human, false, false));
  spawner->ForceSpawnHumanAtPos(Pool(0), GameObject::Create("Marker"));
  spawner->ForceSpawnHumanAtPos(nullptr, nullptr);
}

TEST_F(SpawnerTest, ClosestPointPrefersTheEarlierOnATie) {
  SpawnPoint* a = Point(SpawnPoint::Human, {10, 0, 10});
  SpawnPoint* b = Point(SpawnPoint::Human, {14, 0, 10});
  Point(SpawnPoint::Human, {30, 0, 10});
  // The tied points are both 2 units from x = 12. Which one is earlier is read from the manager's
  // own list, so the test does not assume where AddSpawnPoint puts a new entry. At x = 13 the
  // distances are 3 and 1, and order no longer matters.
  SpawnPoint* first = nullptr;
  for (auto& p : spawner->spawnPoints)
    if (p.get() == a || p.get() == b) {
      first = p.get();
      break;
    }
  EXPECT_EQ(spawner->GetClosestSpawnPoint({12, 0, 10}), first);
  EXPECT_EQ(spawner->GetClosestSpawnPoint({13, 0, 10}), b);
}

TEST_F(SpawnerTest, RandomPointUsesTheNearPlayerPointsWhileThereIsNoHead) {
  Point(SpawnPoint::Human, {100, 0, 0});
  EXPECT_EQ(spawner->GetRandomSpawnPoint(false), nullptr) << "no near-player spawn yet";
  SpawnPoint* near = Point(SpawnPoint::Human, {1, 0, 0});
  // Registering a point does not make it a near-player point; that list is filled separately, here
  // by hand.
  spawner->initialSpawnPoints = {near};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(spawner->GetRandomSpawnPoint(false), near);
  fieldDoubles.player.fn.HasPlayerHead = [] { return true; };
  std::set<SpawnPoint*> seen;
  // With a head the pick covers all registered points, and 50 draws are ample to see both.
  for (int i = 0; i < 50; ++i) seen.insert(spawner->GetRandomSpawnPoint(false));
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(SpawnerTest, PoolSpawnsStopAtDeathAndResumeWhenThePlayerMovesWhileForcedSpawnsGoOn) {
  int converted = 0;
  fieldDoubles.humans.fn.ConvertToHuman = [&](GameObject*) { ++converted; };
  // Pool members have no collider, so the first body standing on this single point does not block
  // the second spawn there.
  SpawnPoint* p = Point(SpawnPoint::Human);
  GameObject* pool = Pool(3);
  EXPECT_FALSE(spawner->SpawnFromPool(pool, SpawnPoint::Human, false, false))
      << "inactive before the first move";
  GameBroadcasts::onPlayerStartMoving.Invoke();
  ASSERT_TRUE(spawner->SpawnFromPool(pool, SpawnPoint::Human, false, false));
  EXPECT_EQ(pool->GetChild(0)->transform().position(), p->transform().position());
  EXPECT_TRUE(pool->GetChild(0)->activeSelf());
  EXPECT_EQ(converted, 1);
  // The point shares the Human bit with the request, so it still serves, and the second member is
  // used.
  ASSERT_TRUE(spawner->SpawnFromPool(pool, SpawnPoint::Coin | SpawnPoint::Human, false, false));
  EXPECT_EQ(converted, 1) << "only a spawn of exactly Human converts the body";
  GameBroadcasts::onPlayerDeath.Invoke();
  EXPECT_FALSE(spawner->SpawnFromPool(pool, SpawnPoint::Human, false, false));
  auto* marker = GameObject::Create("Marker");
  marker->transform().setPosition({3, 0, 4});
  // A forced spawn ignores both the inactive state and the points: it takes the last idle member
  // to the marker.
  spawner->ForceSpawnHumanAtPos(pool, marker);
  EXPECT_EQ(ActiveCount(pool), 3);
  EXPECT_EQ(pool->GetChild(2)->transform().position(), (Vector3{3, 0, 4}));
  EXPECT_FALSE(spawner->SpawnFromPool(pool, SpawnPoint::Human, false, false)) << "no idle member";
  GameBroadcasts::onPlayerStartMoving.Invoke();
  EXPECT_TRUE(spawner->bActive);
}

TEST_F(SpawnerTest, NearPlayerSpawnUsesTheHumanPointsAmongTheFifteenNearestOnePerFrame) {
  // 20 points in a row at x = 0..19; odd ones take humans. The player stands at x = 0.
  for (int i = 0; i < 20; ++i)
    Point(i % 2 ? SpawnPoint::Human : SpawnPoint::Coin, {static_cast<float>(i), 0, 0});
  std::vector<GameObject*> pools = {Pool(1), Pool(1), Pool(0), Pool(1), Pool(1)};
  std::vector<engine::Ref<GameObject>> refs(pools.begin(), pools.end());
  auto* owner = GameObject::Create("Owner")->AddComponent<engine::Component>();
  // The sequence runs up to its first wait inside this call, so the point list and the first body
  // can be checked before any frame passes.
  owner->StartSequence(spawner->SpawnNearPlayer({0, 0, 0}, refs, SpawnPoint::Human));
  // Of the 15 nearest (x 0..14), the human points are x = 1, 3, ..., 13: seven.
  ASSERT_EQ(spawner->initialSpawnPoints.size(), 7u);
  for (auto& p : spawner->initialSpawnPoints) {
    EXPECT_LT(p->transform().position().x, 15.0f);
    EXPECT_TRUE(p->Accepts(SpawnPoint::Human));
  }
  EXPECT_EQ(ActiveCount(pools[0]), 1) << "the first at once";
  EXPECT_EQ(ActiveCount(pools[1]), 0);
  engine::Engine::RunFrames(1);
  EXPECT_EQ(ActiveCount(pools[1]), 1);
  // One pool is handled per frame: pool 0 at the start, pool 1 after one frame, and pools 2, 3 and
  // 4 in these three.
  engine::Engine::RunFrames(3);
  for (GameObject* pool : pools) EXPECT_EQ(ActiveCount(pool), pool->childCount());
  // The empty pool used up the third point: the fourth pool stands on the fourth.
  EXPECT_EQ(pools[3]->GetChild(0)->transform().position(),
            spawner->initialSpawnPoints[3]->transform().position());
  std::set<float> xs;
  for (GameObject* pool : pools)
    if (pool->childCount()) xs.insert(pool->GetChild(0)->transform().position().x);
  // A set drops equal values, so four entries mean the four bodies stand on four different points.
  EXPECT_EQ(xs.size(), 4u);
}

TEST_F(SpawnerTest, ClearEmptiesTheListAfterClearingHumans) {
  int cleared = 0;
  fieldDoubles.acts.fn.ClearHumans = [&] { ++cleared; };
  Point(SpawnPoint::Human);
  SpawnPoint* p = Point(SpawnPoint::Coin);
  // Removal takes out just this point, leaving one entry for Clear to empty.
  spawner->RemoveSpawnPoint(p);
  EXPECT_EQ(spawner->spawnPoints.size(), 1u);
  spawner->Clear();
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(spawner->spawnPoints.empty());
}

}  // namespace
