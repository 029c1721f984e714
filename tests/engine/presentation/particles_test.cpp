/*
 * Drives particle systems, trails and lines through known stretches of time and compares their
 * reported state with hand-worked results. Tests set a component up at rest, start it, then
 * advance it either by Simulate on one system or by engine frames, which also bring in time scale,
 * activation and trails. The two fixtures differ in their Make: one gives a bare system, the other
 * adds gravity, a burst, ground collision and a receiver that counts hits. Many steps land just
 * before or just after an expiry, so changing a duration or lifetime means reworking the steps
 * that follow it.
 */
#include "engine/presentation/particles.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

class ParticlesTest : public engine::test_support::EngineTest {
 protected:
  // Returns a system at rest with nothing alive, whatever the defaults are, so that each test
  // decides when playback begins.
  static ParticleSystem* Make(bool loop, float duration, float lifetime, GameObject* parent = nullptr) {
    auto* g = GameObject::Create("FX", parent);
    auto* ps = g->AddComponent<ParticleSystem>();  // plays on awake
    // The object is active, so adding the component has already started it. It is stopped and
    // cleared before the fields are set, so no particle made with default settings remains.
    ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->playOnAwake = false;
    ps->loop = loop;
    ps->duration = duration;
    ps->startLifetime = lifetime;
    return ps;
  }
};

TEST_F(ParticlesTest, OneShotPlaysForItsDurationThenLivesOnForALifetime) {
  ParticleSystem* ps = Make(false, 1.0f, 0.5f);
  EXPECT_TRUE(ps->isStopped());
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  struct Expect {
    float at;
    bool playing, emitting, alive;
  };
  // Frames of 0.25 s of game time.
  const Expect timeline[] = {
      {0.25f, true, true, true},  {0.75f, true, true, true},   {1.0f, true, false, true},
      {1.25f, true, false, true}, {1.5f, false, false, false}, {2.0f, false, false, false},
  };
  // The clock carries on from one entry to the next, so entries must be in ascending time. The
  // small margin in the loop condition keeps a rounding shortfall from adding an extra frame.
  for (const auto& e : timeline) {
    while (Time::time() < e.at - 1e-6) Engine::Frame(0.25);
    SCOPED_TRACE(e.at);
    EXPECT_EQ(ps->isPlaying(), e.playing);
    EXPECT_EQ(ps->isEmitting(), e.emitting);
    EXPECT_EQ(ps->IsAlive(), e.alive);
  }
}

