// A bullet's flight: straight along its forward at its speed, ending by lifetime, at an obstacle, or
// when its victim switches it off; and whose bullets may touch zombies at all.
#include "field/weapons/bullet.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "field/weapons/bullets_manager.h"
#include "field/weapons/bullets_manager_template.h"
#include "field/weapons/weapons_data_object.h"
#include "foundation/core/game_broadcasts.h"
#include "tests/field/support/fake_effect_pools.h"
#include "tests/support/engine_test.h"

using namespace shamble;
using engine::GameObject;
using engine::Vector3;
using shamble::test_support::ShownIn;

namespace {

constexpr double kFrame = 1.0 / 16.0;

// Counts the bullets that touch its object, and switches them off the way a victim does.
class BulletVictim : public engine::Component {
 public:
  int touched = 0;
  void OnTriggerEnter(engine::Collider& other) override {
    if (!other.gameObject()->CompareTag("Bullet")) return;
    ++touched;
    other.gameObject()->SetActive(false);
  }
};

class BulletTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Bullet::logOutcomes = false;
    test_support::MakeEffectPools({"MuzzleFlash", "BulletHitWall"});
    WeaponsDataObject info;
    info.humanNormalBullets = 4;
    info.zombieNormalBullets = 4;
    auto* root = GameObject::Create("Bullets");
    BuildBulletsManager(*root, info);
    bullets = root->GetComponent<BulletsManager>();
    engine::Engine::Frame(kFrame);  // the manager starts
  }
  Bullet* Fire(bool human, Vector3 from, Vector3 fwd, float speed, float life) {
    return bullets->ShootBullet(nullptr, from, from, fwd, speed, life, human, Bullet::BulletType::Normal);
  }
  GameObject* Body(const char* layer, const char* tag, Vector3 at, float radius = 0.5f) {
    auto* g = GameObject::Create(tag);
    g->setLayer(engine::LayerMask::NameToLayer(layer));
    g->setTag(tag);
    g->transform().setPosition(at);
    g->AddComponent<engine::SphereCollider>()->radius = radius;
    g->AddComponent<BulletVictim>();
    return g;
  }
  BulletsManager* bullets = nullptr;
};

TEST_F(BulletTest, FliesAlongItsForwardAtItsSpeedAndExpiresByLifetime) {
  Bullet* b = Fire(true, {0, 0.5f, 0}, {0, 0, 1}, 8, 0.5f);
  ASSERT_NE(b, nullptr);
  // The first step ran at once: one frame's worth of flight already.
  EXPECT_NEAR(b->transform().position().z, 0.5f, 1e-4);
  engine::Engine::Frame(kFrame);
  EXPECT_NEAR(b->transform().position().z, 1.0f, 1e-4);
  EXPECT_NEAR(b->transform().position().y, 0.5f, 1e-4);
  // 0.5 s of life = 8 frames of 1/16 s, counting the launch frame.
  engine::Engine::RunFrames(5, kFrame);
  EXPECT_TRUE(b->gameObject()->activeSelf());
  engine::Engine::Frame(kFrame);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(b->lastOutcome(), Bullet::Outcome::Lifetime);
  EXPECT_NEAR(b->transform().position().z, 3.5f, 1e-4);
}

TEST_F(BulletTest, ALifetimeShorterThanTheFirstFrameEndsAtOnceWithoutMoving) {
  engine::Engine::Frame(kFrame);  // the launch frame's time is 1/16 s
  Bullet* b = Fire(true, {2, 0.5f, 2}, {1, 0, 0}, 8, 0.01f);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(b->lastOutcome(), Bullet::Outcome::Lifetime);
  EXPECT_NEAR(b->transform().position().x, 2, 1e-5);
}

TEST_F(BulletTest, AnObstacleStopsItWithAHitEffectButAWallDoesNot) {
  auto* wall = GameObject::Create("Wall");
  wall->setTag("Wall");
  wall->transform().setPosition({0, 0.5f, 2});
  wall->AddComponent<engine::BoxCollider>()->size = {4, 2, 0.5f};
  auto* rock = GameObject::Create("Rock");
  rock->setTag("DeathZone");
  rock->setLayer(engine::LayerMask::NameToLayer("DeathZone"));
  rock->transform().setPosition({0, 0.5f, 5});
  rock->AddComponent<engine::BoxCollider>()->size = {4, 2, 1};
  Bullet* b = Fire(true, {0, 0.5f, 0}, {0, 0, 1}, 8, 5);
  for (int i = 0; i < 20 && b->gameObject()->activeSelf(); ++i) engine::Engine::Frame(kFrame);
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_EQ(b->lastOutcome(), Bullet::Outcome::Wall);
  auto hits = ShownIn("BulletHitWall");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_GT(hits[0].position.z, 4.0f);  // it passed the wall and stopped at the rock
  EXPECT_LT(hits[0].position.z, 5.0f);
}

