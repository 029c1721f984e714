/*
 * Drives a human on the beach frame by frame and handles what happens to it. Activate resets the
 * timers, reads the tuning and picks a first goal; after that Update moves the body, runs the
 * panic clock, looks ahead for threats and takes the next waypoint when one is reached. The walk
 * rests on targetPos, the waypoint ahead, and on the body's velocity, which has to be aimed again
 * when targetPos changes. Stun and dance hold up the whole walk, while a bite or the body being
 * switched off takes the human out of the registry and the grid.
 */
#include "field/humans/human_behaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/presentation/animator.h"
#include "engine/services/random.h"
#include "field/humans/character_sounds.h"
#include "field/humans/human_data_object.h"
#include "field/humans/humans_manager.h"
#include "field/humans/look_ahead.h"
#include "field/pathing/astar_agent.h"
#include "field/spawning/spawner_manager.h"
#include "field/weapons/bullet.h"
#include "foundation/audio/audio_manager.h"
#include "foundation/field/fx_manager.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/ports.h"

namespace shamble {

namespace {

engine::Vector3 Flat(const engine::Vector3& v) {
  return {v.x, 0.0f, v.z};
}

bool PanickingPartOn(const engine::GameObject* object) {
  for (const Human* human : Human::Panicking())
    if (human->gameObject() == object) return true;
  return false;
}

}  // namespace

// --- tuning and helpers ---

Humanoid* HumanBehaviour::GetHumanoid() const {
  return humanoid.get();
}

SpawnerManager* HumanBehaviour::Spawner() {
  // Asked by every human every frame. The instance found last answers while it is still there, as
  // Instance() would: a registered instance is replaced only once it is gone, and a reset forgets it.
  static engine::Ref<SpawnerManager> kept;
  static const bool hooked = [] {
    engine::Engine::resetting().Add([] { kept.reset(); });
    return true;
  }();
  (void)hooked;
  if (!SpawnerManager::Initialized()) return nullptr;
  if (SpawnerManager* s = kept.get(); s && s->isPresent() && !SpawnerManager::Quitting()) return s;
  SpawnerManager* found = SpawnerManager::Instance();
  kept = found;
  return found;
}

AStarAgent* HumanBehaviour::Agent() const {
  // The lookup is repeated until it finds an agent; from then on the kept reference answers.
  if (!agent_) agent_ = GetComponent<AStarAgent>();
  return agent_.get();
}

CharacterSounds* HumanBehaviour::Sounds() const {
  if (!sounds_) sounds_ = GetComponent<CharacterSounds>();
  return sounds_.get();
}

engine::Animator* HumanBehaviour::LiveAnimator() const {
  Humanoid* body = humanoid.get();
  engine::Animator* a = body ? body->anim.get() : nullptr;
  return a && a->gameObject()->activeInHierarchy() ? a : nullptr;
}

void HumanBehaviour::SetBubble(int state) const {
  if (Humanoid* body = humanoid.get()) body->SetTextBubbleState(static_cast<TextBubbleStates>(state));
}

void HumanBehaviour::Report(HumanEvent event) const {
  if (eventSink) eventSink(*this, event, transform().position());
}

// Asks the entry of the body's character type first and passes the general record's value as the
// fallback. A type without an entry gets an empty CharacterVars, so the same calls serve both
// cases. Panic length and eyesight come from the general record alone.
void HumanBehaviour::ReadTuning() {
  const Humanoid* body = humanoid.get();
  const HumanDataObject* info = body && body->humansInfo ? body->humansInfo : HumanDataObject::Load();
  const CharacterVars* vars =
      body && body->charactersInfo ? body->charactersInfo->Vars(body->MyType) : nullptr;
  const CharacterVars none;
  const CharacterVars& v = vars ? *vars : none;
  baseSpeed_ = v.HumanSpeedOr(info->InitialSpeed());
  speedSpread_ = v.SpeedDeltaOr(info->SpeedDelta());
  panicSpeedFactor_ = v.PanicSpeedMultiplierOr(info->PanicSpeedMultiplier());
  myTiredTime = v.GetTiredTimeOr(info->GetTiredTime());
  myTiredCooldown = v.TiredCooldownOr(info->TiredCooldown());
  panicMaxTime_ = info->PanicMaxTime();
  eyesight_ = info->PanicEyesight();
}

float HumanBehaviour::FreshRoll() const {
  return baseSpeed_ + engine::Random::Range(-speedSpread_, speedSpread_);
}

void HumanBehaviour::SwitchOffStunFx() {
  if (engine::GameObject* fx = stunFx.get()) fx->SetActive(false);
  stunFx.reset();
}

// --- activation ---

void HumanBehaviour::Activate(bool on) {
  boomBoxer.reset();
  if (engine::GameObject* m = model.get()) m->SetActive(on);
  bIsTired = false;
  SetPanic(false);
  stunTime = 0;
  curPanicTimer = 0;
  curTiredTimer = 0;
  zombieFacingTimer = 0;
  // The body has to be found before SetBubble and ReadTuning, which both read it, and the tuning
  // has to be read before FreshRoll, which rolls around the base speed.
  if (!humanoid) humanoid = GetComponent<Humanoid>();
  SetBubble(0);
  ReadTuning();
  curSpeed = FreshRoll();
  if (on) {
    SetUpAgent();
    if (HumansManager* registry = HumansManager::Instance()) registry->HumanSetActive(this, true);
  }
  SwitchOffStunFx();
  SpecialActivate(on);
}

void HumanBehaviour::SetUpAgent() {
  AStarAgent* agent = Agent();
  if (agent) {
    agent->AvoidZombies(true);
    agent->AvoidHumans(true);
    agent->Stop();
  }
  // Without an agent this returns at once, and FaceTarget then aims at whatever targetPos held
  // before.
  GenerateNewPath(agent, false);
  FaceTarget();
}

void HumanBehaviour::FaceTarget() {
  Humanoid* body = humanoid.get();
  if (!body) return;
  body->SetVel(Flat(targetPos - transform().position()));
}

void HumanBehaviour::GenerateNewPath(AStarAgent* agent, bool zombieInFront) {
  SpawnerManager* spawner = Spawner();
  if (!agent || !spawner) return;
  const engine::Vector3 pos = transform().position();
  Humanoid* body = humanoid.get();
  const engine::Vector3 dir = body ? body->GetVel() : engine::Vector3::zero();
  // Measuring from a spot 1000 units behind the human favours the spawn point farthest back. At
  // (10, 0, 5) with velocity (1, 0, 0) the search starts from (-990, 0, 5). With a zero velocity
  // it starts from the human itself and gives the nearest point.
  SpawnPoint* point = zombieInFront ? spawner->GetClosestSpawnPoint(pos - dir * 1000.0f)
                                    : spawner->GetRandomSpawnPoint(false);
  // No point to go to: the human keeps its old goal and waypoint.
  if (!point) return;
  agent->target = point->gameObject();
  agent->Recalc(zombieInFront);
  targetPos = agent->GetNextPos(false);
  if (zombieInFront) Report(HumanEvent::FlightTarget, point->transform().position());
}

// --- the per-frame update ---

void HumanBehaviour::Update() {
  // UpdateStun comes first in the test so that a stun also runs down while the human dances, and
  // it comes before the camera check so that it runs down at full rate off screen.
  if (UpdateStun() || boomBoxer) return;
  Humanoid* body = humanoid.get();
  if (!body) return;
  engine::Transform& t = transform();
  if (SpawnerManager* spawner = Spawner(); spawner && !spawner->IsInCameraView(t.position())) {
    // Off screen, lastUpdated counts the frames still to skip: after drawing 10, ten frames pass
    // and the eleventh runs. That frame moves and ages the human by its own frame time only, so
    // off-screen walking and panic run slower than on screen.
    if (lastUpdated > 0) {
      --lastUpdated;
      return;
    }
    lastUpdated = engine::Random::Range(10, 30);
  }
  const float dt = engine::Time::deltaTime();
  // Taken before the move, because both the corner rule and the final map update need the place
  // where the frame began.
  const engine::Vector3 prev = t.position();
  body->PositionUpdate(curSpeed, dt);
  // Runs before the look-ahead because it counts zombieFacingTimer down, and the look-ahead stays
  // closed until that reaches 0.
  PanicUpdate(dt);
  bool isZombie = false;
  if (zombieFacingTimer <= 0 && ZombieInFront(isZombie)) {
    // A zombie sends the human back the way it came, a panicking human only to a random spawn
    // point. If no new goal is found, the velocity below is simply aimed at the old waypoint
    // again.
    GenerateNewPath(Agent(), isZombie);
    const engine::Vector3 p = t.position();
    body->SetVel(targetPos - engine::Vector3{p.x, targetPos.y, p.z});
    // Sets zombieFacingTimer to one second, which keeps the human on its new course for that time
    // instead of turning again on the next frame.
    UpdateFacingZombie();
  } else if (MathHelpers::HalfSpaceTest(t.position(), targetPos, body->GetVel())) {
    WaypointStep(prev);
  }
  body->RotationUpdate(dt);
  // Comes last because the waypoint step may have shifted the body after its move.
  body->TryUpdatePositionInMap(prev);
}

void HumanBehaviour::WaypointStep(const engine::Vector3& prevPos) {
  // Saved before targetPos is overwritten, since the corner rule compares the old waypoint with
  // the new one.
  const engine::Vector3 oldWaypoint = targetPos;
  AStarAgent* agent = Agent();
  const bool humanInFront = IsHumanInFront();
  if (humanInFront || !agent || agent->IsPathEmpty()) {
    // A human in the way is passed on as if it were a zombie, so this one turns back toward a
    // spawn point behind it. A path that has merely run out leads to a random goal.
    GenerateNewPath(agent, humanInFront);
  } else {
    agent->Recalc(false);
    targetPos = agent->GetNextPos(false);
  }
  CornerRule(oldWaypoint, prevPos);
  FaceTarget();
}

// Removes the overshoot at a turn, so the body doesn't cut across beside the path. Walking along x
// from (4.9, 0, 5) past the waypoint (5, 0, 5), with (5, 0, 6) next, the body is put back on the
// waypoint and then moved 0.1 along z to (5, 0, 5.1). When the path goes straight on, the position
// is left alone.
void HumanBehaviour::CornerRule(const engine::Vector3& oldWaypoint, const engine::Vector3& prevPos) {
  Humanoid* body = humanoid.get();
  if (!body) return;
  const engine::Vector3 d = targetPos - oldWaypoint;
  const engine::Vector3 dir = body->GetVel();
  // A turn means that the heading has a clear part along one axis and the new leg more than half a
  // unit along the other.
  const bool turns = (std::fabs(dir.z) > 0.5f && std::fabs(d.x) > 0.5f) ||
                     (std::fabs(dir.x) > 0.5f && std::fabs(d.z) > 0.5f);
  if (!turns) return;
  engine::Transform& t = transform();
  engine::Vector3 p = t.position();
  p.x = oldWaypoint.x;
  p.z = oldWaypoint.z;
  t.setPosition(p);
  if (p.x != prevPos.x || p.y != prevPos.y || p.z != prevPos.z) {
    const engine::Vector3 toward = Flat(targetPos - p).normalized();
    t.setPosition(p + toward * engine::Vector3::Distance(oldWaypoint, prevPos));
  }
}

// --- look-ahead ---

bool HumanBehaviour::ZombieInFront(bool& bIsZombie) {
  bIsZombie = false;
  // curFrame is the number of looks left before a skipped one. After drawing 3, the next three
  // calls look ahead and the fourth draws again and answers false.
  if (curFrame <= 0) {
    curFrame = engine::Random::Range(1, 10);
    return false;
  }
  --curFrame;
  Humanoid* body = humanoid.get();
  if (!body) return false;
  const engine::Vector3 origin = transform().position(), dir = body->GetVel();
  const int mask = Humanoid::solidsLayer | Humanoid::zombieCollisionMask;
  // Only a zombie or a panicking human ahead makes the answer true: with none within the cast's
  // reach, it is false without casting.
  const bool threatNear = LookAhead::ThreatWithinReach(origin, 1.0f, dir, eyesight_, mask);
  LookAheadCounts& counts = LookAhead::counts;
  if (!threatNear) {
    // With checking on, the cast is made even though the quick test ruled it out, and a threat
    // seen then is counted as wrong.
    ++counts.spared;
    if (!LookAhead::checking) return false;
  } else {
    ++counts.cast;
  }
  const bool seen = ThreatAhead(origin, dir, mask, bIsZombie);
  if (seen) ++counts.threatSeen;
  if (seen && !threatNear) ++counts.wrong;
  return seen;
}

// Judges the first thing the sphere meets and nothing beyond it, so a calm human or another solid
// body hides a zombie behind it.
bool HumanBehaviour::ThreatAhead(const engine::Vector3& origin, const engine::Vector3& dir, int mask,
                                 bool& bIsZombie) const {
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(origin, 1.0f, dir, hit, eyesight_, mask)) return false;
  engine::Collider* c = hit.collider.get();
  if (!c) return false;
  engine::GameObject* other = c->gameObject();
  // Every panicking human part is in the panicking list: a body with none there has no panicking part
  // to look up (a few pointers read instead of a type search through the body's components).
  if (other->CompareTag("Human") && PanickingPartOn(other)) {
    // bIsZombie stays false here, as ZombieInFront set it, which is how Update tells the two
    // threats apart.
    if (const HumanBehaviour* h = other->GetComponent<HumanBehaviour>(); h && h->bIsPanic()) return true;
  }
  bIsZombie = other->CompareTag("Zombie");
  return bIsZombie;
}