TEST_F(ParticlesTest, StoppedLoopStaysAliveWhileItsParticlesRemain) {
  ParticleSystem* ps = Make(true, 1.0f, 0.5f);
  ps->Play();
  // With a duration of 1.0, 3.2 s is three full loops plus 0.2 s, and time() reports only the
  // position within the current loop.
  ps->Simulate(3.2f);  // loops on
  EXPECT_TRUE(ps->isEmitting());
  EXPECT_NEAR(ps->time(), 0.2f, 1e-4f);
  ps->Stop();
  // An explicit Stop ends isPlaying at once, unlike a one-shot running out, which keeps it true
  // until the last particle dies.
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  // The newest particles were born at the stop and live 0.5 s: after 0.49 s some remain, after
  // 0.51 s none do.
  ps->Simulate(0.49f);
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.02f);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, StopAndClearEndsAtOnceAndClearKeepsAPlayingSystemAlive) {
  ParticleSystem* ps = Make(true, 1.0f, 0.5f);
  ps->Play();
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(ps->IsAlive());

  ps->Play();
  ps->Simulate(0.1f);
  // Clear removes particles but does not stop playback, and a playing system counts as alive even
  // when empty. Only after Stop does clearing end it.
  ps->Clear();
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop();
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, PlayingAgainGoesOnAndPauseHoldsEverything) {
  ParticleSystem* ps = Make(false, 1.0f, 0.5f);
  ps->Play();
  ps->Simulate(0.5f);
  ps->Play();  // no restart
  EXPECT_FLOAT_EQ(ps->time(), 0.5f);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  EXPECT_FALSE(ps->isPlaying());
  // Ten seconds would run far past the 1.5 s total life, so both checks below fail if a paused
  // system advances at all.
  ps->Simulate(10.0f);
  EXPECT_TRUE(ps->IsAlive());
  EXPECT_FLOAT_EQ(ps->time(), 0.5f);
  ps->Play();  // resumes where it was
  EXPECT_TRUE(ps->isPlaying());
  // 0.5 + 0.75 = 1.25 s: past the end of emission at 1.0, but before the last particles die at
  // 1.5.
  ps->Simulate(0.75f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.25f);  // emission ended at 1.0 of its time, particles 0.5 later
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, EmitOverridesLifetimeWhetherPlayingOrNot) {
  ParticleSystem* ps = Make(false, 1.0f, 0.5f);
  EmitParams p;
  p.startSize = 1.5f;
  p.startLifetime = 1.1f;
  p.velocity = Vector3{900, 1200, 0};
  p.angularVelocity = 14.25f;
  // Emit works without Play: the particles make the system alive, but isPlaying stays false.
  ps->Emit(p, 4);
  ps->Emit(0);  // nothing
  EXPECT_EQ(ps->emittedCount(), 4);
  // Emit(0) must neither add to the count nor replace the remembered parameters of the call before
  // it.
  EXPECT_EQ(*ps->lastEmitParams().velocity, (Vector3{900, 1200, 0}));
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  // At 1.0 s particles with the system's own 0.5 s lifetime would be gone, so being alive proves
  // the 1.1 s override. The next step, to 1.2 s, passes its end.
  ps->Simulate(1.0f);
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.2f);
  EXPECT_FALSE(ps->IsAlive());

  // The override belongs to its one call: these two live 0.5 s again, so they are alive at 0.4 and
  // gone at 0.6.
  ps->Emit(2);  // the system's own lifetime
  ps->Simulate(0.4f);
  EXPECT_TRUE(ps->IsAlive());
  ps->Simulate(0.2f);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticlesTest, ChildrenCountForAliveAndFollowPlayAndStop) {
  ParticleSystem* parent = Make(false, 0.5f, 0.0f);
  ParticleSystem* child = Make(false, 2.0f, 1.0f, parent->gameObject());
  // The false argument limits the call to this one system. Without it, Play, Stop and IsAlive take
  // in the systems on child objects.
  parent->Play(false);
  EXPECT_FALSE(child->isPlaying());
  parent->Stop(false);
  parent->Play();  // with children
  EXPECT_TRUE(child->isPlaying());
  // The parent ends at 0.5 s with no particle lifetime, while the child is halfway through its 2.0
  // s.
  parent->Simulate(1.0f);
  EXPECT_FALSE(parent->IsAlive(false));
  EXPECT_TRUE(parent->IsAlive());  // the child still plays
  parent->Stop();
  EXPECT_FALSE(child->isPlaying());
  EXPECT_TRUE(parent->IsAlive());
  // Simulate has to advance the child too: its last particles outlive the stop by 1.0 s, and the
  // parent counts as alive until they are gone.
  parent->Simulate(1.0f);
  EXPECT_FALSE(parent->IsAlive());
}

TEST_F(ParticlesTest, PlayOnAwakeRestartsOnEveryActivation) {
  auto* g = GameObject::Create("Dust");
  // Switched off before the component is added, so playback waits for activation and the fields
  // can be set first.
  g->SetActive(false);
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->loop = false;
  ps->duration = 1.0f;
  ps->startLifetime = 0.5f;
  EXPECT_FALSE(ps->isPlaying());
  g->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  Engine::Frame(0.25);
  Engine::Frame(0.25);
  EXPECT_FLOAT_EQ(ps->time(), 0.5f);
  g->SetActive(false);
  Engine::Frame(0.25);  // not advanced while inactive
  EXPECT_FLOAT_EQ(ps->time(), 0.5f);
  g->SetActive(true);
  // Switching off freezes the time at 0.5, and switching on starts again from zero instead of
  // resuming, unlike Play after Pause.
  EXPECT_FLOAT_EQ(ps->time(), 0.0f);
  EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticlesTest, UnscaledSystemRunsWhileTheGameIsPaused) {
  ParticleSystem* scaled = Make(false, 1.0f, 0.0f);
  ParticleSystem* unscaled = Make(false, 1.0f, 0.0f);
  unscaled->useUnscaledTime = true;
  scaled->Play();
  unscaled->Play();
  Time::setTimeScale(0);
  // Five frames of 0.25 s make 1.25 s of unscaled time, past the 1.0 s duration. With a lifetime
  // of 0 there is no tail, so the unscaled system has finished while the scaled one has not moved.
  Engine::RunFrames(5, 0.25);
  EXPECT_TRUE(scaled->isPlaying());
  EXPECT_FALSE(unscaled->isPlaying());
}

