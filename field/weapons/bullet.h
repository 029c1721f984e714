// One pooled bullet: flies straight along its own forward at a fixed height until its lifetime ends,
// it touches an obstacle ("DeathZone"), or whatever it hit switches it off. Free while inactive.
#pragma once
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "line/line/line_bullet.h"

namespace engine {
class Collider;
class TrailRenderer;
}  // namespace engine

namespace shamble {

class Bullet : public LineBullet {
 public:
  enum class BulletType : int { Normal = 0, Laser = 1 };
  // How a flight ended (for the shot log and tests).
  enum class Outcome : int { Flying = 0, Hit, Wall, Lifetime, Cleared };

  // Authored.
  engine::Ref<engine::TrailRenderer> trail;
  BulletType type = BulletType::Normal;

  engine::Transform* Owner() const { return owner ? &owner->transform() : nullptr; }
  float curLifeLeft() const { return curLife; }
  float Speed() const { return speed; }
  Outcome lastOutcome() const { return outcome_; }

  // Launches this bullet from spawnPos along fwd; its first flight step runs at once.
  void ShootBullet(engine::Transform* spawner, const engine::Vector3& spawnPos, const engine::Vector3& fwd,
                   float speed, float lifetime, bool humanBullet);
  // Turns the flight back (180 degrees about the vertical axis); speed, life and side stay.
  void Bounce();
  // Switches the bullet off (it is free again).
  void Disable();
  // As Disable, remembering why (restart, wall, lifetime).
  void DisableWith(Outcome why);

  // (HumanBullet and Shooter, of LineBullet: the zombie's bullet contact asks them.)

  // Each frame (scaled time) while flying (a free bullet is inactive and not updated): one flight step,
  // skipped in the frame it was launched.
  void Update() override;
  // Trigger contact, in the fixed step while flying: an obstacle ("DeathZone") stops the bullet.
  void OnTriggerEnter(engine::Collider& other) override;
  // When its object is switched off: the flight ends (logged when shot logging is on).
  void OnDisable() override;

  // Prints one line per flight end ("Bullet: ..."); the line is built without heap allocation.
  static inline bool logOutcomes = true;

 private:
  // One frame of flight: life runs down by the frame time; at 0 the bullet ends, otherwise it moves.
  void FlightStep();

  float curLife = 0;
  float speed = 0;
  std::int64_t launchFrame_ = -1;
  Outcome outcome_ = Outcome::Flying;
};

}  // namespace shamble
