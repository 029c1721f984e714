/*
 * Takes zombies out of a line, either by cutting or splitting the queue at one victim or by a
 * staged death of the player's whole line. GameOver starts that staging: PlayAllZombieDeaths
 * schedules the explosions and the tombstone, waits them out, and ProceedAfterScreenshot then ends
 * the run through the controller. DoRevive relinks the zombies still in MyQueue and clears
 * bTempPause, the flag that keeps a second death from starting.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/presentation/animator.h"
#include "engine/services/random.h"
#include "foundation/field/fx_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/roster/pickup_data_object.h"
#include "foundation/util/math_helpers.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/body/zombie_trail.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

namespace {

// A flat direction of x and z each in [-1, 1], x drawn first (in a constructor's arguments the order
// would be the compiler's, and seeded runs would differ between builds).
engine::Vector3 RandomFacing() {
  const float x = engine::Random::Range(-1.0f, 1.0f);
  const float z = engine::Random::Range(-1.0f, 1.0f);
  return {x, 0.0f, z};
}

}  // namespace

// --- death and split ---

void ZombieLine::KillZombie(Zombie* zombie, bool eaten) {
  if (!zombie) return;
  ZombieController* controller = myController.get();
  const bool outOfMap = controller && controller->IsOutOfMap();
  // The score is lowered before the branches, so surplusScore is lost even when the zombie turns
  // out not to be in the queue.
  RemoveZombieScore(zombie);
  const bool isHead = zombie == headZombie.get();
  if (outOfMap || (!eaten && isHead)) {
    KillAllZombies(0);
    return;
  }
  // The follower takes over under the same controller and at the same speed, set up before the old
  // head is killed. An eaten head without a follower falls through to the index path, which for a
  // queue of one ends in KillAllZombies(0).
  if (eaten && isHead && zombie->GetFollower()) {
    if (controller && GetQueueSize() > 1) controller->Initialize(GetZombieAt(1), curSpeed);
    zombie->KillZombie(true);
    return;
  }
  const int i = IndexOf(zombie);
  if (i < 0) return;
  // A split: with five zombies and the victim at index 2, zombies 3 and 4 go to another controller
  // and 0 and 1 stay here. The victim's points are already gone, so the score loop starts at i +
  // 1. It and the erase rely on the queue keeping its indices through the calls before them.
  if (i + 1 < GetQueueSize()) {
    ZombieLinesMngr* mngr = controller ? controller->Manager() : nullptr;
    ZombieController* other = mngr ? mngr->GetAvailableController(true) : nullptr;
    if (other == controller && other) return;  // this line was out of view and has just been ended
    if (other) {
      if (!eaten)
        FXManager::SpawnSelfContainedFX("ZombieParts", zombie->transform().position(), RandomFacing());
      Zombie* rearHead = GetZombieAt(i + 1);
      zombie->KillZombie(true);
      other->SetInMap();
      other->Initialize(rearHead, curSpeed);
      for (int k = i + 1; k < GetQueueSize(); ++k) RemoveZombieScore(GetZombieAt(k));
      MyQueue.erase(MyQueue.begin() + i, MyQueue.end());
      return;
    }
  }
  // Nobody walks behind, or no controller is available: the victim dies with all zombies after it.
  KillAllZombies(i);
}

// Runs from the tail so that an erase never shifts an index still to be visited. Each zombie
// leaves the queue before it is killed, and the size is read again because a kill could shorten
// the queue under the loop. headZombie is dropped only when the whole line goes.
void ZombieLine::KillAllZombies(int startingIndex) {
  if (startingIndex < 0) startingIndex = 0;
  for (int i = GetQueueSize() - 1; i >= startingIndex; --i) {
    if (i >= GetQueueSize()) continue;
    Zombie* z = MyQueue[static_cast<std::size_t>(i)].get();
    MyQueue.erase(MyQueue.begin() + i);
    if (z) z->KillZombie(false);
  }
  if (startingIndex == 0) headZombie.reset();
}

void ZombieLine::GameOver(bool) {
  if (MyQueue.empty()) return;
  Zombie* head = MyQueue.front().get();
  Humanoid* body = head ? head->GetHumanoid() : nullptr;
  if (!body || !body->IsPlayerMainZombie()) {
    KillAllZombies(0);
    return;
  }
  // A line already dying does not die again (two deadly contacts in one step, a bullet after the
  // crash): one presentation, one end of the run.
  if (bTempPause) return;
  linePorts().tutorial->TutorialPlayerDeath();
  StartSequence(PlayAllZombieDeaths());
  bTempPause = true;
}

// Followers in view are spread over the presentation time. With five zombies and 2 seconds the
// step is 0.5, so they go at 0.5, 1.0, 1.5 and 2.0, each later by the random delays summed so far.
// The wait after the loop therefore lasts until the final explosion is due.
engine::Sequence ZombieLine::PlayAllZombieDeaths() {
  const float zoomDelay = zombieVars ? zombieVars->LineDeathCameraZoomDelay() : 0.0f;
  const float presentation = zombieVars ? zombieVars->LineDeathPresentationTime() : 0.0f;
  if (ZombieController* c = myController.get()) c->ResetCameraParentAndZoom(zoomDelay);
  if (Zombie* head = headZombie.get()) {
    StartSequence(PlayZombieDeathAnimWithDelay(head, 0.0f));
    linePorts().sounds->PlayZombieDeath(head->transform().position());
  }
  linePorts().sounds->PlayZombieFirework(true);
  if (!tombstoneFX) tombstoneFX = FXManager::GetFX("Tombstone", false);
  StartSequence(ShowTombstone());
  if (GetQueueSize() > 1) {
    float extraDelay = 0;
    const float delayPerZombie = presentation / static_cast<float>(GetQueueSize() - 1);
    // Starting at 1 lets one follower fewer explode than there are idle effects. With three idle,
    // two explode; the index then stays at 3, so the remaining visible followers vanish together
    // without an effect.
    int visibleIndex = 1;
    const int numExplosionFx = FXManager::GetInactiveInPoolCount("ZombieParts");
    Zombie* curZombie = GetZombieAt(1);
    for (int n = GetQueueSize() - 1; n > 0 && curZombie; --n) {
      const float r = engine::Random::Range(0.0f, 0.07f);
      // Read before a deactivation, which unlinks the zombie from its neighbours.
      Zombie* next = curZombie->GetFollower();
      if (linePorts().spawning->IsInCameraView(curZombie->transform().position())) {
        if (visibleIndex < numExplosionFx) {
          extraDelay += r;
          StartSequence(PlayZombieDeathAnimWithDelay(
              curZombie, static_cast<float>(visibleIndex) * delayPerZombie + extraDelay));
          ++visibleIndex;
        } else {
          StartSequence(DeactivateZombieWithDelay(
              curZombie, static_cast<float>(visibleIndex) * delayPerZombie + extraDelay));
        }
      } else {
        curZombie->gameObject()->SetActive(false);
      }
      curZombie = next;
    }
    co_await engine::WaitSeconds(presentation + extraDelay);
  }
  co_await engine::WaitSeconds(zombieVars ? zombieVars->LineDeathWaitAfterPresentation() : 0.0f);
  StartSequence(ProceedAfterScreenshot());
}

// The reference is resolved after the wait, so a zombie gone by then ends the sequence quietly.
engine::Sequence ZombieLine::PlayZombieDeathAnimWithDelay(engine::Ref<Zombie> zombie, float delay) {
  co_await engine::WaitSeconds(delay);
  Zombie* z = zombie.get();
  if (!z) co_return;
  FXManager::SpawnSelfContainedFX("ZombieParts", z->transform().position(), RandomFacing().normalized());
  linePorts().haptics->HapticImpact(HapticsImpactFeedback::Heavy);
  linePorts().sounds->PlayZombieFirework(false);
  z->gameObject()->SetActive(false);
}

engine::Sequence ZombieLine::DeactivateZombieWithDelay(engine::Ref<Zombie> zombie, float delay) {
  co_await engine::WaitSeconds(delay);
  if (Zombie* z = zombie.get()) z->gameObject()->SetActive(false);
}

engine::Sequence ZombieLine::ShowTombstone() {
  co_await engine::WaitSeconds(zombieVars ? zombieVars->LineDeathTombstoneDelay() : 0.0f);
  engine::GameObject* tomb = tombstoneFX.get();
  Zombie* head = headZombie.get();
  if (!tomb) co_return;
  // The stone stands behind the head, by half its oldest velocity: a head at x = 10 moving at 4
  // gives x = 8. Without a head the stone appears where it already is.
  if (head) tomb->transform().setPosition(head->transform().position() - head->OldestVel() * 0.5f);
  tomb->SetActive(true);
}

engine::Sequence ZombieLine::ProceedAfterScreenshot() {
  co_await engine::EndOfFrame();
  for (std::size_t i = 0; i < MyQueue.size(); ++i)
    if (Zombie* z = MyQueue[i].get()) z->gameObject()->SetActive(false);
  linePorts().hub->ReportEvent("PlayerDeath");
  // Clear stops this routine too; it ends after this pass, so the run still ends below.
  Clear(false);
  if (ZombieController* c = myController.get()) c->GameOver();
}

void ZombieLine::DoRevive(bool revive) {
  if (!revive) {
    KillAllZombies(0);
    return;
  }
  if (ZombieController* c = myController.get()) c->SetCameraTransforms();
  for (std::size_t i = 0; i < MyQueue.size(); ++i) {
    Zombie* z = MyQueue[i].get();
    if (!z) continue;
    Zombie* next = i + 1 < MyQueue.size() ? MyQueue[i + 1].get() : nullptr;
    if (i == 0) {
      z->Initialize(this, nullptr, 0, 0);
      z->SetVel(z->OldestVel());
      Humanoid* body = z->GetHumanoid();
      if (body && body->anim && body->anim->gameObject()->activeInHierarchy())
        body->anim->SetTrigger(Humanoid::Params().ConvertToZombie);
      z->PushBackToLatestPos();
    } else {
      // Links run front to back: Initialize receives the zombie ahead, and SetFollower below adds
      // the one behind.
      z->Initialize(this, MyQueue[i - 1].get(), Zombie::kSpacing, static_cast<int>(i));
      z->gameObject()->setLayer(engine::LayerMask::NameToLayer("PlayerFollower"));
    }
    if (next) z->SetFollower(next);
  }
  surplusScore = oldSurplusScore;
  curActiveScore = oldActiveScore;
  // The shield comes after the relinking, so it is granted to zombies that are already
  // initialized.
  EnableShield(revivalShieldObj.get());
  bTempPause = false;
  StopMoving();
  // Set after StopMoving, so that call cannot overwrite the restored speed.
  curSpeed = latestSpeed;
  if (engine::GameObject* tomb = tombstoneFX.get()) tomb->SetActive(false);
}

}  // namespace shamble
