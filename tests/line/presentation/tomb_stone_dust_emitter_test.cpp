// The tombstone's dust: the burst of its rise with its fixed particle values, the plain dust of its
// sinking, both reached by name from the tombstone's animation.
#include "line/presentation/tomb_stone_dust_emitter.h"

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"

namespace shamble {
namespace {

class TombStoneDust : public engine::test_support::EngineTest {};

TEST_F(TombStoneDust, TheRiseBurstsAndTheSinkingOnlyPlays) {
  auto* obj = engine::GameObject::Create("Tombstone");
  auto* dust = obj->AddComponent<engine::ParticleSystem>();
  dust->playOnAwake = false;
  auto* emitter = obj->AddComponent<TombStoneDustEmitter>();
  emitter->_dust = dust;
  emitter->_burstNumber = 12;
  engine::AnimationEvent intro(0.1f, "introDust");
  EXPECT_TRUE(emitter->OnAnimationEvent(intro));
  EXPECT_TRUE(dust->isPlaying());
  EXPECT_EQ(dust->emittedCount(), 12);
  const engine::EmitParams& p = dust->lastEmitParams();
  EXPECT_EQ(p.startSize, 1.5f);
  EXPECT_EQ(p.startLifetime, 1.1f);
  EXPECT_EQ(p.velocity, engine::Vector3(900, 1200, 0));
  EXPECT_EQ(p.angularVelocity, 14.25f);
  dust->Stop();
  EXPECT_TRUE(emitter->OnAnimationEvent(engine::AnimationEvent(0.9f, "outroDust")));
  EXPECT_TRUE(dust->isPlaying());
  EXPECT_EQ(dust->emittedCount(), 12);
  EXPECT_FALSE(emitter->OnAnimationEvent(engine::AnimationEvent(0.5f, "somethingElse")));
  emitter->_dust.reset();
  emitter->introDust();  // no dust authored: nothing happens
}

}  // namespace
}  // namespace shamble
