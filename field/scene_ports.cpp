/*
 * Answers questions about the acts, the player's line and the air strikes by following references
 * that are set from outside. There are two routes to the player: Player and Head may fall back to
 * the first controller in the list, while StrikeLine and StrikeHead accept only the one the lines
 * manager names as the player's, so the two can disagree. A gap anywhere in a chain gives false,
 * 0, null or a default vector, which a caller can't tell from a real answer of that value.
 */
#include "field/scene_ports.h"

#include "engine/core/scene.h"
#include "field/acts/acts_manager.h"
#include "field/airstrike/air_strike_manager.h"
#include "line/body/zombie.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_line.h"

namespace shamble {

void SceneActsPort::ClearHumans() {
  if (ActsManager* a = acts.get()) a->ClearHumans();
}

engine::Sequence SceneActsPort::InitialHumans() {
  ActsManager* a = acts.get();
  // SpawnerManager::StartSpawning tests valid() on this result, so the empty sequence means that
  // nothing is started.
  return a ? a->SpawnInitialHumans() : engine::Sequence();
}

void SceneActsPort::CreateLivingBackground() {
  if (ActsManager* a = acts.get()) a->CreateLivingBackground();
}

int SceneActsPort::curWave() {
  ActsManager* a = acts.get();
  return a ? a->GetCurWave() : 0;
}

int SceneActsPort::airStrikeDistMin() {
  // The manager can exist without a current act, so both are tested before the distance is read.
  const Act* act = acts ? acts->CurrentAct() : nullptr;
  return act ? act->airStrikeDistMin : 0;
}

int SceneActsPort::airStrikeDistMax() {
  const Act* act = acts ? acts->CurrentAct() : nullptr;
  return act ? act->airStrikeDistMax : 0;
}

void SceneAirStrikesPort::AirStrikeManagerRestart() {
  ActsManager* a = acts.get();
  AirStrikeManager* strikes = a ? a->airStrikeMngr.get() : nullptr;
  // Covers both a missing acts manager and one whose link is still empty, since strikes is null in
  // either case.
  if (!strikes) strikes = engine::FindObjectOfType<AirStrikeManager>();
  if (strikes) strikes->Restart();
}

bool ScenePlayerLinePort::HasPlayerHead() {
  return Head() != nullptr;
}

bool ScenePlayerLinePort::IsLimboingHead(engine::GameObject* other) {
  Zombie* z = other ? other->GetComponent<Zombie>() : nullptr;
  ZombieLine* line = z ? z->GetLine() : nullptr;
  // The comparison with the line's head rules out zombies that follow behind it, even when they
  // are limboing.
  return line && line->GetHeadZombie() == z && z->IsLimboing();
}

bool ScenePlayerLinePort::IsPlayerHeadActive() {
  Zombie* z = Head();
  return z && z->gameObject()->activeInHierarchy();
}

void ScenePlayerLinePort::SpeedUp(float percentage) {
  if (ZombieController* c = Player())
    if (ZombieLine* line = c->MyLine.get()) line->SpeedUp(percentage);
}

void ScenePlayerLinePort::IncreaseDist(float distance) {
  // Player may return a fallback controller of another type; the cast is then null and the
  // distance is dropped.
  if (auto* p = dynamic_cast<PlayerZombieController*>(Player())) p->IncreaseDist(distance);
}

bool ScenePlayerLinePort::IsPlayerInputLocked() {
  auto* p = dynamic_cast<PlayerZombieController*>(Player());
  return p && p->IsInputLocked();
}

engine::Vector3 ScenePlayerLinePort::PlayerPosition() {
  ZombieController* c = Player();
  return c ? c->StartingPos() : engine::Vector3{};
}

engine::GameObject* ScenePlayerLinePort::headZombie() {
  Zombie* head = StrikeHead();
  return head ? head->gameObject() : nullptr;
}

engine::Vector3 ScenePlayerLinePort::GetVel() {
  Zombie* head = StrikeHead();
  return head ? head->GetVel() : engine::Vector3{};
}

bool ScenePlayerLinePort::HasShield() {
  ZombieLine* line = StrikeLine();
  return line && line->HasShield();
}

void ScenePlayerLinePort::TryShakeCam() {
  // Asks the lines manager directly instead of Player, so the fallback controller can't shake the
  // camera.
  if (auto* p = dynamic_cast<PlayerZombieController*>(lines ? lines->PlayerController() : nullptr))
    p->TryShakeCam();
}

ZombieController* ScenePlayerLinePort::Player() const {
  ZombieLinesMngr* m = lines.get();
  if (!m) return nullptr;
  if (ZombieController* c = m->PlayerController()) return c;
  // The emptiness test must come first, because front() on an empty vector is undefined.
  return m->zombieControllers.empty() ? nullptr : m->zombieControllers.front().get();
}

Zombie* ScenePlayerLinePort::Head() const {
  ZombieController* c = Player();
  ZombieLine* line = c ? c->MyLine.get() : nullptr;
  return line ? line->GetHeadZombie() : nullptr;
}

ZombieLine* ScenePlayerLinePort::StrikeLine() const {
  ZombieLinesMngr* m = lines.get();
  ZombieController* player = m ? m->PlayerController() : nullptr;
  return player ? player->MyLine.get() : nullptr;
}

Zombie* ScenePlayerLinePort::StrikeHead() const {
  ZombieLine* line = StrikeLine();
  return line ? line->GetHeadZombie() : nullptr;
}

}  // namespace shamble
