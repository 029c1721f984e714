// A bomb's fall, shadow, blast and near miss.
#include "field/airstrike/bomb.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/airstrike/air_strike_manager_template.h"
#include "tests/field/support/fake_effect_pools.h"
#include "tests/support/engine_test.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/line_port_doubles.h"

using namespace shamble;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 16.0;

// Counts how often a blast begins to touch this object. CompareTag adds 1 or 0, so contacts with
// other colliders are ignored.
class BlastVictim : public engine::Component {
 public:
  int blasts = 0;
  void OnTriggerEnter(engine::Collider& other) override {
    blasts += other.gameObject()->CompareTag("BombExplosion");
  }
};

class BombTest : public engine::test_support::EngineTest {
 protected:
  test_support::ScopedFieldDoubles fieldDoubles;
  test_support::ScopedLineDoubles lineDoubles;
  void SetUp() override {
    EngineTest::SetUp();
    test_support::MakeEffectPools({"BombExplosion"});
    info.explosionLifetime = 0.5f;  // 8 frames
    info.bombFallingSpeed = 10;
    info.bombStartingHeight = 5;  // lands after 8 frames
    info.bombPoolSize = 2;
    info.bombFallingSFX = {engine::AudioClip::Create("fall", 3)};
    info.bombExplodingSFX = {engine::AudioClip::Create("boom", 3)};
    auto* root = GameObject::Create("AirStrikes");
    BuildAirStrikeManager(*root, info);
    m = root->GetComponent<AirStrikeManager>();
    head = GameObject::Create("Head");
    fieldDoubles.player.fn.headZombie = [this] { return head; };
    lineDoubles.stats.fn.IncrementIntStat = [this](const char* stat, int n) {
      if (std::string_view(stat) == "STAT_NEAR_MISSES_AIRSTRIKE") nearMisses += n;
    };
    // These tests launch bombs directly, without DropAirStrike, so the active flag is set by hand.
    m->bActive = true;
    // The same pooled bomb serves each drop in a test, so leftovers from an earlier fall would
    // show up in the next one.
    bomb = m->Bombs[0].get();
  }
  // Only x and z of the cell are used; the start height comes from info.
  void Drop(Vector3 cell) {
    bomb->InitBomb({cell.x, info.bombStartingHeight, cell.z}, info.bombFallingSpeed, true);
  }

  AirStrikeDataObject info;
  AirStrikeManager* m = nullptr;
  GameObject* head = nullptr;
  Bomb* bomb = nullptr;
  int nearMisses = 0;
};

TEST_F(BombTest, FallsThenBlastsForItsLifetimeAndReturnsToThePool) {
  // Far from the impact, so that the near-miss count at the end must stay 0.
  head->transform().setPosition({30, 0, 30});
  auto* victim = GameObject::Create("Zombie");
  victim->transform().setPosition({8, 0.5f, 9});
  victim->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  victim->AddComponent<BlastVictim>();
  Drop({8, 0, 9});
  EXPECT_FALSE(bomb->explosionCollider->activeSelf());
  EXPECT_TRUE(bomb->myShadow->activeSelf());
  int landedAt = -1, freeAt = -1;
  // The limit of 24 frames lies well past the expected 16. A bomb that never returns leaves freeAt
  // at -1 and fails the check instead of looping forever.
  for (int f = 1; f <= 24 && freeAt < 0; ++f) {
    engine::Engine::Frame(kFrame);
    if (landedAt < 0 && bomb->bExploded) landedAt = f;
    if (!bomb->gameObject()->activeSelf()) freeAt = f;
  }
  EXPECT_EQ(landedAt, 8);
  // The blast's first step runs at impact; 8 steps of 1/16 s use up 0.5 s, the next frame ends it.
  EXPECT_EQ(freeAt, 16);
  // The blast overlaps the victim for several steps but must hit it once, on entry.
  EXPECT_EQ(victim->GetComponent<BlastVictim>()->blasts, 1);
  EXPECT_FALSE(bomb->explosionCollider->activeSelf());
  EXPECT_FALSE(bomb->myExplosionLoop->activeSelf());
  auto shown = test_support::ShownIn("BombExplosion");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].position, (Vector3{8, 0, 9}));
  EXPECT_EQ(nearMisses, 0);
}

