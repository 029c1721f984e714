/*
 * Follows a sand castle from intact to smashed, sinking and switched off, with and without a dust
 * effect. SmashCastle swaps the visible version and asks the effect pool for dust; the ruin starts
 * to sink once that dust has finished, or on the next frame if there was none. MakeDustPool has to
 * run before the castle is smashed, and FakeDust replaces the real particles with a plain frame
 * count, so the moment of each change can be predicted.
 */
#include "field/pickups/sand_castle.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "foundation/field/fx_manager.h"
#include "foundation/field/tracked_effect.h"

using namespace shamble;
using engine::Engine;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr double kFrame = 1.0 / 64.0;

// Dust that plays for a set number of frames, then switches itself off.
class FakeDust : public TrackedEffect {
 public:
  // Shared by all copies and kept from one test to the next, so a test that depends on it sets it
  // first. ActivateParticle copies the value, and a later change does not affect dust already
  // playing.
  static inline int lifetimeFrames = 10;
  int framesLeft = 0;
  void ActivateParticle(const Vector3& position) override {
    transform().setPosition(position);
    gameObject()->SetActive(true);
    framesLeft = lifetimeFrames;
  }
  // Returns true while the dust plays. With a lifetime of 10, the first nine calls return true and
  // the tenth switches the object off and returns false.
  bool UpdateParticle() override {
    if (gameObject()->activeSelf() && --framesLeft > 0) return true;
    gameObject()->SetActive(false);
    return false;
  }
};

class SandCastleTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }

  SandCastle* MakeCastle(Vector3 at) {
    GameObject* obj = GameObject::Create("SandCastle");
    // Kept inactive until both versions are assigned, since activation is what shows the intact
    // one and hides the ruin.
    obj->SetActive(false);
    obj->transform().setPosition(at);
    auto* castle = obj->AddComponent<SandCastle>();
    castle->normalVersion = GameObject::Create("Intact", obj);
    castle->destroyedVersion = GameObject::Create("Ruin", obj);
    obj->SetActive(true);
    return castle;
  }
  // The effect pool of the dust with `size` copies.
  GameObject* MakeDustPool(int size) {
    GameObject* holder = GameObject::Create("FXManager");
    auto* fx = holder->AddComponent<FXManager>();
    // The container carries the same name as the pool entry added below, and the copies are its
    // children, which is why the test can find the dust with GetChild(0).
    GameObject* container = GameObject::Create(SandCastle::kDestroyEffect, holder);
    for (int i = 0; i < size; ++i) {
      GameObject* e = GameObject::Create("Dust", container);
      e->AddComponent<FakeDust>();
      e->SetActive(false);
    }
    fx->pools.push_back({SandCastle::kDestroyEffect, container});
    Engine::Frame(kFrame);  // the manager registers its pools when it starts
    return container;
  }
  static void Run(double seconds) { Engine::RunFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame); }
};

TEST_F(SandCastleTest, ActivatedIntact) {
  SandCastle* castle = MakeCastle({5, 0, 5});
  EXPECT_EQ(castle->curState, SandCastle::State::normal);
  EXPECT_TRUE(castle->normalVersion->activeSelf());
  EXPECT_FALSE(castle->destroyedVersion->activeSelf());
}

// Every dust effect busy: the ruin shows without dust, sinks from the next frame and is gone
// (its height + 0.5) seconds later, intact again for its next spawn.
TEST_F(SandCastleTest, WithoutDustTheRuinSinksAtOnce) {
  // A pool without copies has nothing to hand out, the same as one whose copies are all busy.
  MakeDustPool(0);
  SandCastle* castle = MakeCastle({5, 0.25f, 5});
  castle->SmashCastle();
  EXPECT_EQ(castle->curState, SandCastle::State::destroyed);
  EXPECT_FALSE(castle->normalVersion->activeSelf());
  EXPECT_TRUE(castle->destroyedVersion->activeSelf());
  Engine::Frame(kFrame);
  EXPECT_EQ(castle->curState, SandCastle::State::sinking);
  // From height 0.25 down to -0.5 at 1 unit per second takes 0.75 s, or 48 frames. Run(0.7) is 45
  // frames, so the castle is still there; the 6 frames of Run(0.1) take it past the end.
  Run(0.7);
  EXPECT_TRUE(castle->gameObject()->activeSelf());
  Run(0.1);
  EXPECT_FALSE(castle->gameObject()->activeSelf());
  EXPECT_TRUE(castle->normalVersion->activeSelf());
  EXPECT_FALSE(castle->destroyedVersion->activeSelf());
  EXPECT_FALSE(castle->particleContainer);
}

TEST_F(SandCastleTest, RuinWaitsForItsDustBeforeSinking) {
  FakeDust::lifetimeFrames = 10;
  GameObject* pool = MakeDustPool(1);
  SandCastle* castle = MakeCastle({7, 0, 3});
  castle->SmashCastle();
  ASSERT_TRUE(castle->particleContainer);
  EXPECT_EQ(castle->particleContainer.get(), pool->GetChild(0));
  EXPECT_TRUE(pool->GetChild(0)->activeSelf());
  EXPECT_EQ(pool->GetChild(0)->transform().position(), (Vector3{7, 0, 3}));
  // Five frames are half of the dust's lifetime, so the ruin must neither change state nor move.
  // Ten more go beyond that lifetime, and sinking has begun.
  Engine::RunFrames(5, kFrame);
  EXPECT_EQ(castle->curState, SandCastle::State::destroyed);
  EXPECT_FLOAT_EQ(castle->transform().position().y, 0);
  Engine::RunFrames(10, kFrame);
  EXPECT_EQ(castle->curState, SandCastle::State::sinking);
  Run(1.0);
  EXPECT_FALSE(castle->gameObject()->activeSelf());
}

}  // namespace
