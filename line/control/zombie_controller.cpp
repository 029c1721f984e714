/*
 * Starts a line on a given head zombie, halts it, runs its fixed step, and passes requests for
 * coins, dancing and pooled power-up objects on to the lines manager. Both ways of starting share
 * TakeOver and differ in the speed and in whether the line is a new one. The manager is looked up
 * at each request, so without one the answer is null or false, or nothing happens. Attracting
 * coins leaves a note with the manager, which StopMagnet consults and then removes.
 */
#include "line/control/zombie_controller.h"

#include "line/body/zombie.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_line.h"
#include "line/ports.h"

namespace shamble {

void ZombieController::SetManager(ZombieLinesMngr* manager) {
  myManager = manager;
}

ZombieLinesMngr* ZombieController::Manager() const {
  if (ZombieLinesMngr* m = myManager.get()) return m;
  return linesMngr.get();
}

void ZombieController::Awake() {
  if (playerSpawnPoint) startingPos = playerSpawnPoint->transform().position();
  if (ZombieLine* line = MyLine.get()) line->SetController(this);
}

void ZombieController::ControllerFixedUpdate() {
  if (ZombieLine* line = MyLine.get()) line->LineUpdate();
}

void ZombieController::TakeOver(Zombie* zombie, float speed, bool newLine) {
  // A null zombie changes nothing: position, line and enabled state stay as they were.
  if (!zombie) return;
  // The waypoint starts on the zombie itself, so no target from an earlier head remains to walk
  // to.
  startingPos = nextPos = zombie->transform().position();
  ZombieLine* line = MyLine.get();
  if (line) line->Initialize(zombie, speed, true, newLine);
  setEnabled(true);
  if (line) {
    line->setEnabled(true);
    line->StopPowerups();
  }
}

void ZombieController::Initialize(Zombie* zombie, float speed) {
  TakeOver(zombie, speed, false);
}

void ZombieController::InitializeActEnemyLine(Zombie* zombie) {
  TakeOver(zombie, 0.0f, true);
}

void ZombieController::Stop() {
  nextDir = MoveDir::None;
  ZombieLine* line = MyLine.get();
  // Without a line or a head the old waypoint stays; the direction is cleared regardless.
  if (Zombie* head = line ? line->GetHeadZombie() : nullptr) nextPos = head->transform().position();
}

bool ZombieController::AttractNearbyCoins(engine::GameObject* attractor, float radius, float speed) {
  ZombieLinesMngr* m = Manager();
  engine::GameObject* coins = m ? m->CoinsContainer.get() : nullptr;
  if (!coins || !attractor) return false;
  const engine::Vector3 at = attractor->transform().position();
  bool any = false;
  for (int i = 0; i < coins->childCount(); ++i) {
    engine::GameObject* coin = coins->GetChild(i);
    if (!coin || !coin->activeSelf()) continue;
    if (!ZombieLinesMngr::CanAttractCoin(coin->transform().position(), at, radius)) continue;
    // Noted only once a coin is in range, so an attractor that never reached one need not cost
    // StopMagnet a walk through the container.
    m->NoteAttractor(attractor, coins);
    linePorts().pickups->AttractCoin(*coin, *attractor, speed);
    any = true;
  }
  return any;
}

void ZombieController::StopMagnet(engine::GameObject* source) {
  ZombieLinesMngr* m = Manager();
  engine::GameObject* coins = m ? m->CoinsContainer.get() : nullptr;
  if (!coins || !source || !m->MayHaveAttracted(source, coins)) return;
  for (int i = 0; i < coins->childCount(); ++i) {
    engine::GameObject* coin = coins->GetChild(i);
    // Active coins are told wherever they are, with no radius test, since a pulled coin has moved
    // since it was caught.
    if (coin && coin->activeSelf()) linePorts().pickups->StopAttractCoin(*coin, *source);
  }
  // Forgotten only after the whole pass; a repeated stop for the same source can then return
  // early.
  m->ForgetAttractor(source, coins);
}

void ZombieController::StopAttractingNearbyCoins() {
  ZombieLine* line = MyLine.get();
  // This reaches the magnet of the present head only. For an attractor that no longer heads the
  // line, StopMagnet must be called with that object.
  if (Zombie* head = line ? line->GetHeadZombie() : nullptr) StopMagnet(head->gameObject());
}

void ZombieController::DoBoombox(engine::GameObject* boomboxer, float radius, bool fill, HumanSet& dancing) {
  if (!boomboxer) return;
  if (ZombieLinesMngr* m = Manager())
    m->DoBoombox(boomboxer, boomboxer->transform().position(), radius, fill, dancing);
}

void ZombieController::StopBoombox() {
  ZombieLine* line = MyLine.get();
  if (Zombie* head = line ? line->GetHeadZombie() : nullptr) StopBoombox(head->gameObject());
}

void ZombieController::StopBoombox(engine::GameObject* boomboxer) {
  if (ZombieLinesMngr* m = Manager(); m && boomboxer) m->StopBoombox(boomboxer);
}

engine::GameObject* ZombieController::GetAvailableShield() const {
  ZombieLinesMngr* m = Manager();
  return m ? m->GetAvailableShield() : nullptr;
}

engine::GameObject* ZombieController::GetAvailableMagnet() const {
  ZombieLinesMngr* m = Manager();
  return m ? m->GetAvailableMagnet() : nullptr;
}

engine::GameObject* ZombieController::GetAvailableBoombox() const {
  ZombieLinesMngr* m = Manager();
  return m ? m->GetAvailableBoombox() : nullptr;
}

}  // namespace shamble
