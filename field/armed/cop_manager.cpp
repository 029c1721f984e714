/*
 * Registers the armed bodies and answers nearest-target searches over them and over the zombie
 * lines. CollectArmedHumans fills the list and hands each body its links, so the containers and
 * bulletsMngr have to be set before it runs. Both searches compare squared distances, which order
 * the same as real ones without a root, and check each candidate's state at the time of the call.
 */
#include "field/armed/cop_manager.h"

#include "engine/services/random.h"
#include "field/armed/armed_human.h"
#include "field/weapons/bullets_manager.h"
#include "field/weapons/weapon.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_line.h"

namespace shamble {

void CopManager::Awake() {
  instance_ = this;
}

void CopManager::Start() {
  CollectArmedHumans();
}

void CopManager::OnDestroy() {
  // The check keeps a registry that is destroyed late from clearing the link to a newer one that
  // has since taken over in Awake.
  if (instance_.get() == this) instance_.reset();
}

void CopManager::CollectArmedHumans() {
  // Starting from empty lets a repeated call pick up new containers without listing a body twice.
  allArmedHumans.clear();
  for (engine::GameObject* container :
       {copsContainer.get(), swatContainer.get(), armyContainer.get(), navyContainer.get()}) {
    if (!container) continue;
    for (engine::GameObject* child : container->children()) {
      Humanoid* body = child->GetComponent<Humanoid>();
      if (!body) continue;
      allArmedHumans.emplace_back(body);
      if (auto* armed = child->GetComponent<ArmedHuman>()) {
        if (!armed->copMngr) armed->copMngr = this;
        // Only an empty link is filled: a weapon that got no pools because bulletsMngr was still
        // unset receives them on the next call.
        if (Weapon* w = armed->myWeapon.get(); w && !w->bulletsMngr) w->bulletsMngr = bulletsMngr;
      }
    }
  }
}

bool CopManager::PlayerHeadActive() const {
  const ZombieLinesMngr* lines = zombieLines.get();
  const ZombieController* player = lines ? lines->PlayerController() : nullptr;
  const ZombieLine* line = player ? player->MyLine.get() : nullptr;
  const Zombie* head = line ? line->GetHeadZombie() : nullptr;
  return head && head->gameObject()->activeInHierarchy();
}

Zombie* CopManager::FindClosestZombie(const engine::Vector3& pos, bool isCop) const {
  const ZombieLinesMngr* lines = zombieLines.get();
  if (!lines) return nullptr;
  const ZombieLine* best = nullptr;
  float bestSqr = 0;
  for (const auto& ref : lines->zombieControllers) {
    const ZombieController* ctl = ref.get();
    if (!ctl || !ctl->enabled()) continue;
    const ZombieLine* line = ctl->MyLine.get();
    const Zombie* head = line && line->GetQueueSize() > 0 ? line->GetHeadZombie() : nullptr;
    if (!head) continue;
    const float d = (head->transform().position() - pos).sqrMagnitude();
    // The first candidate wins whatever its distance; after that only a strictly nearer head
    // replaces it.
    if (!best || d < bestSqr) {
      best = line;
      bestSqr = d;
    }
  }
  if (!best) return nullptr;
  // The upper bound is exclusive. With 10 zombies or more, cops draw from indices 5 to 9 and the
  // others from 0 to 4; with 3, cops draw from 1 to 2 and the others from 0 to 1, sharing the
  // middle one.
  const int n = std::min(best->GetQueueSize(), kTargetWindow);
  // Both ranges hold at least one index for n >= 1 (a line of one gives its head to both).
  const int index = isCop ? engine::Random::Range(n / 2, n) : engine::Random::Range(0, (n + 1) / 2);
  return best->GetZombieAt(index);
}

engine::Transform* CopManager::FindClosestArmedHuman(const engine::Vector3& pos) const {
  engine::Transform* best = nullptr;
  float bestSqr = 0;
  for (const auto& ref : allArmedHumans) {
    Humanoid* body = ref.get();
    if (!body || !body->bIsHuman || !body->gameObject()->activeInHierarchy()) continue;
    const Human* human = body->human.get();
    if (!human || human->humanType != HumanType::Armed) continue;
    const float d = (body->transform().position() - pos).sqrMagnitude();
    if (!best || d < bestSqr) {
      best = &body->transform();
      bestSqr = d;
    }
  }
  return best;
}

}  // namespace shamble