TEST_F(BombTest, TheShadowSitsJustAboveTheFloorOrAtPointTwoWithoutOne) {
  Drop({3, 0, 3});
  EXPECT_NEAR(bomb->myShadow->transform().position().y, 0.2f, 1e-5);
  // Switches the bomb off in mid-air so the second drop starts from a free bomb.
  bomb->gameObject()->SetActive(false);
  auto* floor = GameObject::Create("Floor");
  floor->setLayer(engine::LayerMask::NameToLayer("Floor"));
  // The box is 1 high and centred at -0.2, so its top is at -0.2 + 0.5 = 0.3. The shadow adds 0.2
  // and sits at 0.5. In x and z it spans 0 to 50 and 0 to 36, which includes cell (3, 3).
  floor->transform().setPosition({25, -0.2f, 18});
  floor->AddComponent<engine::BoxCollider>()->size = {50, 1, 36};  // top at y 0.3
  auto* roof = GameObject::Create("Roof");                         // not on "Floor": the ray passes it
  roof->transform().setPosition({3, 2, 3});
  roof->AddComponent<engine::BoxCollider>();
  Drop({3, 0, 3});
  EXPECT_NEAR(bomb->myShadow->transform().position().y, 0.5f, 1e-4);
}

TEST_F(BombTest, ANearMissCountsOnceWhenTheBlastEndsWithTheHeadStillThere) {
  // The limit is a distance of 2 from the impact at (6, 6): 7.9 is 1.9 away and counts, 8.1 is 2.1
  // away and doesn't. The last row is only 1 away, so nothing but the inactive head can rule it
  // out.
  struct Case {
    Vector3 head;
    bool headActiveAtEnd;
    int counted;
  } cases[] = {
      {{6, 0, 6}, true, 1},     // standing in the blast (a shielded head survives it)
      {{7.9f, 0, 6}, true, 1},  // within 2 units
      {{8.1f, 0, 6}, true, 0},  // just outside
      {{6, 0, 7}, false, 0},    // near, but the head is gone when the blast ends
  };
  for (const Case& c : cases) {
    nearMisses = 0;
    head->SetActive(true);
    head->transform().setPosition(c.head);
    Drop({6, 0, 6});
    // Ten frames stop inside the blast, which runs from frame 8 to 16. The head can then vanish
    // after the impact but before the check at the end, which the next ten frames reach.
    engine::Engine::RunFrames(10, kFrame);
    if (!c.headActiveAtEnd) head->SetActive(false);
    engine::Engine::RunFrames(10, kFrame);
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    EXPECT_EQ(nearMisses, c.counted) << c.head.x << "," << c.head.z;
  }
}

// The near miss is settled when the bomb is taken away in mid-blast too, not only when the blast's
// time runs out.
TEST_F(BombTest, RestartDuringTheBlastStillCountsTheNearMiss) {
  head->transform().setPosition({6, 0, 6});
  Drop({6, 0, 6});
  engine::Engine::RunFrames(10, kFrame);
  ASSERT_TRUE(bomb->bExploded);
  // Capturing starts just before Restart, so the message found below can only come from that call.
  engine::LogCapture log;
  m->Restart();
  EXPECT_EQ(nearMisses, 1);
  EXPECT_TRUE(log.Contains("AirStrike: near miss at (6, 6)"));
  EXPECT_FALSE(bomb->explosionCollider->activeSelf());
  // The bomb goes back to the pool with its state cleared; a stale flag would make the next fall
  // look as if it had already landed.
  EXPECT_FALSE(bomb->bExploded);
}

}  // namespace
