/*
 * Alternates between a pause and a song, driven by the staggered update. One timer, curTimer,
 * measures both phases and is zeroed at each switch, while the durations come from the tuning
 * record in SpecialActivate and are 0 without one. SetLine returns to the pause but leaves the
 * timer as it is.
 */
#include "line/abilities/boombox_zombie.h"

#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/line/zombie_data_object.h"

namespace shamble {

void BoomboxZombie::SpecialActivate(Humanoid& body) {
  SpecialZombieAttribute::SpecialActivate(body);
  const ZombieDataObject* t = Tuning();
  boomboxRadius = t ? t->boomboxerRadius : 0.0f;
  maxBoomboxTime = t ? t->boomboxerSingTime : 0.0f;
  boomboxCooldown = t ? t->boomboxerCooldown : 0.0f;
  curState = State::Normal;
}

void BoomboxZombie::SetLine(ZombieLine* line) {
  SpecialZombieAttribute::SetLine(line);
  Humanoid* body = humanoid.get();
  if (!body) return;
  body->SetTextBubbleState(TextBubbleStates::None);
  if (Zombie* z = ZombiePart()) z->StopBoombox();
  curState = State::Normal;
}

void BoomboxZombie::SpecialZombieStaggeredUpdate(float realDelta) {
  Humanoid* body = humanoid.get();
  Zombie* z = ZombiePart();
  // Without a body or its zombie part the timer stands still, so neither phase moves on.
  if (!body || !z) return;
  if (curState == State::Boombox) {
    // Repeated on each update of the song, including the last one, where StopBoombox follows it.
    z->PlayBoombox(boomboxRadius);
    curTimer += realDelta;
    if (Reached(curTimer, maxBoomboxTime)) {
      body->SetTextBubbleState(TextBubbleStates::None);
      curTimer = 0;
      curState = State::Normal;
      z->StopBoombox();
      LogUse("Boomboxer stopped the music");
    }
    return;
  }
  curTimer += realDelta;
  if (Reached(curTimer, boomboxCooldown)) {
    // The music starts with the next staggered update.
    body->SetTextBubbleState(TextBubbleStates::Boombox);
    curTimer = 0;
    curState = State::Boombox;
    LogUse("Boomboxer starts the music");
  }
}

}  // namespace shamble
