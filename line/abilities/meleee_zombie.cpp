/*
 * Swings on a countdown: the field port stuns the humans in range and fills a shared list, which
 * is then counted by kind for the stats. The cooldown starts only after a hit, while the swing
 * effect is tracked on every staggered update, ready or not. The list belongs to all bats
 * together, so its contents hold only within one update.
 */
#include "line/abilities/meleee_zombie.h"

#include <cstdio>
#include <string>

#include "foundation/field/fx_manager.h"
#include "foundation/field/tracked_effect.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/line/zombie_data_object.h"
#include "line/ports.h"

namespace shamble {

void MeleeeZombie::SpecialActivate(Humanoid& body) {
  SpecialZombieAttribute::SpecialActivate(body);
  batCooldown = 0;
  const ZombieDataObject* t = Tuning();
  batStunTime = t ? t->meleeStunTime : 0.0f;
  maxBatCooldown = t ? t->meleeAttackCooldown : 0.0f;
  // Kept squared, as TryStunHumans takes it: a range of 3 is stored as 9.
  batRangeSqr = t ? t->meleeRange * t->meleeRange : 0.0f;
}

namespace {
// Made when the program starts, not on the first swing.
std::vector<Human*> gStunned = [] {
  constexpr std::size_t kRoom = 256;  // more humans than the pools hold (128 on the shipped beach)
  std::vector<Human*> v;
  v.reserve(kRoom);
  return v;
}();
}  // namespace

std::vector<Human*>& MeleeeZombie::Stunned() {
  return gStunned;
}

void MeleeeZombie::SpecialZombieStaggeredUpdate(float realDelta) {
  Humanoid* body = humanoid.get();
  if (!body) return;
  const engine::Vector3 at = Position();
  // Runs before the cooldown check, so the effect follows the zombie between swings too. An effect
  // that has gone inactive is let go, which allows the next hit to fetch a new one.
  if (engine::GameObject* fx = swingFX.get()) {
    if (fx->activeSelf())
      fx->transform().setPosition(at);
    else
      swingFX.reset();
  }
  if (!CountDown(batCooldown, realDelta)) return;
  std::vector<Human*>& stunned = Stunned();
  // Clearing keeps the reserved room, so refilling needs no allocation up to that size.
  stunned.clear();
  linePorts().humans->TryStunHumans(at, batRangeSqr, batStunTime, stunned);
  // A miss leaves the cooldown at 0, so the next staggered update swings again.
  if (stunned.empty()) return;
  int navy = 0, sharks = 0;
  for (Human* h : stunned) {
    Humanoid* hb = h ? h->humanoid.get() : nullptr;
    if (!hb) continue;
    if (hb->MyType == Characters::Navy) ++navy;
    if (hb->MyType == Characters::Shark) ++sharks;
  }
  // Counts every entry, including those the loop skipped for lack of a body.
  const int n = static_cast<int>(stunned.size());
  const LinePorts& s = linePorts();
  s.stats->IncrementIntStat("STAT_STUN_HUMANS", n);
  s.stats->IncrementIntStat("STAT_STUN_HUMANS_PER_GAME", n);
  s.stats->IncrementIntStat("STAT_STUN_NAVY_SEAL", navy);
  s.stats->IncrementIntStat("STAT_STUN_SHARKS", sharks);
  char what[48];
  std::snprintf(what, sizeof what, "Melee stunned %d", n);
  LogUse(what);
  // While a swing still plays, the bat hits without a new effect or sound.
  if (!swingFX) {
    static const std::string kSwing = "Swing";
    engine::GameObject* fx = FXManager::GetFX(kSwing, true);
    s.sounds->PlayMeleeHit();
    if (fx) {
      const engine::Vector3 facing = body->GetVel();
      // A standing zombie has a zero direction, which gives nothing to look along; the effect then
      // keeps its rotation.
      if (facing.sqrMagnitude() > 0)
        fx->transform().LookAt(fx->transform().position() + facing, engine::Vector3::up());
      if (TrackedEffect* particles = fx->GetComponent<TrackedEffect>()) particles->ActivateParticle(at);
      fx->SetActive(true);
      swingFX = fx;
    }
  }
  batCooldown = maxBatCooldown;
}

}  // namespace shamble
