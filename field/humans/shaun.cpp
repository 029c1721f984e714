/*
 * Runs a three-state hunt: Chase walks the path towards a zombie, Hit swings on the next free
 * update, and RunAway borrows the ordinary human update until the bat cooldown ends. EnterChase is
 * the way back into Chase and picks the target and the path. SpecialActivate must run first,
 * because it sets the reach and the cooldown that the states use. Stun and dancing suspend the
 * whole cycle, cooldown included.
 */
#include "field/humans/shaun.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/presentation/animator.h"
#include "field/humans/human_data_object.h"
#include "field/pathing/astar_agent.h"
#include "field/ports.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/field/fx_manager.h"
#include "foundation/field/tracked_effect.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"

namespace shamble {

void Shaun::SpecialActivate(bool on) {
  if (!on) return;
  EnterChase();
  targetSearchTimer = 0;
  batCooldown = 0;
  const HumanDataObject* vars = humanVars ? humanVars : HumanDataObject::LoadShaun();
  maxBatCooldown = vars->MeleeCooldown();
  // Squared once here for the comparison in ChaseStep: the default reach of 1.2 becomes 1.44.
  batRangeSqr = vars->MeleeRange() * vars->MeleeRange();
}

// The state becomes Chase even when there is no agent or no zombie to find. Update then calls this
// again on each free frame until a live target turns up.
void Shaun::EnterChase() {
  SetBubble(static_cast<int>(TextBubbleStates::Freeze));
  curState = ShaunStates::Chase;
  targetSearchTimer = 0;
  AStarAgent* agent = Agent();
  if (!agent) return;
  engine::GameObject* zombie = fieldPorts().cops->FindClosestZombie(transform().position(), true);
  if (!zombie) return;  // the old target stays
  curTarget = zombie;
  agent->AvoidZombies(false);
  agent->target = zombie;
  agent->Recalc(true);
  targetPos = agent->GetNextPos(false);
}

void Shaun::Update() {
  // This comes before the stun check, so the effect follows him even while he is held. Once the
  // effect has switched itself off, the reference is dropped, which lets the next swing start a
  // new one.
  if (engine::GameObject* fx = swingFX.get()) {
    if (fx->activeSelf())
      fx->transform().setPosition(transform().position());
    else
      swingFX.reset();
  }
  // UpdateStun is called first, so it runs even while he dances.
  if (UpdateStun() || boomBoxer) return;
  const float dt = engine::Time::deltaTime();
  batCooldown = std::max(0.0f, batCooldown - dt);
  if (engine::Animator* a = LiveAnimator()) a->SetBool(Humanoid::Params().HumanPanic, true);
  engine::GameObject* target = curTarget.get();
  const bool targetLive = target && target->activeInHierarchy();
  if (!targetLive && curState == ShaunStates::Chase) {
    EnterChase();
    return;
  }
  switch (curState) {
    case ShaunStates::RunAway:
      // With the default cooldown of 3 he runs for about three seconds of free time, then hunts
      // again.
      if (batCooldown <= 0)
        EnterChase();
      else
        HumanBehaviour::Update();
      break;
    case ShaunStates::Hit:
      // The target may have gone since ChaseStep chose Hit. Then there is no swing and no new
      // cooldown, so the following RunAway step goes straight back to the chase.
      if (targetLive) {
        if (Zombie* z = target->GetComponent<Zombie>()) z->TryHitZombie();
        SetBubble(0);
        batCooldown = maxBatCooldown;
        Report(HumanEvent::Swing, target->transform().position());
        // While an earlier swing effect is still showing, the hit counts but starts no second
        // sound or effect.
        if (!swingFX) {
          if (AudioManager::Initialized())
            if (AudioManager* audio = AudioManager::Instance()) audio->PlayMeleeHit();
          swingFX = FXManager::GetFX("Swing", true);
          if (engine::GameObject* fx = swingFX.get()) {
            Humanoid* body = humanoid.get();
            const engine::Vector3 dir = body ? body->GetVel() : engine::Vector3::forward();
            fx->transform().setRotation(engine::Quaternion::LookRotation(dir, engine::Vector3::up()));
            if (auto* ctrl = fx->GetComponent<TrackedEffect>())
              ctrl->ActivateParticle(transform().position());
            fx->SetActive(true);
          }
        }
      }
      curState = ShaunStates::RunAway;
      GenerateNewPath(Agent(), true);
      break;
    case ShaunStates::Chase:
      ChaseStep();
      break;
  }
  // Face the target.
  target = curTarget.get();
  Humanoid* body = humanoid.get();
  if (!target || !body || !body->bodyContainer) return;
  engine::Transform& c = body->bodyContainer->transform();
  const engine::Vector3 up =
      body->rotationContainer ? body->rotationContainer->transform().up() : engine::Vector3::up();
  const engine::Vector3 look = target->transform().position() - transform().position();
  // A zero vector has no direction to look along.
  if (look.sqrMagnitude() <= 0.0f) return;
  // Turns by a share of the remaining angle: a frame of 0.02 s covers 0.4 of it, and from 0.05 s
  // the clamp completes the turn at once.
  c.setLocalRotation(engine::Quaternion::Slerp(c.localRotation(), engine::Quaternion::LookRotation(look, up),
                                               std::min(1.0f, dt * 20.0f)));
}

void Shaun::ChaseStep() {
  Humanoid* body = humanoid.get();
  engine::GameObject* target = curTarget.get();
  if (!body || !target) return;
  const float dt = engine::Time::deltaTime();
  engine::Transform& t = transform();
  const engine::Vector3 prev = t.position();
  targetSearchTimer += dt;
  // Reach is tested before moving, so he stops where he stands. With the default 1.44, a zombie
  // 1.1 away (1.21) is hit and one 1.5 away (2.25) is not.
  if ((target->transform().position() - prev).sqrMagnitude() <= batRangeSqr) {
    curState = ShaunStates::Hit;
    return;
  }
  body->PositionUpdate(curSpeed, dt);
  if (MathHelpers::HalfSpaceTest(t.position(), targetPos, body->GetVel())) {
    // Saved because both branches below can overwrite targetPos, and CornerRule needs the waypoint
    // just reached.
    const engine::Vector3 oldWaypoint = targetPos;
    AStarAgent* agent = Agent();
    // A new zombie is sought only on reaching a waypoint, so the one-second timer takes effect
    // there and not in the middle of a leg.
    if (IsHumanInFront() || !agent || agent->IsPathEmpty() || targetSearchTimer > 1.0f) {
      EnterChase();
    } else {
      agent->Recalc(true);
      targetPos = agent->GetNextPos(false);
    }
    CornerRule(oldWaypoint, prev);
    FaceTarget();
  }
  // Comes after all movement, with the position from before the step.
  body->TryUpdatePositionInMap(prev);
}

}  // namespace shamble
