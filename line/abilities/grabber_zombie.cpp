/*
 * Runs a grab on a countdown: the field port picks a human within range, the line queues its body,
 * and the full cooldown starts. SpecialActivate copies the tuning from the line, so the line has
 * to be set before it for those values to count.
 */
#include "line/abilities/grabber_zombie.h"

#include <string>

#include "foundation/field/fx_manager.h"
#include "line/body/human.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

void GrabberZombie::SpecialActivate(Humanoid& body) {
  SpecialZombieAttribute::SpecialActivate(body);
  const ZombieDataObject* t = Tuning();
  // Without a line, the defaults of a fresh ZombieDataObject stand in, not zero.
  maxGrabCooldown = t ? t->grabCooldown : ZombieDataObject{}.grabCooldown;
  grabRange = t ? t->grabRange : ZombieDataObject{}.grabRange;
  curGrabCooldown = 0;
}

void GrabberZombie::SpecialZombieStaggeredUpdate(float realDelta) {
  if (!CountDown(curGrabCooldown, realDelta)) return;
  // Set before the search, so each early return below waits 0.1 s; a grab overwrites it with the
  // full cooldown.
  curGrabCooldown = kRetryTime;
  ZombieLine* line = myLine.get();
  if (!humanoid || !line) return;
  Human* human = linePorts().humans->TryGrabHuman(Position(), grabRange);
  if (!human) return;
  linePorts().stats->IncrementIntStat("STAT_GRAB_HUMANS", 1);
  linePorts().stats->IncrementIntStat("STAT_GRAB_HUMANS_PER_GAME", 1);
  curGrabCooldown = maxGrabCooldown;
  static const std::string kZombieHand = "ZombieHand";
  FXManager::SpawnFX(kZombieHand, human->transform().position());
  engine::Ref<Human> grabbed = human;
  line->AddZombieToQueue(human->gameObject(), true);
  if (Human* h = grabbed.get()) h->Kill();
  LogUse("Grabber grabbed a human");
}

}  // namespace shamble
