// The bullet pools as the game scene builds them from the shipped record.
#include "field/weapons/bullets_manager_template.h"

#include <gtest/gtest.h>

#include "engine/core/layer_mask.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "field/weapons/bullets_manager.h"
#include "field/weapons/weapons_data_object.h"
#include "tests/support/engine_test.h"

using namespace shamble;

namespace {

using BulletsManagerTemplateTest = engine::test_support::EngineTest;

// Builds the manager through its registered template and holds the result against the loaded
// record, so the expected pool sizes follow the record when its numbers are tuned.
TEST_F(BulletsManagerTemplateTest, PoolsHoldInactiveTaggedBulletsOfEachTypeAndSide) {
  // Registration comes first because Instantiate finds the template by its name.
  RegisterBulletsManagerTemplate();
  engine::GameObject* root = engine::Templates::Instantiate(kBulletsManagerTemplate);
  ASSERT_NE(root, nullptr);
  auto* manager = root->GetComponent<BulletsManager>();
  ASSERT_NE(manager, nullptr);
  const WeaponsDataObject& info = *WeaponsDataObject::Load();
  ASSERT_EQ(static_cast<int>(manager->humanBullets.size()), info.humanNormalBullets + info.humanLaserBullets);
  ASSERT_EQ(static_cast<int>(manager->zombieBullets.size()),
            info.zombieNormalBullets + info.zombieLaserBullets);
  const int zombieLayer = engine::LayerMask::NameToLayer(BulletsManager::kZombieBulletLayer);
  // A negative index would mean the layer has no such name; the test stops here because the checks
  // below compare with it and hand it to the physics matrix.
  ASSERT_GE(zombieLayer, 0);
  for (bool human : {true, false}) {
    int lasers = 0;
    for (auto& b : human ? manager->humanBullets : manager->zombieBullets) {
      engine::GameObject* obj = b->gameObject();
      EXPECT_FALSE(obj->activeSelf());
      EXPECT_EQ(obj->tag(), "Bullet");
      EXPECT_TRUE(obj->GetComponent<engine::SphereCollider>()->isTrigger);
      engine::GameObject* limbo = obj->FindChild("BulletLimbo");
      ASSERT_NE(limbo, nullptr);
      EXPECT_EQ(limbo->tag(), "BulletLimbo");
      // Comparing two truth values checks both directions: zombie bullets must be on this layer
      // and human bullets must not. The limbo child has a layer of its own, so it is checked as
      // well.
      EXPECT_EQ(obj->layer() == zombieLayer, !human);
      EXPECT_EQ(limbo->layer() == zombieLayer, !human);
      lasers += b->type == Bullet::BulletType::Laser;
    }
    // With the total already matched, the right number of lasers also fixes how many bullets are
    // not lasers.
    EXPECT_EQ(lasers, human ? info.humanLaserBullets : info.zombieLaserBullets);
  }
  // Zombies' bullets meet every body: the zombie's contact spares only the line that fired them.
  for (const char* body : {"Player", "PlayerFollower", "AIZombie", "Enemy"})
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(zombieLayer, engine::LayerMask::NameToLayer(body)))
        << body;
}

}  // namespace
