// The bomb pool as the game scene builds it from the shipped record.
#include "field/airstrike/air_strike_manager_template.h"

#include <gtest/gtest.h>

#include "engine/core/layer_mask.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/airstrike/air_strike_manager.h"
#include "tests/support/engine_test.h"

using namespace shamble;

namespace {

using AirStrikeManagerTemplateTest = engine::test_support::EngineTest;

TEST_F(AirStrikeManagerTemplateTest, EveryBombComesWithItsPartsAndKnowsItsManager) {
  RegisterAirStrikeManagerTemplate();
  engine::GameObject* root = engine::Templates::Instantiate(kAirStrikeManagerTemplate);
  ASSERT_NE(root, nullptr);
  auto* manager = root->GetComponent<AirStrikeManager>();
  ASSERT_NE(manager, nullptr);
  // This compares addresses: the manager must point at the very record Load hands out, not at a
  // copy.
  EXPECT_EQ(manager->airStrikeInfo, AirStrikeDataObject::Load());
  ASSERT_EQ(static_cast<int>(manager->Bombs.size()), AirStrikeDataObject::Load()->bombPoolSize);
  for (auto& bomb : manager->Bombs) {
    // An inactive object marks a bomb as free, so the whole pool has to start switched off.
    EXPECT_FALSE(bomb->gameObject()->activeSelf());
    EXPECT_EQ(bomb->myMngr.get(), manager);
    // This has to be an ASSERT, because the checks below dereference the collider object and a
    // missing part would crash the run.
    ASSERT_TRUE(bomb->myBomb && bomb->myShadow && bomb->explosionCollider && bomb->myTrail &&
                bomb->myExplosionLoop);
    EXPECT_EQ(bomb->explosionCollider->tag(), "BombExplosion");
    EXPECT_EQ(bomb->explosionCollider->layer(), engine::LayerMask::NameToLayer("BombExplosion"));
    // As a trigger, the blast reports overlaps through OnTriggerEnter without pushing bodies
    // around. It starts switched off, so a bomb that is still falling hits nobody.
    EXPECT_TRUE(bomb->explosionCollider->GetComponent<engine::SphereCollider>()->isTrigger);
    EXPECT_FALSE(bomb->explosionCollider->activeSelf());
  }
}

}  // namespace
