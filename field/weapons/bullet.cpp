/*
 * Runs one pooled bullet's flight from launch to switch-off. ShootBullet resets the state left by
 * the last flight, activates the object and takes a first FlightStep; Update takes the later ones.
 * An ending goes through the object's deactivation, so OnDisable is the one place that settles the
 * outcome, writes the log line and marks the bullet as not launched. A launchFrame_ of -1 means no
 * flight is open.
 */
#include "field/weapons/bullet.h"

#include <cstdio>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/presentation/particles.h"
#include "foundation/field/fx_manager.h"

namespace shamble {

namespace {
const std::string kDeathZone = "DeathZone";
const std::string kBulletHitWall = "BulletHitWall";

// The object or one of its parents is being destroyed (a scene unloading), or the game quits.
bool TornDown(const engine::GameObject& obj) {
  if (engine::Engine::isQuitting()) return true;
  for (const engine::GameObject* g = &obj; g; g = g->parent())
    if (g->destroyPending()) return true;
  return false;
}

const char* OutcomeName(Bullet::Outcome o) {
  switch (o) {
    case Bullet::Outcome::Flying:
      return "flying";
    case Bullet::Outcome::Hit:
      return "hit";
    case Bullet::Outcome::Wall:
      return "wall";
    case Bullet::Outcome::Lifetime:
      return "lifetime";
    case Bullet::Outcome::Cleared:
      return "cleared";
  }
  return "?";
}
}  // namespace

void Bullet::ShootBullet(engine::Transform* spawner, const engine::Vector3& spawnPos,
                         const engine::Vector3& fwd, float speed_, float lifetime, bool humanBullet_) {
  if (auto* t = trail.get()) t->Clear();
  owner = spawner ? spawner->gameObject() : nullptr;
  transform().setPosition(spawnPos);
  transform().LookAt(spawnPos + fwd);
  curLife = lifetime;
  speed = speed_;
  humanBullet = humanBullet_;
  outcome_ = Outcome::Flying;
  // Must be set before activation and the first step: that step may already end the flight, and
  // OnDisable treats a launchFrame_ below 0 as no flight.
  launchFrame_ = engine::Time::frameCount();
  gameObject()->SetActive(true);
  // The flight's first step runs at once: a life shorter than this frame ends before the bullet moves.
  if (gameObject()->activeInHierarchy()) FlightStep();
}

// Life is charged before the move. With a lifetime of 0.05 and frames of 0.02, life goes 0.03,
// 0.01, -0.01: two moves, and the third step ends the flight where the bullet stands.
void Bullet::FlightStep() {
  const float dt = engine::Time::deltaTime();
  curLife -= dt;
  if (curLife <= 0) {
    DisableWith(Outcome::Lifetime);
    return;
  }
  transform().Translate(transform().forward() * (speed * dt));
}

void Bullet::Update() {
  // ShootBullet already took this frame's step; a second one would double the first move and
  // charge life twice.
  if (engine::Time::frameCount() == launchFrame_) return;
  FlightStep();
}

void Bullet::Bounce() {
  engine::Vector3 e = transform().eulerAngles();
  e.y += 180.0f;
  transform().setEulerAngles(e);
}

void Bullet::Disable() {
  gameObject()->SetActive(false);
}

void Bullet::DisableWith(Outcome why) {
  // The first reason wins, and it has to be stored before Disable, because OnDisable turns a
  // remaining Flying into Hit.
  if (outcome_ == Outcome::Flying) outcome_ = why;
  Disable();
}

void Bullet::OnTriggerEnter(engine::Collider& other) {
  // A contact that arrives after the bullet was switched off is ignored, so one flight shows one
  // wall effect at most.
  if (!gameObject()->activeInHierarchy() || !other.gameObject()->CompareTag(kDeathZone)) return;
  FXManager::SpawnFX(kBulletHitWall, transform().position());
  DisableWith(Outcome::Wall);
}

void Bullet::OnDisable() {
  // Switched off by something it touched (a zombie or a human) when no reason was given.
  if (outcome_ == Outcome::Flying && launchFrame_ >= 0) outcome_ = Outcome::Hit;
  const bool teardown = TornDown(*gameObject());
  if (logOutcomes && launchFrame_ >= 0 && !teardown) {
    const engine::Vector3 p = transform().position();
    char line[128];
    std::snprintf(line, sizeof line, "Bullet: %s bullet ended (%s) at (%.2f, %.2f)",
                  humanBullet ? "human" : "zombie", OutcomeName(outcome_), p.x, p.z);
    engine::Log::Info(line);
  }
  // Cleared last, since the checks above read it. Switching off a bullet that was not launched, as
  // when the pool is built, therefore neither logs nor changes the outcome.
  launchFrame_ = -1;
}

}  // namespace shamble