bool HumanBehaviour::IsHumanInFront() const {
  Humanoid* body = humanoid.get();
  if (!body) return false;
  engine::RaycastHit hit;
  if (!engine::Physics::SphereCast(transform().position(), 0.7f, body->GetVel(), hit, 1.5f,
                                   Humanoid::solidsLayer))
    return false;
  engine::Collider* c = hit.collider.get();
  return c && c->gameObject()->CompareTag("Human");
}

// --- stun, dance, bite ---

void HumanBehaviour::Stun(float time) {
  // A new stun replaces the time left and does not add to it: with 1 second to go, Stun(3) gives
  // 3.
  stunTime = time;
  SetPanic(false);
  SetBubble(static_cast<int>(TextBubbleStates::Stunned));
  if (engine::Animator* a = LiveAnimator()) {
    a->SetTrigger(Humanoid::Params().Stun);
    a->SetBool(Humanoid::Params().IsStunned, true);
  }
  const engine::Vector3 pos = transform().position();
  // While an effect is still held from an earlier stun, it is only moved to the human, and the
  // Knockout effect isn't spawned again.
  if (!stunFx) {
    stunFx = FXManager::GetFX("Stun", false);
    FXManager::SpawnFX("Knockout", pos);
  }
  if (engine::GameObject* fx = stunFx.get()) {
    fx->transform().setPosition(pos);
    fx->SetActive(true);
  }
  Report(HumanEvent::Stunned);
}

