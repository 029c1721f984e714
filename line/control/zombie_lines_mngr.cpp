/*
 * Steps a fixed list of zombie line controllers: Start finds the player's one and hooks up the
 * restart broadcast, then Update and FixedUpdate run those that are enabled. The enabled flag
 * doubles as the in-use mark, so a disabled controller is free to hand out, and Restart puts the
 * enemy ones back in that state. A small table of object and coins container pairs lets a stop for
 * an object that drew no coins be answered without a walk over them.
 */
#include "line/control/zombie_lines_mngr.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/core/game_broadcasts.h"
#include "foundation/util/math_helpers.h"
#include "line/body/zombie.h"
#include "line/control/zombie_controller.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

int ZombieLinesMngr::NumUsedControllers() const {
  int n = 0;
  for (const auto& c : zombieControllers)
    if (c && c->enabled()) ++n;
  return n;
}

// Nothing is reserved here: a free controller comes back still disabled, so a second call before
// the caller enables it returns the same one.
ZombieController* ZombieLinesMngr::GetAvailableController(bool bKillOffscreenAILine) {
  for (const auto& c : zombieControllers)
    if (c && !c->enabled()) return c.get();
  if (!bKillOffscreenAILine) return nullptr;
  for (const auto& ref : zombieControllers) {
    ZombieController* c = ref.get();
    ZombieLine* line = c ? c->MyLine.get() : nullptr;
    if (!line || !line->AILine) continue;
    bool inView = false;
    // Stops at the first zombie in view. With three zombies and only index 1 visible, indexes 2
    // and 1 are tested and the line is kept. A line with no zombies counts as out of view and is
    // ended.
    for (int i = line->GetQueueSize() - 1; i >= 0 && !inView; --i)
      if (Zombie* z = line->GetZombieAt(i))
        inView = linePorts().spawning->IsInCameraView(z->transform().position());
    if (inView) continue;
    line->GameOver(true);
    return c;
  }
  return nullptr;
}

void ZombieLinesMngr::Restart() {
  for (std::size_t i = 0; i < zombieControllers.size(); ++i) {
    ZombieController* c = zombieControllers[i].get();
    if (!c) continue;
    c->Restart();
    // Comes after Restart, so an enemy controller ends up free whatever that call did to its flag.
    if (ZombieLine* line = c->MyLine.get(); line && line->AILine) c->setEnabled(false);
  }
}

bool ZombieLinesMngr::CanAttractCoin(const engine::Vector3& coinPos, const engine::Vector3& pos,
                                     float radius) {
  return MathHelpers::IsWithinRadius(coinPos, pos, radius);
}

void ZombieLinesMngr::NoteAttractor(engine::GameObject* attractor, engine::GameObject* coins) {
  if (attractorsOverflow || MayHaveAttracted(attractor, coins)) return;
  if (attractorCount == kAttractors) {
    // Room is made by the objects gone since (no coin flies to them any more).
    int kept = 0;
    // Packs the live pairs to the front in place; `kept` never passes `i`, so no pair is
    // overwritten before it is read. If 3 of 16 pairs have lost an object, 13 stay and the new
    // pair lands at index 13.
    for (int i = 0; i < attractorCount; ++i)
      if (attractors[i].object && attractors[i].coins) attractors[kept++] = attractors[i];
    for (int i = kept; i < attractorCount; ++i) attractors[i] = {};
    attractorCount = kept;
    if (attractorCount == kAttractors) {
      attractorsOverflow = true;
      return;
    }
  }
  attractors[attractorCount++] = {attractor, coins};
}

// Only false is certain: after an overflow the answer is true for every pair.
bool ZombieLinesMngr::MayHaveAttracted(const engine::GameObject* source,
                                       const engine::GameObject* coins) const {
  if (attractorsOverflow) return true;
  for (int i = 0; i < attractorCount; ++i)
    if (attractors[i].object.get() == source && attractors[i].coins.get() == coins) return true;
  return false;
}

void ZombieLinesMngr::ForgetAttractor(const engine::GameObject* source, const engine::GameObject* coins) {
  for (int i = 0; i < attractorCount; ++i) {
    if (attractors[i].object.get() != source || attractors[i].coins.get() != coins) continue;
    // Order does not matter, so the last pair fills the gap. NoteAttractor keeps a pair only once,
    // so the first match is the only one.
    attractors[i] = attractors[attractorCount - 1];
    attractors[--attractorCount] = {};
    return;
  }
}

void ZombieLinesMngr::DoBoombox(engine::GameObject* boomboxer, const engine::Vector3& position, float radius,
                                bool fill, HumanSet& dancing) {
  if (boomboxer) linePorts().humans->HumansDoBoombox(*boomboxer, position, radius, fill, dancing);
}

void ZombieLinesMngr::StopBoombox(engine::GameObject* boomboxer) {
  if (boomboxer) linePorts().humans->HumansStopBoombox(*boomboxer);
}

engine::GameObject* ZombieLinesMngr::FirstFree(engine::GameObject* pool) {
  if (!pool) return nullptr;
  for (int i = 0; i < pool->childCount(); ++i)
    if (engine::GameObject* child = pool->GetChild(i); child && !child->activeSelf()) return child;
  return nullptr;
}

void ZombieLinesMngr::Start() {
  int players = 0;
  for (const auto& ref : zombieControllers) {
    ZombieController* c = ref.get();
    if (!c) continue;
    ZombieLine* line = c->MyLine.get();
    if (line && !line->AILine) {
      // With several player lines the last in the list wins; with none the reference stays empty.
      // Both cases are logged and the set-up goes on.
      playerController = c;
      ++players;
    }
    c->SetManager(this);
  }
  if (players != 1)
    engine::Log::Error("ZombieLinesMngr: " + std::to_string(players) +
                       " controllers drive a player's line; exactly one should");
  runThisStep.assign(zombieControllers.size(), 0);
  restartListener = GameBroadcasts::onRestartGame.Add([this] { Restart(); }, this);
}

void ZombieLinesMngr::OnDestroy() {
  // The listener captures `this`, so it must be gone before the object is. An id of 0 means there
  // is nothing to remove.
  if (restartListener) GameBroadcasts::onRestartGame.Remove(restartListener);
  restartListener = 0;
}

void ZombieLinesMngr::Update() {
  if (engine::Time::timeScale() <= 0) {
    ZombieController* player = playerController.get();
    if (player && player->AwaitsInputTutorial()) player->ControllerUpdate();
    return;
  }
  for (std::size_t i = 0; i < zombieControllers.size(); ++i)
    if (ZombieController* c = zombieControllers[i].get(); c && c->enabled()) c->ControllerUpdate();
}

void ZombieLinesMngr::FixedUpdate() {
  if (runThisStep.size() != zombieControllers.size()) runThisStep.assign(zombieControllers.size(), 0);
  for (std::size_t i = 0; i < zombieControllers.size(); ++i) {
    ZombieController* c = zombieControllers[i].get();
    // Marked for the whole list before any controller runs: if controller 1 enables controller 3
    // during the step, mark 3 is still 0 and it waits.
    runThisStep[i] = c && c->enabled() ? 1 : 0;
  }
  for (std::size_t i = 0; i < zombieControllers.size(); ++i) {
    ZombieController* c = zombieControllers[i].get();
    // Enabled is asked again because an earlier controller in this step may have disabled this
    // one.
    if (runThisStep[i] && c && c->enabled()) c->ControllerFixedUpdate();
  }
}

}  // namespace shamble
