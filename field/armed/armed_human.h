// An armed human (cop, SWAT, navy, soldier): instead of wandering and fleeing it chases a zombie of a
// line along A* paths, and at a waypoint within range of its target it stops, shouts, shows an aim
// cone that narrows while it aims, and fires one volley of its weapon; it keeps turning towards where
// the target will be when a bullet could reach it.
#pragma once
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/presentation/audio.h"
#include "field/humans/human_behaviour.h"

namespace shamble {

class AimDecal;
class CopManager;
class Weapon;
class Zombie;

class ArmedHuman : public HumanBehaviour {
 public:
  enum class CopStates : int { Chase = 0, Freeze = 1, Aiming = 2, Shoot = 3, PostShoot = 4 };

  ArmedHuman() { humanType = HumanType::Armed; }
  // Seconds of the short stop at a waypoint in range, of the later stops before a shot, and between
  // target choices while walking.
  static constexpr float kStopTime = 0.5f;
  static constexpr float kLaterFreezeTime = 1.0f;
  static constexpr float kRetargetTime = 1.0f;

  // What an armed human reports to an observer (the field's log and tests).
  enum class Event : int { State, Shot, NoShot, NoTarget };
  using Sink = void (*)(const ArmedHuman& human, Event event);
  static inline Sink eventSink = nullptr;
  // Prints state changes and shots ("Armed: ..."), built without heap allocation.
  static inline bool logEvents = true;

  // Authored.
  ArmedHumanType armedHumanType = ArmedHumanType::Cop;
  engine::Ref<Weapon> myWeapon;
  engine::Ref<CopManager> copMngr;
  engine::Ref<engine::GameObject> muzzleNode;
  engine::Ref<engine::GameObject> aimEffect;
  engine::AudioClipPtr shoutClip;

  // State.
  float targetSearchTimer = 0;
  engine::Ref<engine::GameObject> curTarget;
  float shootCooldown = 0;
  float stateCooldown = 0;
  float frozenTimer = 0;
  float maxShootCooldown = 0;
  float stopDistSqr = 0;
  float waitBeforeShoot = 0;
  float aimTime = 0;
  bool onFreeze = false;
  engine::Ref<AimDecal> aimDecal;
  CopStates curState = CopStates::Chase;

  // Cop and Swat aim into the middle of a line, navy and soldiers at its front.
  bool IsCop() const {
    return armedHumanType == ArmedHumanType::Cop || armedHumanType == ArmedHumanType::Swat;
  }
  // The registry this human asks (its own, else the scene's).
  CopManager* Registry() const;
  int ShotsFired() const { return shotsFired_; }

  // Last step of Activate: with true the shooting cycle starts over in Chase (the first target has
  // been chosen by then); with false nothing happens.
  void SpecialActivate(bool on) override;
  // Chooses the zombie to chase and plans the path to its cell; without one the old target and path
  // stay. The second argument is not used.
  void GenerateNewPath(AStarAgent* agent, bool zombieInFront) override;

  static const char* StateName(CopStates s);

 protected:
  // Each frame (scaled time) while the human part is enabled on an active body: the stun and dance
  // reset, the no-target stand, the state of the shooting cycle, then the turn towards the aim point.
  void Update() override;
  // When the human part is disabled or the body switched off: as any human, and the aim cone hides.
  void OnDisable() override;

 private:
  // The state's work; false when the frame ends without aiming.
  bool RunState(float dt, engine::GameObject& target);
  void Chase(float dt, engine::GameObject& target);
  // Turns the body (and the shown cone) towards the lead point of the target.
  void Aim(float dt, engine::GameObject& target);
  void Fire(engine::GameObject& target);
  bool InRange(const engine::GameObject& target) const;
  void SetState(CopStates s);
  void ShowAim(bool on);
  void SetFreezePose(bool on);
  void SetShootPose(bool on);
  void Tell(Event e, const char* detail = "");
  // The target's zombie part (what GetComponent gives), kept while the same target stays there.
  const Zombie* TargetZombie(engine::GameObject& target);

  int shotsFired_ = 0;
  engine::Ref<engine::GameObject> aimedObject_;
  engine::Ref<Zombie> aimedZombie_;
};

}  // namespace shamble