TEST_F(ParticlesTest, StopActionSwitchesTheObjectOffOnceTheLastParticleDied) {
  ParticleSystem* ends = Make(false, 0.5f, 0.5f);
  ends->stopAction = ParticleSystemStopAction::Disable;
  ParticleSystem* stays = Make(false, 0.5f, 0.5f);
  ends->Play();
  stays->Play();
  // The end is due at 0.5 + 0.5 = 1.0 s, so the checks sit at 0.9 and 1.1. The second system, with
  // no stop action set, shows that ending alone does not switch an object off.
  Engine::RunSeconds(0.9);
  EXPECT_TRUE(ends->gameObject()->activeSelf());
  Engine::RunSeconds(0.2);
  EXPECT_FALSE(ends->gameObject()->activeSelf());
  EXPECT_TRUE(stays->gameObject()->activeSelf());
  // Stopped early, it ends as soon as its particles are gone.
  ends->gameObject()->SetActive(true);
  // Make turned playOnAwake off, so reactivating the object does not start the system by itself.
  ends->Play();
  ends->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  Engine::Frame(1.0 / 60);
  EXPECT_FALSE(ends->gameObject()->activeSelf());
}

TEST_F(ParticlesTest, TrailKeepsRecentPositionsWhileEmitting) {
  auto* g = GameObject::Create("Bullet");
  auto* trail = g->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.5f;
  for (int i = 0; i < 4; ++i) {
    g->transform().setPosition({static_cast<float>(i), 0, 0});
    Engine::Frame(0.1);
  }
  // One point per frame at x = 0, 1, 2 and 3, all younger than 0.5 s, so none has expired. Index 0
  // is the oldest, and an index past the end yields a zero vector.
  EXPECT_EQ(trail->positionCount(), 4);
  EXPECT_EQ(trail->GetPosition(0), (Vector3{0, 0, 0}));
  EXPECT_EQ(trail->GetPosition(9), Vector3{});

  g->transform().setPosition({3.2f, 0, 0});  // closer than minVertexDistance
  Engine::Frame(0.1);
  EXPECT_EQ(trail->positionCount(), 4);

  trail->emitting = false;  // hidden: nothing new, the old points fade
  // 0.6 s of frames outlasts the 0.5 s trail time, so even the newest point expires.
  Engine::RunFrames(6, 0.1);
  EXPECT_EQ(trail->positionCount(), 0);

  trail->emitting = true;
  // With no points left there is no distance to compare, so this frame adds one although the
  // bullet has not moved. AddPosition then makes it two.
  Engine::Frame(0.1);
  trail->AddPosition({9, 9, 9});
  EXPECT_EQ(trail->positionCount(), 2);
  trail->Clear();
  EXPECT_EQ(trail->positionCount(), 0);
}

