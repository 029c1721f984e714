// The layers and tags the engine's tests put their objects on, named before the first test as a game
// names its own at start-up. Slots from 20 up stay free for the naming tests themselves.
#include <gtest/gtest.h>

#include "engine/core/layer_mask.h"
#include "engine/core/tags.h"

namespace {

class TestVocabulary : public ::testing::Environment {
 public:
  void SetUp() override {
    int slot = engine::LayerMask::kFirstGameLayer;
    for (const char* layer : {"Floor", "Player", "PlayerFollower", "AIZombie", "Enemy", "DeathZone",
                              "ZombieUI", "Pickup", "BombExplosion"})
      engine::LayerMask::Define(slot++, layer);
    engine::Tags::Define("UICanvas");
  }
};

auto* const kVocabulary = ::testing::AddGlobalTestEnvironment(new TestVocabulary);

}  // namespace
