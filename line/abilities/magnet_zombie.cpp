/*
 * Asks the zombie part each fixed step to attract coins, and borrows an effect for as long as that
 * succeeds. Reset, joining a line and death all end in ReleaseFX, so an effect is not kept across
 * them.
 */
#include "line/abilities/magnet_zombie.h"

#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/line/zombie_data_object.h"

namespace shamble {

void MagnetZombie::ReleaseFX() {
  if (engine::GameObject* fx = magnetFX.get()) fx->SetActive(false);
  magnetFX.reset();
}

void MagnetZombie::SpecialActivate(Humanoid& body) {
  SpecialZombieAttribute::SpecialActivate(body);
  const ZombieDataObject* t = Tuning();
  // Without a line the speed and radius are 0.
  magnetSpeed = t ? t->magnetFlySpeed : 0.0f;
  magnetRadius = t ? t->magnetRadius : 0.0f;
  ReleaseFX();
}

void MagnetZombie::SetLine(ZombieLine* line) {
  SpecialZombieAttribute::SetLine(line);
  ReleaseFX();
}

void MagnetZombie::SpecialZombieUpdate() {
  Zombie* z = ZombiePart();
  if (!z) return;
  if (!z->DoMagnet(nullptr, magnetRadius, magnetSpeed)) {
    ReleaseFX();
    return;
  }
  if (!magnetFX) {
    magnetFX = z->GetMagnetFX();
    // With no effect to be had, the coins are still pulled and the next step asks again. The use
    // is logged once per effect obtained, not every step.
    if (!magnetFX) return;
    LogUse("Magnet pulls coins");
  }
  engine::GameObject* fx = magnetFX.get();
  if (!fx->activeSelf()) fx->SetActive(true);
  fx->transform().setPosition(Position());
}

}  // namespace shamble
