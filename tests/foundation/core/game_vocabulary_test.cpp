// The game's names as the engine knows them once the game has registered them at start-up.
#include "foundation/core/game_vocabulary.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/tags.h"
#include "engine/physics/physics.h"

namespace shamble {
namespace {

// The slots are the ones the authored records and the collision matrix were made with.
TEST(GameVocabulary, TheGamesLayersAndTagsAreDefinedBesideTheBuiltInOnes) {
  struct Layer {
    int index;
    const char* name;
  } layers[] = {{0, "Default"},      {2, "Ignore Raycast"},  {5, "UI"},        {8, "Floor"},
                {9, "Player"},       {10, "PlayerFollower"}, {11, "AIZombie"}, {12, "Enemy"},
                {13, "DeathZone"},   {14, "ZombieUI"},       {15, "Pickup"},   {16, "BombExplosion"},
                {17, "ZombieBullet"}};
  for (const Layer& l : layers) EXPECT_EQ(engine::LayerMask::NameToLayer(l.name), l.index) << l.name;
  for (const char* tag : {"Untagged", "MainCamera", "UICanvas", "Human", "Zombie", "DeathZone", "Limbo",
                          "Pickup", "Bullet", "BulletLimbo", "SandCastle", "BombExplosion", "Wall", "Floor"})
    EXPECT_TRUE(engine::Tags::IsDefined(tag)) << tag;
}

TEST(GameVocabulary, ZombieBulletsMeetEveryLayerEvenAfterAResetAndRegisteringAgainChangesNothing) {
  engine::LogCapture log;
  const std::size_t tags = engine::Tags::All().size();
  RegisterGameVocabulary();
  EXPECT_EQ(engine::Tags::All().size(), tags);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  engine::Engine::Reset();
  // The zombies' own line is spared by the zombie's contact, not by the collision matrix.
  const int bullet = engine::LayerMask::NameToLayer("ZombieBullet");
  for (const char* other :
       {"Player", "PlayerFollower", "AIZombie", "Enemy", "DeathZone", "Floor", "ZombieBullet"})
    EXPECT_FALSE(engine::Physics::GetIgnoreLayerCollision(bullet, engine::LayerMask::NameToLayer(other)))
        << other;
}

}  // namespace
}  // namespace shamble
