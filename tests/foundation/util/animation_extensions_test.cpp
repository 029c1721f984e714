/*
 * Checks the routine returned by AnimationExtensions::Play, which a component runs as a sequence.
 * In the unscaled form the routine samples the clip itself on real time and then calls the
 * completion callback; in the scaled form it only starts the clip and ends. The tests read the
 * animation's sample count and normalized time to see each step, and a counter in the fixture to
 * see completions.
 */
#include "foundation/util/animation_extensions.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using namespace shamble;
using engine::Engine;
using engine::Time;

namespace {

// The component that runs the routine, as a screen would.
class Runner : public engine::Component {};

class AnimationExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    auto* g = engine::GameObject::Create("screen");
    anim = g->AddComponent<engine::LegacyAnimation>();
    anim->AddClip("show", 0.5f, engine::WrapMode::Once);
    anim->AddClip("pulse", 0.5f, engine::WrapMode::Loop);
    runner = g->AddComponent<Runner>();
  }
  void TearDown() override { Engine::Reset(); }
  engine::LegacyAnimation* anim = nullptr;
  Runner* runner = nullptr;
  int completed = 0;
  // The callback captures the fixture and counts calls rather than setting a flag, so a second
  // completion would be noticed.
  std::function<void()> Done() {
    return [this] { ++completed; };
  }
};

TEST_F(AnimationExtensionsTest, OneShotClipRunsOnRealTimeAndCompletesAFrameAfterItsLastStep) {
  // With the game clock stopped, progress can only come from real time.
  Time::setTimeScale(0.0f);
  runner->StartSequence(AnimationExtensions::Play(anim, "show", false, Done()));
  EXPECT_EQ(anim->sampleCount(), 1);  // the first step runs at once
  EXPECT_EQ(anim->sampledNormalizedTime(), 0.0f);
  Engine::RunSeconds(0.25);
  // 0.25 s of a 0.5 s clip is 0.5; the tolerance allows for whole frames.
  EXPECT_NEAR(anim->sampledNormalizedTime(), 0.5f, 0.05f);
  EXPECT_EQ(completed, 0);
  // Step to the frame whose end-of-frame step reaches the clip's length.
  while (anim->sampledNormalizedTime() < 1.0f) Engine::Frame(1.0 / 60);
  // The clip's end has been sampled but the callback has not run yet; the next frame runs it
  // without sampling again, so this count must stay the same.
  const int samples = anim->sampleCount();
  EXPECT_EQ(completed, 0);
  Engine::Frame(1.0 / 60);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(anim->sampleCount(), samples);  // no step after the last
  Engine::RunFrames(10);
  EXPECT_EQ(completed, 1);
}

TEST_F(AnimationExtensionsTest, LoopingClipNeverCompletes) {
  auto h = runner->StartSequence(AnimationExtensions::Play(anim, "pulse", false, Done()));
  Engine::RunSeconds(3.1);
  EXPECT_TRUE(h.running());
  EXPECT_EQ(completed, 0);
  // 3.1 s over a length of 0.5 s is 6.2 rounds, which leaves 0.2 after wrapping.
  EXPECT_NEAR(anim->sampledNormalizedTime(), 0.2f, 0.05f);  // wrapped round six times
  EXPECT_GT(anim->sampleCount(), 100);
}

TEST_F(AnimationExtensionsTest, ScaledFormOnlyStartsTheClipAndNeverCompletes) {
  // The handle has already ended when StartSequence returns, and no sample is taken by the
  // routine, so the callback passed here is never called.
  auto h = runner->StartSequence(AnimationExtensions::Play(anim, "show", true, Done()));
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(anim->IsPlaying("show"));
  EXPECT_EQ(anim->sampleCount(), 0);
  Engine::RunSeconds(1.0);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(anim->isPlaying());  // ended on the scaled clock
}

TEST_F(AnimationExtensionsTest, UnknownClipIsLoggedAndEndsWithoutCompletion) {
  engine::LogCapture log;
  auto h = runner->StartSequence(AnimationExtensions::Play(anim, "missing", false, Done()));
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "missing"));
  // A null animation ends the routine at once, just as an unknown clip name does.
  auto h2 = runner->StartSequence(AnimationExtensions::Play(nullptr, "show", false, Done()));
  EXPECT_FALSE(h2.running());
  Engine::RunFrames(5);
  EXPECT_EQ(completed, 0);
}

TEST_F(AnimationExtensionsTest, CompletionIsOptional) {
  // With no callback given, the routine must still play to the end and not try to call it.
  runner->StartSequence(AnimationExtensions::Play(anim, "show", false, nullptr));
  Engine::RunSeconds(1.0);
  EXPECT_GE(anim->sampledNormalizedTime(), 1.0f);
}

}  // namespace
