// The human's panic and tiredness: the panic clock, tiring while panicking, resting while calm, and
// the start or renewal of a panic.
#include <algorithm>

#include "engine/core/time.h"
#include "engine/presentation/animator.h"
#include "engine/services/random.h"
#include "field/humans/character_sounds.h"
#include "field/humans/human_behaviour.h"
#include "line/body/humanoid.h"

namespace shamble {

// Panicking, resting and calm exclude each other here, so a tired human gets no rest while it
// panics. curTiredTimer serves all three: it counts up in panic, down from the cooldown at rest,
// and back toward 0 when calm.
void HumanBehaviour::PanicUpdate(float delta) {
  if (bIsPanic()) {
    UpdateInPanic();
  } else if (bIsTired) {
    // Resting. A rest timer that lands exactly on 0 ends the rest too (a fixed frame time can do that).
    if (curTiredTimer > 0) {
      curTiredTimer -= delta;
      if (curTiredTimer <= 0) {
        bIsTired = false;
        if (Humanoid* body = humanoid.get()) body->SetTired(false);
        curTiredTimer = 0;
        curSpeed = FreshRoll();
        Report(HumanEvent::TiredOff);
      }
    }
  } else {
    SetBubble(0);
    // Tiredness fades as fast as it grew: 4 seconds of panic and 1 of calm leave 3, so the next
    // panic tires the human sooner.
    curTiredTimer = std::max(0.0f, curTiredTimer - delta);
  }
  zombieFacingTimer = std::max(0.0f, zombieFacingTimer - delta);
}

void HumanBehaviour::UpdateInPanic() {
  const float dt = engine::Time::deltaTime();
  if (bIsTired) {
    // Rolled anew each frame, so a tired human's pace wavers around half its base speed.
    curSpeed = FreshRoll() * 0.5f;
  } else {
    curTiredTimer += dt;
    if (curTiredTimer >= myTiredTime) {
      curSpeed = FreshRoll() * 0.5f;
      curTiredTimer = myTiredCooldown;
      bIsTired = true;
      if (Humanoid* body = humanoid.get()) body->SetTired(true);
      SetBubble(static_cast<int>(TextBubbleStates::Tired));
      if (CharacterSounds* sounds = Sounds()) sounds->LeTired();
      Report(HumanEvent::TiredOn);
    }
  }
  curPanicTimer += dt;
  if (curPanicTimer >= panicMaxTime_) StopPanic();
}

void HumanBehaviour::StopPanic() {
  // A tired human keeps its halved speed until the rest ends in PanicUpdate.
  if (!bIsTired) curSpeed = FreshRoll();
  curPanicTimer = 0;
  SetPanic(false);
  if (engine::Animator* a = LiveAnimator()) a->SetBool(Humanoid::Params().HumanPanic, false);
}

void HumanBehaviour::UpdateFacingZombie() {
  if (zombieFacingTimer > 0) return;
  zombieFacingTimer = 1.0f;
  // A renewal restarts the panic clock but keeps the speed and plays no second sound.
  curPanicTimer = 0;
  if (!bIsPanic()) {
    // For a tired human this lasts only until the next UpdateInPanic, which halves the speed
    // again.
    curSpeed = FreshRoll() * panicSpeedFactor_;
    const bool panicSound = engine::Random::Range(0, 2) == 0;
    if (CharacterSounds* sounds = Sounds()) {
      if (panicSound)
        sounds->Panic();
      else
        sounds->Surprise();
    }
    SetPanic(true);
    SetBubble(static_cast<int>(bIsTired ? TextBubbleStates::Tired : TextBubbleStates::Scared));
    Report(HumanEvent::PanicStart);
  }
  if (engine::Animator* a = LiveAnimator()) a->SetBool(Humanoid::Params().HumanPanic, true);
}

}  // namespace shamble