// A bullet's trail through a slow motion: sized once for the slowest time scale, it keeps every
// point and grows nothing; slower still, the oldest points give way and it still grows nothing.
TEST_F(ParticlesTest, TrailThroughASlowMotionKeepsItsSizeAndGrowsNothing) {
  auto* g = GameObject::Create("Bullet");
  auto* trail = g->AddComponent<TrailRenderer>();
  trail->time = 0.15f;
  trail->minVertexDistance = 0.01f;
  // The argument is the slowest time scale to make room for: 0.15 s of game time at 0.25 lasts 0.6
  // s of real time, or 36 frames at 60 a second.
  trail->KeepRoom(0.25f);
  const int room = trail->maxPositions();
  EXPECT_GE(room, 36);  // 0.15 s of game time at a quarter of 60 frames a second
  Engine::Frame(1.0 / 60.0);
  float x = 0;
  // Moves 0.2 per frame, well above minVertexDistance, so every frame adds a point and the count
  // depends on time alone.
  auto fly = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      g->transform().setPosition({x += 0.2f, 0, 0});
      Engine::Frame(1.0 / 60.0);
    }
  };
  struct Case {
    float timeScale;
    int expectedPoints;  // after a second of frames
  };
  // At full speed 0.15 s spans 9 frames, giving 10 points counting both ends; at 0.25 it spans 36,
  // giving 37. At 0.1 it would take 90 frames, more than the 60 flown, so the room is the limit.
  const Case cases[] = {{1.0f, 10}, {0.25f, 37}, {0.1f, room}};
  for (const Case& c : cases) {
    Time::setTimeScale(c.timeScale);
    fly(5);  // the new speed's points replace the old ones
    long allocations = -1;
    {
      // Lives in its own block so that the checks and their messages, which may allocate, stay
      // outside the count.
      test_support::CountAllocations count;
      fly(60);
      allocations = count.count();
    }
    EXPECT_EQ(allocations, 0) << "time scale " << c.timeScale;
    // One point of tolerance, since rounding may put the oldest point on either side of the expiry
    // limit.
    EXPECT_NEAR(trail->positionCount(), c.expectedPoints, 1) << "time scale " << c.timeScale;
    EXPECT_LE(trail->positionCount(), room);
    // The newest point is where the bullet is.
    EXPECT_FLOAT_EQ(trail->GetPosition(trail->positionCount() - 1).x, x) << "time scale " << c.timeScale;
  }
  Time::setTimeScale(1.0f);
}

TEST_F(ParticlesTest, LineHoldsItsPositions) {
  auto* line = GameObject::Create("Aim")->AddComponent<LineRenderer>();
  line->setPositionCount(3);
  line->SetPosition(1, {1, 2, 3});
  line->SetPosition(5, {9, 9, 9});  // ignored
  EXPECT_EQ(line->positions(), (std::vector<Vector3>{{}, {1, 2, 3}, {}}));
  // A negative count is taken as zero, which empties the line.
  line->setPositionCount(-2);
  EXPECT_EQ(line->positionCount(), 0);
  // The count is 0 at this point, so SetPositions must set the size as well as the values.
  line->SetPositions({{1, 1, 1}, {2, 2, 2}});
  EXPECT_EQ(line->GetPosition(1), (Vector3{2, 2, 2}));
  line->Clear();
  EXPECT_EQ(line->positionCount(), 0);
}

// ---- Motion and ground collisions ------------------------------------------------------------------

// Counts the collisions it is told of (and what was hit).
class HitCounter : public Component, public ParticleCollisionReceiver {
 public:
  void OnParticleCollision(GameObject* other) override {
    ++hits;
    // The receiver is passed a null object when the ground plane was hit, so the pointer needs
    // this test before any use.
    if (other) ++withObject;
  }
  int hits = 0;
  int withObject = 0;
};

class ParticleCollisionTest : public engine::test_support::EngineTest {
 protected:
  // A one-shot system `height` above the ground that bursts `burst` particles when played.
  ParticleSystem* Make(float height, int burst = 1, bool collide = true) {
    auto* g = GameObject::Create("Debris");
    g->transform().setPosition({3, height, -2});
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.1f;
    ps->startLifetime = 3.0f;
    ps->gravityModifier = 1.0f;
    ps->burstCount = burst;
    ps->collideWithGround = collide;
    counter = g->AddComponent<HitCounter>();
    return ps;
  }
  // The receiver on the system made last, owned by its object. After Engine::Reset, call Make
  // again before reading it.
  HitCounter* counter = nullptr;
};

