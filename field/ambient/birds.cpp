/*
 * Alternates a flock between waiting out a random timer and flying along x until it passes the far
 * limit.
 */
#include "field/ambient/birds.h"

#include "engine/core/time.h"
#include "engine/services/random.h"

namespace shamble {

void Birds::ResetTimer() {
  curTimer = engine::Random::Range(kMinWait, kMaxWait);
}

void Birds::Awake() {
  // Taken once, before any flight moves the flock; each later flight restarts from this x.
  if (birdContainer) startingX = birdContainer->transform().position().x;
  ResetTimer();
}

void Birds::Update() {
  engine::GameObject* flock = birdContainer.get();
  if (!flock) return;
  const float dt = engine::Time::deltaTime();
  engine::Vector3 p = flock->transform().position();
  if (curState == State::Flying) {
    p.x += dt * Speed;
    flock->transform().setPosition(p);
    // With the default speed of -5, a start at x = 20 takes about 8 s to pass -20.
    if (p.x < kGoneX) {
      flock->SetActive(false);
      curState = State::Disabled;
      ResetTimer();
    }
  } else {
    curTimer -= dt;
    if (curTimer <= 0.0f) {
      flock->transform().setPosition({startingX, p.y, p.z});
      flock->SetActive(true);
      curState = State::Flying;
    }
  }
}

}  // namespace shamble