bool HumanBehaviour::UpdateStun() {
  if (stunTime <= 0) return false;
  stunTime -= engine::Time::deltaTime();
  if (stunTime > 0) return true;
  stunTime = 0;
  SetBubble(0);
  if (engine::Animator* a = LiveAnimator()) a->SetBool(Humanoid::Params().IsStunned, false);
  SwitchOffStunFx();
  Report(HumanEvent::StunOver);
  // False in the very frame the stun ends, so Update goes on to walk in that frame unless a dance
  // holds it.
  return false;
}

void HumanBehaviour::DoBoombox(engine::GameObject* boomboxer, bool& playSound) {
  // Repeated calls from the same carrier change nothing, so the sound and the event come once per
  // dance. Another carrier takes the dancer over directly, without a DanceEnd between.
  if (!boomboxer || boomBoxer.get() == boomboxer) return;
  if (playSound) {
    CharacterSounds* sounds = Sounds();
    if (sounds) sounds->Party();
    playSound = !(sounds && sounds->partySound);
  }
  boomBoxer = boomboxer;
  if (Humanoid* body = humanoid.get()) {
    body->DoBoombox();
    body->RotateTowardsCamera();
  }
  Report(HumanEvent::DanceStart);
}

void HumanBehaviour::StopBoombox(engine::GameObject* boomboxer) {
  // Only the carrier being danced to can end the dance; a call from any other is ignored.
  if (!boomBoxer || boomBoxer.get() != boomboxer) return;
  boomBoxer.reset();
  if (Humanoid* body = humanoid.get()) body->StopBoombox();
  Report(HumanEvent::DanceEnd);
}

