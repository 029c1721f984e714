#include "engine/core/layer_mask.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/tags.h"

using namespace engine;

namespace {

TEST(LayerMaskTest, NamesMapToDistinctLayersAndBack) {
  const char* names[] = {"Default",  "Ignore Raycast", "UI",        "Floor",    "Player", "PlayerFollower",
                         "AIZombie", "Enemy",          "DeathZone", "ZombieUI", "Pickup", "BombExplosion"};
  std::set<int> seen;
  for (const char* n : names) {
    int layer = LayerMask::NameToLayer(n);
    ASSERT_GE(layer, 0) << n;
    ASSERT_LT(layer, 32) << n;
    EXPECT_TRUE(seen.insert(layer).second) << n;
    EXPECT_EQ(LayerMask::LayerToName(layer), n);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("player"), -1);  // names are exact
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST(LayerMaskTest, GetMaskSetsOneBitPerKnownName) {
  int player = LayerMask::NameToLayer("Player"), follower = LayerMask::NameToLayer("PlayerFollower");
  EXPECT_EQ(LayerMask::GetMask("Player", "PlayerFollower"), (1 << player) | (1 << follower));
  EXPECT_EQ(LayerMask::GetMask({"Player", "Player"}), 1 << player);
  LogCapture capture;
  EXPECT_EQ(LayerMask::GetMask("Player", "NoSuchLayer"), 1 << player);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "NoSuchLayer"));
}

TEST(TagsTest, OnlyDefinedTagsAreAssigned) {
  Engine::Reset();
  for (const char* t : {"Human", "Zombie", "DeathZone", "Limbo", "Pickup", "Bullet", "BulletLimbo",
                        "SandCastle", "BombExplosion", "Wall", "Untagged", "Floor", "MainCamera", "UICanvas"})
    EXPECT_TRUE(Tags::IsDefined(t)) << t;
  EXPECT_EQ(Tags::IndexOf("Untagged"), 0);
  EXPECT_EQ(Tags::IndexOf("Nope"), -1);

  auto* g = GameObject::Create("g");
  EXPECT_TRUE(Tags::Assign(*g, "Zombie"));
  EXPECT_TRUE(g->CompareTag("Zombie"));
  LogCapture capture;
  EXPECT_FALSE(Tags::Assign(*g, "Zombies"));
  EXPECT_TRUE(g->CompareTag("Zombie"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Tag: Zombies is not defined."));
  Engine::Reset();
}

}  // namespace
