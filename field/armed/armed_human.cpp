/*
 * Runs a shooting cycle as a state machine: Chase walks from waypoint to waypoint until one is
 * reached within range, then Freeze, Aiming, Shoot and PostShoot follow, and the cycle goes back
 * to Freeze or Chase depending on range. Update deals with stuns and lost targets first, then runs
 * the state and lets Aim turn the body. SpecialActivate has to come before that, as it loads the
 * range and times. GenerateNewPath sets the target and waypoint that the states work on, and Fire
 * shoots along the direction Aim has turned the body to.
 */
#include "field/armed/armed_human.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/presentation/animator.h"
#include "field/acts/acts_data_object.h"
#include "field/armed/aim_decal.h"
#include "field/armed/cop_manager.h"
#include "field/pathing/astar_agent.h"
#include "field/weapons/aim_lead.h"
#include "field/weapons/weapon.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/line/zombie_line.h"

namespace shamble {

namespace {

float FlatSqrDist(const engine::Vector3& a, const engine::Vector3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

// Stops at zero, so a caller's test for <= 0 succeeds on the frame the time runs out, and at once
// for a time of zero.
float CountDown(float& t, float dt) {
  t = std::max(0.0f, t - dt);
  return t;
}

}  // namespace

const char* ArmedHuman::StateName(CopStates s) {
  switch (s) {
    case CopStates::Chase:
      return "Chase";
    case CopStates::Freeze:
      return "Freeze";
    case CopStates::Aiming:
      return "Aiming";
    case CopStates::Shoot:
      return "Shoot";
    case CopStates::PostShoot:
      return "PostShoot";
  }
  return "?";
}

CopManager* ArmedHuman::Registry() const {
  if (CopManager* own = copMngr.get()) return own;
  return CopManager::Instance();
}

// The sink hears each event even with logEvents off. snprintf cuts a line that would not fit the
// buffer.
void ArmedHuman::Tell(Event e, const char* detail) {
  if (eventSink) eventSink(*this, e);
  if (!logEvents) return;
  char line[160];
  const engine::Vector3 p = transform().position();
  const char* what = e == Event::State    ? "state"
                     : e == Event::Shot   ? "shot"
                     : e == Event::NoShot ? "no shot"
                                          : "no target";
  // "Armed: Cop state at (x, z): Aiming", "Armed: Cop shot at (x, z)", "... no shot at (x, z) (no target)".
  const char* state = e == Event::State ? StateName(curState) : "";
  std::snprintf(line, sizeof line, "Armed: %s %s at (%.1f, %.1f)%s%s%s%s", ArmedHumanTypeName(armedHumanType),
                what, p.x, p.z, *state ? ": " : "", state, *detail ? " " : "", detail);
  engine::Log::Info(line);
}

// Setting the current state again does nothing, which lets the stun branch of Update call this
// every frame without repeated reports.
void ArmedHuman::SetState(CopStates s) {
  if (curState == s) return;
  curState = s;
  Tell(Event::State);
}

void ArmedHuman::ShowAim(bool on) {
  if (engine::GameObject* fx = aimEffect.get(); fx && fx->activeSelf() != on) fx->SetActive(on);
}

void ArmedHuman::SetFreezePose(bool on) {
  if (engine::Animator* a = LiveAnimator()) a->SetBool(Humanoid::Params().Freeze, on);
}

void ArmedHuman::SetShootPose(bool on) {
  if (engine::Animator* a = LiveAnimator()) a->SetBool(Humanoid::Params().Shoot, on);
}

// --- activation and target choice ---

void ArmedHuman::SpecialActivate(bool on) {
  if (!on) return;
  // Written directly and not through SetState, so a reused body reports no state change here.
  curState = CopStates::Chase;
  targetSearchTimer = shootCooldown = stateCooldown = frozenTimer = 0;
  onFreeze = false;
  if (Weapon* w = myWeapon.get()) w->bHumanWeapon = true;
  SetFreezePose(false);
  SetShootPose(false);
  const Humanoid* body = humanoid.get();
  const CharactersDataObject* roster =
      body && body->charactersInfo ? body->charactersInfo : CharactersDataObject::Load();
  const CharacterVars* vars = roster && body ? roster->Vars(body->MyType) : nullptr;
  const float range = vars ? vars->shootRange : 0.0f;
  // Squared to match FlatSqrDist, which ignores height: a range of 5 gives 25, and a target 3
  // across and 4 deep is just in range. Without character data the range is 0.
  stopDistSqr = range * range;
  maxShootCooldown = vars ? vars->shootCooldown : 0.0f;
  waitBeforeShoot = vars ? vars->waitBeforeShoot : 0.0f;
  aimTime = vars ? vars->aimTime : 0.0f;
  ShowAim(false);
  if (engine::GameObject* fx = aimEffect.get()) aimDecal = fx->GetComponentInChildren<AimDecal>(true);
}

void ArmedHuman::GenerateNewPath(AStarAgent* agent, bool) {
  targetSearchTimer = 0;
  CopManager* registry = Registry();
  Zombie* zombie = registry ? registry->FindClosestZombie(transform().position(), IsCop()) : nullptr;
  if (!zombie) return;  // the old target and path stay
  curTarget = zombie->gameObject();
  // Without an agent the target still changes, but targetPos keeps the old waypoint.
  if (!agent) return;
  agent->AvoidZombies(false);
  agent->target = zombie->gameObject();
  // The agent needs its new target before it plans, and the waypoint is read after that so it
  // belongs to the new path.
  agent->Recalc(true);
  targetPos = agent->GetNextPos(false);
}

// --- the per-frame update ---

void ArmedHuman::Update() {
  if (engine::Animator* a = LiveAnimator()) a->SetBool(Humanoid::Params().HumanPanic, true);
  // A stun or dance throws away a started aim. shootCooldown keeps what is left and does not run
  // down meanwhile; an unfinished stop is completed in Chase afterwards.
  if (UpdateStun() || boomBoxer) {
    SetState(CopStates::Chase);
    SetShootPose(false);
    ShowAim(false);
    return;
  }
  engine::GameObject* target = curTarget.get();
  if (!target || !target->activeInHierarchy()) {
    CopManager* registry = Registry();
    if (registry && registry->PlayerHeadActive()) {
      GenerateNewPath(Agent(), false);
      if (curTarget.get() || onFreeze) return;
    }
    // Nothing to chase: the human stands until a target is found.
    if (!onFreeze) Tell(Event::NoTarget);
    SetFreezePose(true);
    // Marks the stand as begun, so NoTarget is reported once and not every frame. Chase clears the
    // mark when it runs again and frozenTimer is zero.
    onFreeze = true;
    return;
  }
  const float dt = engine::Time::deltaTime();
  if (RunState(dt, *target)) Aim(dt, *target);
}

bool ArmedHuman::InRange(const engine::GameObject& target) const {
  return FlatSqrDist(target.transform().position(), transform().position()) <= stopDistSqr;
}

bool ArmedHuman::RunState(float dt, engine::GameObject& target) {
  switch (curState) {
    case CopStates::Chase:
      Chase(dt, target);
      break;
    case CopStates::Freeze:
      ShowAim(true);
      if (AimDecal* decal = aimDecal.get()) decal->SetArc(1.0f);
      if (CountDown(stateCooldown, dt) <= 0) {
        SetState(CopStates::Aiming);
        stateCooldown = aimTime;
      }
      break;
    case CopStates::Aiming:
      if (CountDown(stateCooldown, dt) <= 0) {
        SetShootPose(true);
        SetBubble(0);
        SetState(CopStates::Shoot);
        // Shoot does not use this time. It is left for the Freeze that may follow PostShoot, so
        // repeat shots wait 1 second there instead of waitBeforeShoot.
        stateCooldown = kLaterFreezeTime;
      } else if (AimDecal* decal = aimDecal.get(); decal && aimTime > 0) {
        // The share of time left: with aimTime 2 and 0.5 seconds to go this is 0.25, a half-angle
        // of 6.25 degrees. The test on aimTime keeps the division from zero.
        decal->SetArc(stateCooldown / aimTime);
      }
      break;
    case CopStates::Shoot:
      Fire(target);
      // Starts even when Fire skipped the volley, so a failed shot takes as long as a real one.
      shootCooldown = maxShootCooldown;
      SetState(CopStates::PostShoot);
      break;
    case CopStates::PostShoot:
      ShowAim(false);
      if (CountDown(shootCooldown, dt) <= 0) {
        SetShootPose(false);
        if (InRange(target)) {
          SetState(CopStates::Freeze);
        } else {
          // onFreeze is still set and frozenTimer runs only in Chase, so the human first stands
          // out the rest of its stop there before it walks.
          SetFreezePose(false);
          SetState(CopStates::Chase);
        }
      }
      break;
  }
  return true;
}

void ArmedHuman::Chase(float dt, engine::GameObject& target) {
  Humanoid* body = humanoid.get();
  if (!body) return;
  engine::Transform& t = transform();
  const engine::Vector3 start = t.position();
  targetSearchTimer += dt;
  CountDown(shootCooldown, dt);
  CountDown(frozenTimer, dt);
  if (onFreeze) {
    if (frozenTimer > 0) return;  // a short stop: no move and no grid report
    onFreeze = false;
    SetFreezePose(false);
  }
  body->PositionUpdate(curSpeed, dt);
  // Range and path are looked at only when a waypoint is reached; between waypoints the body walks
  // on even with the target in range.
  if (MathHelpers::HalfSpaceTest(t.position(), targetPos, body->GetVel())) {
    if (InRange(target)) {
      engine::Vector3 p = t.position();
      // Snaps to the waypoint on the ground plane and keeps the height.
      p.x = targetPos.x;
      p.z = targetPos.z;
      t.setPosition(p);
      SetFreezePose(true);
      onFreeze = true;
      frozenTimer = kStopTime;
      // While the cooldown still runs, the human just makes the short stop and remains in Chase.
      if (shootCooldown <= 0) {
        // Opened to full before it is shown, or the narrow red cone of the last shot would appear
        // first.
        if (AimDecal* decal = aimDecal.get()) decal->SetArc(1.0f);
        if (shoutClip && AudioManager::Initialized())
          if (AudioManager* audio = AudioManager::Instance()) audio->Play(shoutClip, p, 1.0f, 1.0f);
        ShowAim(true);
        SetBubble(static_cast<int>(TextBubbleStates::Freeze));
        SetState(CopStates::Freeze);
        stateCooldown = waitBeforeShoot;
      }
    } else {
      // Saved because both branches below may overwrite targetPos and CornerRule needs the earlier
      // one.
      const engine::Vector3 oldWaypoint = targetPos;
      AStarAgent* agent = Agent();
      // A blocked way, a used-up path or a choice more than a second old leads to a new choice of
      // target; otherwise the path to the same target is planned afresh. The agent test must
      // precede IsPathEmpty.
      if (IsHumanInFront() || !agent || agent->IsPathEmpty() || targetSearchTimer > kRetargetTime) {
        GenerateNewPath(agent, false);
      } else {
        agent->Recalc(true);
        targetPos = agent->GetNextPos(false);
      }
      CornerRule(oldWaypoint, start);
      FaceTarget();
    }
  }
  // Takes the position from before the move; once PositionUpdate has run, each branch ends up
  // here, the snap included.
  body->TryUpdatePositionInMap(start);
}

void ArmedHuman::Fire(engine::GameObject& target) {
  Weapon* weapon = myWeapon.get();
  Humanoid* body = humanoid.get();
  engine::GameObject* container = body ? body->bodyContainer.get() : nullptr;
  if (!weapon || !container || !target.activeInHierarchy()) {
    // Nothing to shoot with or at: the volley is skipped, the cycle goes on.
    Tell(Event::NoShot, !weapon ? "(no weapon)" : "(no target)");
    return;
  }
  // The volley leaves where the body faces, not straight at the target, so the lead and any
  // unfinished turn from Aim carry into it.
  engine::Vector3 fwd = container->transform().forward();
  fwd.y = 0;
  fwd = fwd.normalized();
  // A unit vector passes with 1. The negated comparison also catches NaN, which a plain <= would
  // let through.
  if (!(fwd.sqrMagnitude() > 0.5f)) {
    Tell(Event::NoShot, "(no direction)");
    return;
  }
  engine::Transform* spawn = &transform();
  engine::Transform* fx = muzzleNode ? &muzzleNode->transform() : spawn;
  weapon->ShootWeapon(spawn, spawn, fx, fwd);
  ++shotsFired_;
  Tell(Event::Shot);
}

// --- aiming ---

const Zombie* ArmedHuman::TargetZombie(engine::GameObject& target) {
  // A body's zombie part is added when it is built and stays: while it is there it is the first.
  if (Zombie* kept = aimedZombie_.get(); kept && aimedObject_.get() == &target && kept->isPresent())
    return kept;
  Zombie* zombie = target.GetComponent<Zombie>();
  // A missing part is stored as null, which the test above does not accept, so the lookup repeats
  // on the next call.
  aimedObject_ = &target;
  aimedZombie_ = zombie;
  return zombie;
}

void ArmedHuman::Aim(float dt, engine::GameObject& target) {
  const Zombie* zombie = TargetZombie(target);
  const ZombieLine* line = zombie ? zombie->GetLine() : nullptr;
  // A target without a zombie part or a line leaves the body and cone facing as they were.
  if (!line) return;
  // A standing line makes the velocity zero, so the aim point is the target itself.
  const float speed = line->IsMoving() ? line->GetCurSpeed() : 0.0f;
  engine::Vector3 v = zombie->GetVel() * speed;
  v.y = 0;
  const float bulletSpeed = myWeapon ? myWeapon->BulletSpeed() : 0.0f;
  const engine::Vector3 own = transform().position();
  const engine::Vector3 at = target.transform().position();
  // AimLead aims straight where no lead time exists (the target as fast as the bullet), so no NaN
  // reaches the rotation.
  const AimLead lead = AimLead::Solve(own, at, v, bulletSpeed);
  if (lead.result == AimLead::Result::NoHit) {
    engine::Log::Warning("Ranged Human Aim: No possible hit on target");
    return;
  }
  float yaw = 0;
  Humanoid* body = humanoid.get();
  if (engine::GameObject* container = body ? body->bodyContainer.get() : nullptr;
      container && AimLead::YawTowards(own, lead.aimPoint, yaw)) {
    engine::Transform& ct = container->transform();
    ct.setLocalRotation(AimLead::TurnTowardsYaw(ct.localRotation(), yaw, dt));
  }
  engine::GameObject* fx = aimEffect.get();
  if (!fx || !fx->activeSelf()) return;
  // The cone points at where the target is now, while the body above turns to the lead point.
  engine::Vector3 to = at - own;
  to.y = 0;
  if (to.sqrMagnitude() < 1e-8f) return;
  engine::Transform& ft = fx->transform();
  // The share is capped at 1: a frame of 0.02 seconds covers 40 percent of the remaining turn, one
  // of 0.05 or more all of it.
  const engine::Quaternion turned = engine::Quaternion::Slerp(
      ft.rotation(), engine::Quaternion::LookRotation(to.normalized(), engine::Vector3::up()),
      std::min(1.0f, 20.0f * dt));
  // The next Slerp starts from the stored rotation, so a NaN written once would stay.
  if (std::isfinite(turned.x) && std::isfinite(turned.y) && std::isfinite(turned.z) &&
      std::isfinite(turned.w))
    ft.setRotation(turned);
}

void ArmedHuman::OnDisable() {
  ShowAim(false);
  HumanBehaviour::OnDisable();
}

}  // namespace shamble