void HumanBehaviour::Kill() {
  // Cleared directly and not through StopBoombox, so a bite during a dance reports Bitten but no
  // DanceEnd.
  boomBoxer.reset();
  Humanoid* body = humanoid.get();
  if (body) body->StopBoombox();
  MapManager::ClearTileFromHumanoid(gameObject());
  if (engine::GameObject* m = model.get()) m->SetActive(false);
  SetBubble(0);
  if (CharacterSounds* sounds = Sounds()) sounds->Death();
  if (AudioManager::Initialized())
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayZombieBite(transform().position());
  SwitchOffStunFx();
  if (HumansManager* registry = HumansManager::Instance()) registry->HumanSetActive(this, false);
  Report(HumanEvent::Bitten);
}

void HumanBehaviour::ChooseRandomTarget(bool bDo180Turn) {
  Humanoid* body = humanoid.get();
  if (!body) return;
  const engine::Vector3 dir = body->GetVel();
  // Without the 180 option the new goal lies across the present heading: a human walking along z
  // gets one along x. With it, the axis is drawn at random. The sign is random either way, and the
  // clamp to 0 to 24 can shorten the walk: from x 22, 5 cells on ends at 24.
  const bool alongX = bDo180Turn ? engine::Random::Range(0, 2) == 0 : std::fabs(dir.x) <= 0.1f;
  const int cells = engine::Random::Range(3, 11) * (engine::Random::Range(0, 2) == 0 ? -1 : 1);
  engine::Vector3 p = transform().position();
  if (alongX)
    p.x = std::clamp(p.x + static_cast<float>(cells), 0.0f, 24.0f);
  else
    p.z = std::clamp(p.z + static_cast<float>(cells), 0.0f, 24.0f);
  targetPos = p;
  FaceTarget();
}

