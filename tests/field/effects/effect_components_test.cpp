/*
 * Runs the effect components on simulated time and checks what they leave behind: active flags,
 * positions, culling modes, recorded taps and image copies. A test builds its own objects,
 * advances the clock with RunSeconds or RunFrames and then reads the state, so the expected
 * results depend on the durations and lifetimes it chose. Particle systems made by the fixture
 * start stopped and empty, so playing begins with the trigger under test. Questions about the
 * player and requests for haptics go to doubles whose functions a test replaces with lambdas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/presentation/camera.h"
#include "field/effects/billboard.h"
#include "field/effects/cull_completely.h"
#include "field/effects/dummy_effect.h"
#include "field/effects/entrance_fx.h"
#include "field/effects/particle_burst.h"
#include "field/effects/particle_collide_with_ground.h"
#include "field/effects/particle_system_ctrl.h"
#include "field/effects/particle_with_text.h"
#include "field/field_scene.h"
#include "foundation/field/fx_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/field_port_doubles.h"
#include "tests/support/line_port_doubles.h"

using namespace shamble;
using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;

namespace {

// The doubles are members, so they stand in before SetUp runs and stay until after TearDown, and a
// fresh pair serves the next test.
class EffectsTest : public engine::test_support::EngineTest {
 protected:
  test_support::ScopedFieldDoubles fieldDoubles;
  test_support::ScopedLineDoubles lineDoubles;
  void SetUp() override { EngineTest::SetUp(); }
  void TearDown() override { EngineTest::TearDown(); }
  // Without looping, emission ends after the duration and the last particle dies at most one
  // lifetime later; the waits in the tests are chosen around that sum.
  static ParticleSystem* System(GameObject* g, float duration, float lifetime) {
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->playOnAwake = false;
    ps->duration = duration;
    ps->startLifetime = lifetime;
    // Added to an active object it started playing at once; start from rest.
    ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    return ps;
  }
};

TEST_F(EffectsTest, TrackedEffectLivesUntilItsChildrensParticlesAreGone) {
  auto* fx = GameObject::Create("Stun");
  // The parent's particles are gone by 0.2 + 0.2 = 0.4 s, the child's by 0.2 + 1.5 = 1.7 s. The
  // check at 0.8 s falls between the two, and the one at 2.0 s after both.
  System(fx, 0.2f, 0.2f);
  System(GameObject::Create("Sparks", fx), 0.2f, 1.5f);
  auto* ctrl = fx->AddComponent<ParticleSystemCtrl>();
  // Switched off as an idle copy in a pool would be, so ActivateParticle has to wake the object as
  // well as move it.
  fx->SetActive(false);
  ctrl->ActivateParticle({3, 0, 4});
  EXPECT_TRUE(fx->activeSelf());
  EXPECT_EQ(fx->transform().position(), (Vector3{3, 0, 4}));
  engine::Engine::RunSeconds(0.8);
  EXPECT_FALSE(ctrl->ps->IsAlive(false)) << "its own particles are gone";
  // No manager polls the effect here, so the test calls UpdateParticle itself; true means that
  // something in the hierarchy still lives.
  EXPECT_TRUE(ctrl->UpdateParticle()) << "the child's still live";
  engine::Engine::RunSeconds(1.2);
  EXPECT_FALSE(ctrl->UpdateParticle());
  EXPECT_FALSE(fx->activeSelf()) << "back in its pool";
  // Taken again elsewhere: it moves and plays from the start.
  ctrl->ActivateParticle({7, 0, 1});
  EXPECT_EQ(fx->transform().position(), (Vector3{7, 0, 1}));
  EXPECT_TRUE(ctrl->ps->isPlaying());
  EXPECT_EQ(ctrl->ps->time(), 0.0f);
}

TEST_F(EffectsTest, PoolsPlayTrackedEffectsWithLabelsAndTakeThemBack) {
  auto* managerObj = GameObject::Create("FXManager");
  auto* fxm = managerObj->AddComponent<FXManager>();
  auto* pool = GameObject::Create("Pool", managerObj);
  auto* copy = GameObject::Create("Points", pool);
  System(copy, 0.3f, 0.3f);
  copy->AddComponent<ParticleSystemCtrl>();
  auto* label = copy->AddComponent<engine::TextLabel>();
  copy->AddComponent<ParticleWithText>()->text = label;
  // An inactive copy is a free one. With a single copy in the pool the free count goes from 1 to 0
  // on the spawn and back to 1.
  copy->SetActive(false);
  fxm->pools.push_back({"Points", pool});
  engine::Engine::RunFrames(1);
  FXManager::SpawnFXWithText("Points", {1, 0, 1}, "+25");
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(label->text(), "+25");
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("Points"), 0);
  // The copy's particles last at most 0.3 + 0.3 = 0.6 s, so one second is enough for the manager
  // to take it back without a call from the test.
  engine::Engine::RunSeconds(1.0);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("Points"), 1);
}

TEST_F(EffectsTest, EntranceEffectSinksOnlyOnceItsParticlesStop) {
  auto* fx = GameObject::Create("Entrance");
  auto* entrance = fx->AddComponent<EntranceFX>();
  entrance->particleSystem = System(fx, 0.5f, 0.1f);
  entrance->particleSystem->Play();
  // At 0.4 s the system is still within its 0.5 s of emission, so the object must not have moved
  // yet.
  engine::Engine::RunSeconds(0.4);
  EXPECT_EQ(fx->transform().position().y, 0.0f);
  // At time scale 0 the two seconds add nothing to game time. If they counted, the particles would
  // be long over and the object sunk and inactive.
  engine::Time::setTimeScale(0.0f);
  engine::Engine::RunSeconds(2.0);
  EXPECT_TRUE(fx->activeSelf()) << "still while the game stands";
  engine::Time::setTimeScale(1.0f);
  // Game time is now 0.9 s, past the last particle at about 0.6 s: the sinking has begun but is
  // not finished. Another 0.6 s completes it.
  engine::Engine::RunSeconds(0.5);
  EXPECT_LT(fx->transform().position().y, 0.0f);
  EXPECT_TRUE(fx->activeSelf());
  engine::Engine::RunSeconds(0.6);
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_LE(fx->transform().position().y, -0.5f);
}

TEST_F(EffectsTest, BurstOnlyForALimboingHead) {
  auto* burst = GameObject::Create("Net")->AddComponent<particleBurst>();
  burst->_particleSystem = System(burst->gameObject(), 0.5f, 0.5f);
  auto* head = GameObject::Create("Head");
  auto* follower = GameObject::Create("Follower");
  auto* headCollider = head->AddComponent<engine::SphereCollider>();
  auto* followerCollider = follower->AddComponent<engine::SphereCollider>();
  bool limboing = false;
  // The answer depends on both the object and the flag, so the four calls below cover each
  // combination, and just the head while limboing may start the burst.
  fieldDoubles.player.fn.IsLimboingHead = [&](GameObject* g) { return g == head && limboing; };
  // The handler is called directly through the base type, so the test needs no overlap and no
  // physics step.
  engine::Component& c = *burst;
  c.OnTriggerEnter(*followerCollider);
  c.OnTriggerEnter(*headCollider);
  EXPECT_FALSE(burst->_particleSystem->isPlaying());
  limboing = true;
  c.OnTriggerEnter(*followerCollider);
  EXPECT_FALSE(burst->_particleSystem->isPlaying());
  c.OnTriggerEnter(*headCollider);
  EXPECT_TRUE(burst->_particleSystem->isPlaying());
}

TEST_F(EffectsTest, BillboardFindsACameraThatComesLater) {
  auto* sprite = GameObject::Create("Sprite");
  sprite->AddComponent<Billboard>();
  // These frames run with no camera in the scene: the billboard has to get through them and go on
  // looking for one.
  engine::Engine::RunFrames(2);
  auto* camObj = GameObject::Create("Camera");
  camObj->setTag("MainCamera");
  camObj->transform().setPosition({0, 10, -10});
  camObj->AddComponent<engine::Camera>();
  engine::Engine::RunFrames(1);  // takes the camera
  engine::Engine::RunFrames(1);  // faces it
  // The sprite faces a point one unit behind the camera, not the camera itself. With the camera
  // looking along +z that point is (0, 10, -11), which gives a direction of about (0, 0.673,
  // -0.740); the camera's own position would give 0.707 for y, far outside the tolerance.
  Vector3 cam = camObj->transform().position() - camObj->transform().forward();
  Vector3 want = (cam - sprite->transform().position()).normalized();
  Vector3 fwd = sprite->transform().forward();
  EXPECT_NEAR(fwd.x, want.x, 1e-4);
  EXPECT_NEAR(fwd.y, want.y, 1e-4);
  EXPECT_NEAR(fwd.z, want.z, 1e-4);
}

TEST_F(EffectsTest, CullingSwitchesHalfASecondAfterEnableAndDisable) {
  auto* body = GameObject::Create("Body");
  auto* animator = body->AddComponent<engine::Animator>();
  auto* cull = body->AddComponent<CullCompletely>();
  cull->animator = animator;
  // Off and on again at the same moment: the enable has to win, or the mode at 0.6 s would be the
  // one that belongs to a disabled component.
  cull->setEnabled(false);
  cull->setEnabled(true);
  // The checks at 0.3 and 0.6 s lie on either side of the half second, so a switch made at once
  // fails the first and a missing one the second.
  engine::Engine::RunSeconds(0.3);
  EXPECT_EQ(animator->cullingMode, engine::AnimatorCullingMode::AlwaysAnimate);
  engine::Engine::RunSeconds(0.3);
  EXPECT_EQ(animator->cullingMode, engine::AnimatorCullingMode::CullCompletely);
  cull->setEnabled(false);
  engine::Engine::RunSeconds(0.3);
  EXPECT_EQ(animator->cullingMode, engine::AnimatorCullingMode::CullCompletely);
  engine::Engine::RunSeconds(0.3);
  EXPECT_EQ(animator->cullingMode, engine::AnimatorCullingMode::CullUpdateTransforms);
}

TEST_F(EffectsTest, EveryParticleLandingAsksForALightTap) {
  std::vector<int> taps;
  // Stored as plain integers, so that the whole list can be compared with one of zeros, the light
  // strength.
  lineDoubles.haptics.fn.HapticImpact = [&taps](HapticsImpactFeedback strength) {
    taps.push_back(static_cast<int>(strength));
  };
  auto* debris = GameObject::Create("Debris");
  debris->transform().setPosition({2, 1.5f, 2});
  ParticleSystem* ps = System(debris, 0.1f, 2.0f);
  // Three particles must give exactly three taps; one that tapped again while lying on the ground
  // would lengthen the list.
  ps->burstCount = 3;
  ps->gravityModifier = 1.0f;
  ps->collideWithGround = true;
  debris->AddComponent<ParticleCollideWithGround>();
  ps->Play();
  // A particle falling from rest at 1.5 under a gravity of 9.81 lands after about 0.55 s, between
  // the checks at 0.4 and 1.4 s. The lifetime of 2 s keeps it alive until then.
  engine::Engine::RunSeconds(0.4);
  EXPECT_TRUE(taps.empty()) << "still falling";
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(taps, (std::vector<int>{0, 0, 0})) << "light, once per particle";

  // Without collision the particles fall through and nothing is asked.
  taps.clear();
  ps->collideWithGround = false;
  ps->Play();
  engine::Engine::RunSeconds(1.5);
  EXPECT_TRUE(taps.empty());
}

TEST_F(EffectsTest, TheAuthoredZombiePartsTapOnLandingAndGoBackToTheirPool) {
  std::vector<int> taps;
  lineDoubles.haptics.fn.HapticImpact = [&taps](HapticsImpactFeedback strength) {
    taps.push_back(static_cast<int>(strength));
  };
  auto* managerObj = GameObject::Create("FXManager");
  auto* fxm = managerObj->AddComponent<FXManager>();
  auto* pool = GameObject::Create("ZombieParts", managerObj);
  fxm->pools.push_back({"ZombieParts", pool});
  // FillEffectPools gets nothing but the manager, so the empty pool must be listed there first for
  // its copies to be made.
  FieldScene::FillEffectPools(*fxm);  // the shipped field_scene record
  ASSERT_GT(pool->childCount(), 1);
  GameObject* copy = pool->GetChild(0);
  ASSERT_NE(copy->GetComponent<ParticleCollideWithGround>(), nullptr);
  // Read from the record instead of written here, so the test follows a changed burst. It must be
  // above zero, or the expected list of taps would be empty and prove nothing.
  const int burst = copy->GetComponent<ParticleSystem>()->burstCount;
  ASSERT_GT(burst, 0);
  EXPECT_GE(copy->GetComponent<ParticleSystem>()->particles().capacity(), static_cast<std::size_t>(burst))
      << "room kept at creation";
  engine::Engine::RunFrames(1);
  // The baseline for the two later counts: one less while the effect plays, the same again once it
  // has ended.
  const int free = FXManager::GetInactiveInPoolCount("ZombieParts");

  // As a zombie of the line bursts: taken untracked, on the sand.
  FXManager::SpawnSelfContainedFX("ZombieParts", {10, 0, 10}, {0, 0, 1});
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("ZombieParts"), free - 1);
  engine::Engine::RunSeconds(0.1);
  EXPECT_TRUE(taps.empty()) << "the parts fly up first";
  engine::Engine::RunSeconds(2.0);
  // The parentheses matter: they build a list of `burst` zeros, while braces would make a list of
  // the two numbers.
  EXPECT_EQ(taps, std::vector<int>(static_cast<std::size_t>(burst), 0));
  EXPECT_EQ(FXManager::GetInactiveInPoolCount("ZombieParts"), free) << "back in the pool by itself";
}

// Records the copies an image pass asks for.
struct RecordingBlit : engine::ImageBlitter {
  // The names are kept as copies, so the list stays readable after the test drops the material.
  std::vector<std::string> copies;
  void Blit(const engine::Material& material) override { copies.push_back(material.name()); }
};

TEST_F(EffectsTest, DummyEffectCopiesTheCameraImageThroughItsMaterialOnlyWhenDrawn) {
  auto* camObj = GameObject::Create("Main Camera");
  camObj->AddComponent<engine::Camera>();
  auto* pass = camObj->AddComponent<DummyEffect>();
  pass->mat = engine::Material::Create("Vignette");
  pass->mat->SetColor("_Color", engine::Color(1, 0.8f, 0.8f));
  RecordingBlit blit;
  EXPECT_EQ(engine::Camera::RenderImageEffects(blit), 0) << "headless";
  EXPECT_TRUE(blit.copies.empty());

  // The headless flag belongs to the whole engine, so it is put back at the end; the checks in
  // between are EXPECTs, which let the test run on to that line even when one fails.
  engine::Engine::setHeadless(false);
  EXPECT_EQ(engine::Camera::RenderImageEffects(blit), 1);
  EXPECT_EQ(blit.copies, (std::vector<std::string>{"Vignette"}));
  pass->mat = nullptr;
  // The result counts the passes called, not the copies made: without a material the pass still
  // counts as one, while the list keeps its single entry.
  EXPECT_EQ(engine::Camera::RenderImageEffects(blit), 1) << "called, but nothing to copy through";
  EXPECT_EQ(blit.copies.size(), 1u);
  engine::Engine::setHeadless(true);
}

}  // namespace