TEST_F(ParticleCollisionTest, EachParticleComingDownOnTheGroundIsReportedOnce) {
  struct Case {
    const char* what;
    float height, speed, lifetime;
    int burst;
    bool collide;
    int hits;
  };
  const Case cases[] = {
      {"falls from 2 m", 2.0f, 0.0f, 3.0f, 1, true, 1},
      {"a burst of three", 1.0f, 0.0f, 3.0f, 3, true, 3},
      {"thrown up from the ground, lands", 0.0f, 4.0f, 3.0f, 2, true, 2},
      {"collision off: falls through", 2.0f, 0.0f, 3.0f, 1, false, 0},
      {"starts below the ground", -0.5f, 0.0f, 3.0f, 1, true, 0},
      {"dies in the air (0.64 s to fall)", 2.0f, 0.0f, 0.5f, 1, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Gives every case a fresh world, so no earlier system or hit count carries over.
    Engine::Reset();
    ParticleSystem* ps = Make(c.height, c.burst, c.collide);
    ps->startSpeed = c.speed;
    ps->startLifetime = c.lifetime;
    ps->Play();
    // The burst is already there when Play returns, so speed and lifetime have to be set before
    // it.
    ASSERT_EQ(ps->particleCount(), c.burst);
    Engine::RunSeconds(2.0);
    EXPECT_EQ(counter->hits, c.hits);
    EXPECT_EQ(counter->withObject, 0) << "the ground is no object";
    EXPECT_EQ(ps->collisionCount(), c.hits);
    // Landed particles are still present, since 2.0 s is short of their 3.0 s lifetime. In the 0.5
    // s case the list is empty and the loop checks nothing.
    for (const Particle& p : ps->particles()) {
      if (c.hits > 0) {
        EXPECT_TRUE(p.resting);
        EXPECT_FLOAT_EQ(p.position.y, 0.0f) << "lies on the ground";
        EXPECT_FLOAT_EQ(p.position.x, 3.0f);
      } else {
        // Below both the ground and its own start: a particle that began at -0.5 must have gone on
        // falling, not been lifted to the ground.
        EXPECT_LT(p.position.y, std::min(0.0f, c.height));
      }
    }
  }
}

TEST_F(ParticleCollisionTest, ABouncingParticleHitsUntilItRestsAndTheGroundHeightCounts) {
  ParticleSystem* ps = Make(2.0f);
  ps->bounce = 0.5f;
  ps->Play();
  // The first fall takes about 0.64 s and the rebounds about 0.64, 0.32 and 0.16 s, so the last
  // hit comes near 1.76 s.
  Engine::RunSeconds(3.0);
  // 6.3 m/s at the first hit, then 3.1, 1.6 and 0.8: the next rebound (0.4) is too weak to lift it.
  EXPECT_EQ(counter->hits, 4);

  Engine::Reset();
  ps = Make(2.0f);
  ps->groundHeight = 2.5f;  // the particle starts below this ground
  ps->Play();
  Engine::RunSeconds(2.0);
  EXPECT_EQ(counter->hits, 0);
  // After 2 s of falling the first particle is near -17.6, already under the new ground, so only
  // the one emitted now can hit. Its 12 m fall takes about 1.6 s.
  ps->groundHeight = -10.0f;
  ps->Emit(1);
  Engine::RunSeconds(2.0);
  EXPECT_EQ(counter->hits, 1);
  EXPECT_FLOAT_EQ(ps->particles().back().position.y, -10.0f);
}

TEST_F(ParticleCollisionTest, EveryReceiverOnTheObjectIsToldButNotOthers) {
  ParticleSystem* ps = Make(1.0f, 2);
  auto* second = ps->gameObject()->AddComponent<HitCounter>();
  second->setEnabled(false);  // told all the same, as a trigger contact is
  auto* onChild = GameObject::Create("Child", ps->gameObject())->AddComponent<HitCounter>();
  auto* elsewhere = GameObject::Create("Elsewhere")->AddComponent<HitCounter>();
  ps->Play();
  Engine::RunSeconds(1.0);
  EXPECT_EQ(counter->hits, 2);
  EXPECT_EQ(second->hits, 2);
  EXPECT_EQ(onChild->hits, 0);
  EXPECT_EQ(elsewhere->hits, 0);
}

TEST_F(ParticleCollisionTest, ASystemSwitchedOffMidFlightReportsNothing) {
  // Its object switched off while the particles fall: nothing moves, nothing lands.
  ParticleSystem* ps = Make(2.0f);
  ps->Play();
  // 0.3 s into a 0.64 s fall, so the particles are surely still in the air.
  Engine::RunSeconds(0.3);
  ps->gameObject()->SetActive(false);
  Engine::RunSeconds(2.0);
  EXPECT_EQ(counter->hits, 0);

  // Stopped and cleared: the particles are gone.
  Engine::Reset();
  ps = Make(2.0f, 3);
  ps->Play();
  Engine::RunSeconds(0.3);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  Engine::RunSeconds(2.0);
  EXPECT_EQ(counter->hits, 0);

  // Paused: the particles hang in the air until it plays again.
  Engine::Reset();
  ps = Make(2.0f);
  ps->Play();
  Engine::RunSeconds(0.3);
  ps->Pause();
  const float y = ps->particles()[0].position.y;
  Engine::RunSeconds(2.0);
  EXPECT_EQ(counter->hits, 0);
  EXPECT_FLOAT_EQ(ps->particles()[0].position.y, y);
  ps->Play();
  Engine::RunSeconds(1.0);
  EXPECT_EQ(counter->hits, 1);
}

// Destroys the effect at once on the first hit.
class DestroyOnHit : public Component, public ParticleCollisionReceiver {
 public:
  void OnParticleCollision(GameObject*) override {
    ++hits;
    Object::DestroyImmediate(gameObject());
  }
  // Static, so that the count can still be read after the component is destroyed. It outlives a
  // test too, so it must be zeroed before use.
  static inline int hits = 0;
};

TEST_F(ParticleCollisionTest, AReceiverMayDestroyTheEffectWhileBeingTold) {
  // All five start at the same height at rest and land in the same step, so four hits are still
  // pending when the first destroys the system.
  ParticleSystem* ps = Make(1.0f, 5);
  ps->gameObject()->AddComponent<DestroyOnHit>();
  DestroyOnHit::hits = 0;
  // A Ref turns false once its object is destroyed, where a plain pointer would dangle.
  Ref<GameObject> effect = ps->gameObject();
  ps->Play();
  Engine::RunSeconds(1.0);
  EXPECT_FALSE(effect);
  EXPECT_EQ(DestroyOnHit::hits, 1) << "the rest of the step's hits went with the system";
}

TEST_F(ParticlesTest, ParticlesStartAlongTheUpAxisWithinTheSpreadAndStayWithinTheirRoom) {
  auto* g = GameObject::Create("Spray");
  g->transform().setPosition({1, 0, 1});
  g->transform().setRotation(Quaternion::Euler({90, 0, 0}));  // up turned to +z
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->startSpeed = 2.0f;
  ps->maxParticles = 20;
  ps->Emit(8);
  ASSERT_EQ(ps->particleCount(), 8);
  for (const Particle& p : ps->particles()) EXPECT_NEAR(p.velocity.z, 2.0f, 1e-4f);

  ps->spreadAngle = 30.0f;
  ps->Emit(20);  // only 12 fit
  ASSERT_EQ(ps->particleCount(), 20);
  // Space for maxParticles is reserved as a whole, so emitting up to the limit never reallocates.
  EXPECT_EQ(ps->particles().capacity(), 20u) << "room kept once";
  float widest = 0.0f;
  for (int i = 8; i < 20; ++i) {
    const Vector3 v = ps->particles()[i].velocity;
    EXPECT_NEAR(v.magnitude(), 2.0f, 1e-4f);
    widest = std::max(widest, Vector3::Angle(v, {0, 0, 1}));
  }
  EXPECT_LE(widest, 30.0f + 1e-3f);
  // Guards against a spread that is ignored: with all twelve straight along the axis, the upper
  // limit alone would still pass.
  EXPECT_GT(widest, 10.0f) << "spread out";

  EmitParams thrown;
  // A given velocity is in world space: the object's rotation does not turn it, so z goes from 1
  // to 1 - 5 * 0.5 = -1.5.
  thrown.velocity = Vector3{0, 0, -5};
  ps->Clear();
  ps->Emit(thrown, 1);
  ps->Simulate(0.5f);
  EXPECT_NEAR(ps->particles()[0].position.z, 1.0f - 2.5f, 1e-4f) << "no gravity unless asked";
}

}  // namespace
