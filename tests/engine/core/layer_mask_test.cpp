/*
 * Checks the two name tables of the engine, layers and tags: looking names up, defining new ones,
 * and using them in masks and on objects. Both tables outlive Engine::Reset, so a name defined by
 * one test is still there for later tests in the same process. For that reason the tests use names
 * of their own and compare sizes before and after instead of expecting fixed totals.
 */
#include "engine/core/layer_mask.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/tags.h"

using namespace engine;

namespace {

// Names such as "Floor" are not among the built-in layers, so they must have been defined before
// this test runs.
TEST(LayerMaskTest, NamesMapToDistinctLayersAndBack) {
  const char* names[] = {"Default",  "Ignore Raycast", "UI",        "Floor",    "Player", "PlayerFollower",
                         "AIZombie", "Enemy",          "DeathZone", "ZombieUI", "Pickup", "BombExplosion"};
  std::set<int> seen;
  for (const char* n : names) {
    int layer = LayerMask::NameToLayer(n);
    ASSERT_GE(layer, 0) << n;
    ASSERT_LT(layer, 32) << n;
    // insert reports false for a number already in the set, so two names sharing a layer fail
    // here.
    EXPECT_TRUE(seen.insert(layer).second) << n;
    EXPECT_EQ(LayerMask::LayerToName(layer), n);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("player"), -1);  // names are exact
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST(LayerMaskTest, TheEngineKeepsOnlyTheBuiltInLayersBelowTheGamesSlots) {
  // An empty string marks a slot without a name. It is still not free for a game: the next test
  // sees slot 3 refused.
  const char* builtIn[LayerMask::kFirstGameLayer] = {
      "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};
  for (int i = 0; i < LayerMask::kFirstGameLayer; ++i) EXPECT_EQ(LayerMask::LayerToName(i), builtIn[i]) << i;
}

// The naming rules; slots from 20 up are free in this program.
TEST(LayerMaskTest, AGameNamesOnlyFreeSlotsOfItsOwnWithNewNames) {
  LogCapture capture;
  ASSERT_TRUE(LayerMask::Define(20, "TestLayerA"));
  EXPECT_EQ(LayerMask::NameToLayer("TestLayerA"), 20);
  EXPECT_TRUE(LayerMask::Define(20, "TestLayerA")) << "naming a slot again with its own name";
  // Neither the first naming nor the repeated one may log an error.
  EXPECT_EQ(capture.Count(LogLevel::Error), 0);
  struct Case {
    int layer;
    const char* name;
    // A part of the expected error text, which ties each refusal to its own rule and not just to a
    // false result.
    const char* why;
  } refused[] = {
      {3, "TestLayerB", "layers 8 to 31"},
      {5, "TestLayerB", "layers 8 to 31"},
      {32, "TestLayerB", "layers 8 to 31"},
      {-1, "TestLayerB", "layers 8 to 31"},
      {21, "", "needs a name"},
      {20, "TestLayerB", "already \"TestLayerA\""},
      {21, "TestLayerA", "layer 20 has that name"},
      {21, "UI", "layer 5 has that name"},
  };
  for (const Case& c : refused) {
    // A fresh capture for each case, so a message from an earlier case cannot satisfy the check.
    LogCapture log;
    EXPECT_FALSE(LayerMask::Define(c.layer, c.name)) << c.layer << " " << c.name;
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.why)) << c.layer << " " << c.name;
  }
  // Refused calls leave no trace: the new name is unknown, slot 21 is still unnamed and slot 5
  // keeps its name.
  EXPECT_EQ(LayerMask::NameToLayer("TestLayerB"), -1);
  EXPECT_EQ(LayerMask::LayerToName(21), "");
  EXPECT_EQ(LayerMask::LayerToName(5), "UI");
  // A reset of the engine keeps the names.
  Engine::Reset();
  EXPECT_EQ(LayerMask::NameToLayer("TestLayerA"), 20);
}

TEST(LayerMaskTest, GetMaskSetsOneBitPerKnownName) {
  int player = LayerMask::NameToLayer("Player"), follower = LayerMask::NameToLayer("PlayerFollower");
  EXPECT_EQ(LayerMask::GetMask("Player", "PlayerFollower"), (1 << player) | (1 << follower));
  // Bits are combined with OR, so a repeated name changes nothing. Adding them would turn layer 5
  // twice, 32 + 32, into 64, the bit of layer 6.
  EXPECT_EQ(LayerMask::GetMask({"Player", "Player"}), 1 << player);
  LogCapture capture;
  // An unknown name adds no bit and logs a warning; the known names still count.
  EXPECT_EQ(LayerMask::GetMask("Player", "NoSuchLayer"), 1 << player);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "NoSuchLayer"));
}

TEST(TagsTest, BuiltInTagsComeFirstAndAGamesTagsFollowOnceEach) {
  const char* builtIn[] = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
                           "MainCamera", "Player",  "GameController"};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Tags::IndexOf(builtIn[i]), i) << builtIn[i];
  // Holds only while nothing in this process has defined the tag, since tags are never dropped by
  // a reset.
  EXPECT_FALSE(Tags::IsDefined("TestTag"));
  const std::size_t before = Tags::All().size();
  EXPECT_TRUE(Tags::Define("TestTag"));
  EXPECT_TRUE(Tags::Define("TestTag"));
  EXPECT_TRUE(Tags::Define("Untagged"));
  // Three successful calls add one entry: defining a known tag again, built-in or not, succeeds
  // without a duplicate.
  ASSERT_EQ(Tags::All().size(), before + 1);
  EXPECT_EQ(Tags::All().back(), "TestTag");
  LogCapture capture;
  EXPECT_FALSE(Tags::Define(""));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "empty"));
  EXPECT_EQ(Tags::All().size(), before + 1);
  Engine::Reset();
  EXPECT_TRUE(Tags::IsDefined("TestTag")) << "a reset of the engine keeps the tags";
}

TEST(TagsTest, OnlyDefinedTagsAreAssigned) {
  Engine::Reset();
  // Defined here so that the test does not depend on another one having done it.
  Tags::Define("Zombie");
  for (const char* t : {"Untagged", "MainCamera", "UICanvas", "Zombie"}) EXPECT_TRUE(Tags::IsDefined(t)) << t;
  EXPECT_EQ(Tags::IndexOf("Untagged"), 0);
  EXPECT_EQ(Tags::IndexOf("Nope"), -1);

  auto* g = GameObject::Create("g");
  EXPECT_TRUE(Tags::Assign(*g, "Zombie"));
  EXPECT_TRUE(g->CompareTag("Zombie"));
  LogCapture capture;
  EXPECT_FALSE(Tags::Assign(*g, "Zombies"));
  // A refused assignment leaves the object with the tag it had.
  EXPECT_TRUE(g->CompareTag("Zombie"));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Tag: Zombies is not defined."));
  Engine::Reset();
}

}  // namespace
