// The behaviour of a living human on the beach, on the body's human part: wanders between spawn
// points along A* paths, looks ahead for zombies and panicking humans, flees in panic, tires and
// rests, is stunned by a bat, dances to a boombox, is shot or blown up, and is bitten. The armed and
// special humans derive from it and replace some of its steps.
//
// Index: tuning · activation and path set-up · the per-frame update and the waypoint step · look-ahead
// · panic and tiredness (human_behaviour_panic.cpp) · stun, dance, bite, contacts.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "line/body/human.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace shamble {

class AStarAgent;
class CharacterSounds;
class HumanDataObject;
class Humanoid;
class SpawnerManager;

// What a human reports to an observer (the field's logs and tests); nothing is built for it when no
// observer is set.
enum class HumanEvent : int {
  PanicStart,    // a calm human starts to panic
  FlightTarget,  // a flight goal was chosen (the spawn point behind it); `at` is the point
  TiredOn,
  TiredOff,
  Stunned,
  StunOver,
  DanceStart,
  DanceEnd,
  Bitten,
  Shot,
  Blasted,
  Swing,  // the bat-wielding human swung at a zombie
};

class HumanBehaviour : public Human {
 public:
  using EventSink = void (*)(const HumanBehaviour& human, HumanEvent event, const engine::Vector3& at);
  // The observer of every human's events; none by default.
  static inline EventSink eventSink = nullptr;

  Humanoid* GetHumanoid() const;
  virtual bool CanGetStunned() const { return true; }

  // From the body's conversions: true when the body becomes a human, false when it becomes a zombie.
  // Resets the states, rolls the speed, sets up the path and joins the registry (true).
  void Activate(bool on) override;
  // Prepares the path agent and the first goal.
  virtual void SetUpAgent();
  // Hook for the special humans, called last in Activate.
  virtual void SpecialActivate(bool on) {}

  // A human within 1.5 units ahead (sphere cast of radius 0.7 on the bodies' layers).
  bool IsHumanInFront() const;
  // The look-ahead: true when a zombie (bIsZombie true) or a panicking human (false) is ahead. Skips
  // one update in every cycle of 2 to 10.
  bool ZombieInFront(bool& bIsZombie);
  virtual void UpdateInPanic();
  virtual void StopPanic();
  // A panic starts or is renewed (at most once a second).
  virtual void UpdateFacingZombie();
  // A new goal and the next waypoint: the spawn point behind the human (forced re-plan) when fleeing
  // a zombie, else a random one. Without a spawn point the old goal and waypoint stay.
  virtual void GenerateNewPath(AStarAgent* agent, bool zombieInFront);

  bool IsStunned() const { return stunTime > 0; }
  void Stun(float time);
  // Counts the stun down; true while the human stays stunned this frame.
  bool UpdateStun();
  // Bitten: the dance ends, the grid cells are freed, the model is hidden, the death and bite
  // sounds play and the registry drops the human. The caller turns the body into a zombie.
  void Kill() override;
  // A straight goal 3 to 10 cells away along one axis (offered to the special humans).
  virtual void ChooseRandomTarget(bool bDo180Turn);
  // Starts dancing to the carrier; plays the party sound while `playSound` is true and leaves it true
  // only when this human has no party clip.
  virtual void DoBoombox(engine::GameObject* boomboxer, bool& playSound);
  virtual void StopBoombox(engine::GameObject* boomboxer);

  float PanicMaxTime() const { return panicMaxTime_; }
  bool InRegistry() const { return inRegistry_; }
  void SetInRegistry(bool on) { inRegistry_ = on; }

 protected:
  // Each frame (scaled time) while the human part is enabled on an active body: stun and dance hold
  // it; off screen it runs one update in 11 to 30 frames; otherwise it moves, panics, looks ahead,
  // walks its path and turns.
  void Update() override;
  // When the part is disabled or the body switched off (a bite, a shot, a blast, a clear): the stun
  // effect goes, the registry drops the human and its grid cells are freed.
  void OnDisable() override;
  // Fixed step, a collider entered the body's trigger while it is a human: a zombie's bullet or a
  // bomb blast switches the body off.
  void OnTriggerEnter(engine::Collider& other) override;

  // The waypoint step after reaching `targetPos`, from the frame's previous position.
  void WaypointStep(const engine::Vector3& prevPos);
  // The corner rule after a new waypoint: back on the old waypoint and on toward the new one.
  void CornerRule(const engine::Vector3& oldWaypoint, const engine::Vector3& prevPos);
  // The direction toward `targetPos` in the ground plane.
  void FaceTarget();
  void PanicUpdate(float delta);
  // A fresh speed: the base speed plus a uniform value in [-spread, +spread].
  float FreshRoll() const;
  void SwitchOffStunFx();
  void Report(HumanEvent event, const engine::Vector3& at) const {
    if (eventSink) eventSink(*this, event, at);
  }
  void Report(HumanEvent event) const;
  // The body's animator while writes reach it.
  engine::Animator* LiveAnimator() const;
  AStarAgent* Agent() const;
  CharacterSounds* Sounds() const;
  void SetBubble(int state) const;
  // The spawn-point service when it exists (never creates one).
  static SpawnerManager* Spawner();

  float baseSpeed_ = 0, speedSpread_ = 0.3f, panicSpeedFactor_ = 1, panicMaxTime_ = 0, eyesight_ = 0;

 private:
  void ReadTuning();
  // The look-ahead's cast and what it met (see ZombieInFront).
  bool ThreatAhead(const engine::Vector3& origin, const engine::Vector3& dir, int mask,
                   bool& bIsZombie) const;
  mutable engine::Ref<AStarAgent> agent_;
  mutable engine::Ref<CharacterSounds> sounds_;
  bool inRegistry_ = false;
};

}  // namespace shamble