// --- lifecycle and contacts ---

void HumanBehaviour::OnDisable() {
  SwitchOffStunFx();
  if (HumansManager* registry = HumansManager::Instance()) registry->HumanSetActive(this, false);
  // However the human left (bitten, shot, blasted, cleared, converted), its cells are free again.
  MapManager::ClearTileFromHumanoid(gameObject());
}

void HumanBehaviour::OnTriggerEnter(engine::Collider& other) {
  Humanoid* body = humanoid.get();
  if (!enabled() || !body || !body->bIsHuman) return;
  engine::GameObject* obj = other.gameObject();
  if (obj->CompareTag("Bullet")) {
    Bullet* bullet = obj->GetComponentInParent<Bullet>();
    if (!bullet || bullet->HumanBullet()) return;  // humans' bullets pass through humans
    FXManager::SpawnFX("ZombieAttack", transform().position());
    bullet->DisableWith(Bullet::Outcome::Hit);
    // Reported before the body is switched off, so the observer still sees the human in place.
    Report(HumanEvent::Shot);
    body->Disable();
    engine::Transform* owner = bullet->Owner();
    // The human is gone by now; what follows is only counting, and it needs a shooter that has a
    // Humanoid.
    if (!owner || !owner->gameObject()->GetComponent<Humanoid>()) return;
    const LinePorts& stats = linePorts();
    // The counts add up: an armed Swat raises the ranged, the SWAT and the general count by one
    // each.
    if (humanType == HumanType::Armed) stats.stats->IncrementIntStat("STAT_SHOOT_RANGED_ATTACKERS", 1);
    switch (body->MyType) {
      case Characters::Swat:
        stats.stats->IncrementIntStat("STAT_SHOOT_SWAT", 1);
        break;
      case Characters::Soldier:
        stats.stats->IncrementIntStat("STAT_SHOOT_SOLDIERS", 1);
        break;
      case Characters::Cop:
        stats.stats->IncrementIntStat("STAT_SHOOT_COPS", 1);
        break;
      default:
        break;
    }
    stats.stats->IncrementIntStat("STAT_DESTROY_HUMANS", 1);
  } else if (obj->CompareTag("BombExplosion")) {
    Report(HumanEvent::Blasted);
    body->Disable();
  }
}

}  // namespace shamble
