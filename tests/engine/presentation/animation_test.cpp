/*
 * Checks how LegacyAnimation plays named clips, one at a time, as the engine's clock runs. The
 * fixture adds a one-second clip that plays once and a half-second loop; the tests start one with
 * Play(), let time pass with Engine::RunSeconds(), and read progress from the clip's state.
 */
#include "engine/presentation/animation.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

class AnimationTest : public ::testing::Test {
 protected:
  // The reset clears what an earlier test left in the engine. "open" is added first and is the
  // current clip before anything is played.
  void SetUp() override {
    Engine::Reset();
    anim = GameObject::Create("anim")->AddComponent<LegacyAnimation>();
    anim->AddClip("open", 1.0f, WrapMode::Once);
    anim->AddClip("idle", 0.5f, WrapMode::Loop);
  }
  void TearDown() override { Engine::Reset(); }
  LegacyAnimation* anim = nullptr;
};

TEST_F(AnimationTest, OnceClipStopsAtItsEndOnTheScaledClock) {
  EXPECT_EQ(anim->clip(), "open");
  ASSERT_TRUE(anim->Play("open"));
  Engine::RunSeconds(0.5);
  EXPECT_TRUE(anim->IsPlaying("open"));
  EXPECT_NEAR(anim->GetState("open")->normalizedTime(), 0.5f, 0.03f);
  Time::setTimeScale(0.0f);
  Engine::RunSeconds(2.0);
  EXPECT_TRUE(anim->IsPlaying("open"));  // stopped clock, no progress
  Time::setTimeScale(1.0f);
  // 0.5 s before the pause and 0.6 s after it make 1.1 s, past the clip's one second.
  Engine::RunSeconds(0.6);
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, LoopClipWrapsAndPlayingAnotherStopsIt) {
  anim->Play("idle");
  Engine::RunSeconds(0.7);
  EXPECT_TRUE(anim->IsPlaying("idle"));
  // 0.7 s into a 0.5 s loop leaves 0.2 s: the time wraps.
  EXPECT_NEAR(anim->GetState("idle")->time(), 0.2f, 0.03f);
  anim->Play("open");
  EXPECT_FALSE(anim->IsPlaying("idle"));
  EXPECT_EQ(anim->GetState("open")->time(), 0.0f);
}

TEST_F(AnimationTest, UnknownClipIsRefusedAndSampleRecordsThePose) {
  EXPECT_FALSE(anim->Play("missing"));
  EXPECT_EQ(anim->GetState("missing"), nullptr);
  anim->Play("open");
  anim->GetState("open")->setNormalizedTime(0.25f);
  anim->Sample();
  EXPECT_EQ(anim->sampleCount(), 1);
  EXPECT_EQ(anim->sampledClip(), "open");
  EXPECT_FLOAT_EQ(anim->sampledNormalizedTime(), 0.25f);
}

}  // namespace