TEST_F(BulletTest, AVictimSwitchingItOffEndsTheFlightAsAHit) {
  auto* human = Body("Enemy", "Human", {3, 0.5f, 0});
  Bullet* b = Fire(false, {0, 0.5f, 0}, {1, 0, 0}, 8, 5);
  for (int i = 0; i < 20 && b->gameObject()->activeSelf(); ++i) engine::Engine::Frame(kFrame);
  EXPECT_EQ(human->GetComponent<BulletVictim>()->touched, 1);
  EXPECT_EQ(b->lastOutcome(), Bullet::Outcome::Hit);
}

TEST_F(BulletTest, BulletsOfEitherSideTouchZombiesOfEveryLineAndHumans) {
  // Which zombie a bullet spares (the line that fired it) is the zombie's contact's business: every
  // bullet reaches every body it flies through.
  struct Case {
    const char* layer;
    bool humanBullet;
  } cases[] = {
      {"Player", false}, {"PlayerFollower", false}, {"AIZombie", false}, {"Enemy", false},
      {"Player", true},  {"AIZombie", true},        {"Enemy", true},
  };
  for (const Case& c : cases) {
    auto* body = Body(c.layer, std::string(c.layer) == "Enemy" ? "Human" : "Zombie", {0, 0.5f, 0});
    Bullet* b = Fire(c.humanBullet, {0, 0.5f, 0}, {1, 0, 0}, 1, 5);
    engine::Engine::RunFrames(3, kFrame);
    EXPECT_EQ(body->GetComponent<BulletVictim>()->touched, 1) << c.layer << " human=" << c.humanBullet;
    EXPECT_EQ(LineBullet::Of(*b->gameObject()->FindChild("BulletLimbo")), b);
    EXPECT_EQ(b->HumanBullet(), c.humanBullet);
    bullets->DisableAllBullets();
    GameObject::DestroyImmediate(body);
  }
}

TEST_F(BulletTest, AShotAlongANonNumberIsDroppedBeforeItReachesARotation) {
  engine::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Fire(true, {0, 0.5f, 0}, {nan, 0, nan}, 8, 1), nullptr);
  EXPECT_EQ(Fire(true, {nan, 0.5f, 0}, {0, 0, 1}, 8, 1), nullptr);
  EXPECT_EQ(BulletsManager::ActiveCount(bullets->humanBullets), 0);
  EXPECT_TRUE(test_support::ShownIn("MuzzleFlash").empty());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not a number"));
}

TEST_F(BulletTest, RestartSwitchesEveryBulletOff) {
  for (int i = 0; i < 3; ++i) Fire(true, {0, 0.5f, 0}, {0, 0, 1}, 1, 10);
  for (int i = 0; i < 2; ++i) Fire(false, {0, 0.5f, 0}, {0, 0, 1}, 1, 10);
  GameBroadcasts::onRestartGame();
  EXPECT_EQ(BulletsManager::ActiveCount(bullets->humanBullets), 0);
  EXPECT_EQ(BulletsManager::ActiveCount(bullets->zombieBullets), 0);
  EXPECT_EQ(bullets->humanBullets[0]->lastOutcome(), Bullet::Outcome::Cleared);
}

TEST_F(BulletTest, TryBounceTurnsBackOnlyTheOtherSidesBulletsComingAcross) {
  // A zombie at the origin facing +z deflects with its right (+x) axis; bullets within 2 units.
  Bullet* incoming = Fire(true, {1, 0.5f, 0}, {-1, 0, 0}, 0.001f, 10);  // right side, flying at it
  Bullet* leaving = Fire(true, {-1, 0.5f, 0}, {-1, 0, 0}, 0.001f, 10);  // left side, flying away
  Bullet* far = Fire(true, {5, 0.5f, 0}, {-1, 0, 0}, 0.001f, 10);
  Bullet* along = Fire(true, {0, 0.5f, 1}, {0, 0, -1}, 0.001f, 10);  // on the plane, along it
  Bullet* own = Fire(false, {1, 0.5f, 0}, {-1, 0, 0}, 0.001f, 10);
  EXPECT_TRUE(bullets->TryBounceBullet({0, 0.5f, 0}, {1, 0, 0}, 4, false));
  EXPECT_NEAR(incoming->transform().forward().x, 1, 1e-4);
  EXPECT_NEAR(leaving->transform().forward().x, -1, 1e-4);
  EXPECT_NEAR(far->transform().forward().x, -1, 1e-4);
  EXPECT_NEAR(along->transform().forward().z, 1, 1e-4);  // fallback axis +z: d = -1, turned back
  EXPECT_NEAR(own->transform().forward().x, -1, 1e-4);
  EXPECT_FALSE(bullets->TryBounceBullet({20, 0.5f, 20}, {1, 0, 0}, 4, false));
}

TEST_F(BulletTest, FlightEndsAreLoggedWhenAskedFor) {
  Bullet::logOutcomes = true;
  engine::LogCapture log;
  Fire(false, {0, 0.5f, 0}, {0, 0, 1}, 8, 0.1f);
  engine::Engine::RunFrames(3, kFrame);
  EXPECT_TRUE(log.Contains("Bullet: zombie bullet ended (lifetime)"));
  Bullet::logOutcomes = false;
}

}  // namespace
