/*
 * Forwards questions from the line and field code to whichever manager or component holds the
 * answer, and turns a missing one into a null result or a skipped call. Managers are looked up
 * afresh on each call and not kept, so one created or destroyed between calls needs no rewiring.
 * The armed calls build on each other: CopRegistry yields the object whose CopManager the next two
 * look for, and ArmZombieWeapon yields the component that ShootWeapon can fire.
 */
#include "field/registry_ports.h"

#include "field/armed/armed_human.h"
#include "field/armed/cop_manager.h"
#include "field/humans/character_sounds.h"
#include "field/humans/human_behaviour.h"
#include "field/humans/humans_manager.h"
#include "field/spawning/enemy_zombie_spawn_point.h"
#include "field/spawning/spawner_manager.h"
#include "field/weapons/weapon.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"

namespace shamble {

void RegistryHumansPort::HumansDoBoombox(engine::GameObject& boomboxer, const engine::Vector3& position,
                                         float radius, bool fill, HumanSet& dancing) {
  if (HumansManager* r = HumansManager::Instance())
    r->DoBoombox(&boomboxer, position, radius, fill, &dancing);
}

void RegistryHumansPort::HumansStopBoombox(engine::GameObject& boomboxer) {
  if (HumansManager* r = HumansManager::Instance()) r->StopBoombox(&boomboxer);
}

void RegistryHumansPort::TryStunHumans(const engine::Vector3& position, float rangeSqr, float stunTime,
                                       std::vector<Human*>& stunned) {
  // Emptied before the manager is looked up, so a call without a manager can't leave an earlier
  // stun's humans in the caller's list.
  stunned.clear();
  // The results are pushed one by one because a vector of HumanBehaviour pointers does not convert
  // to a vector of Human pointers, while each single pointer does.
  if (HumansManager* r = HumansManager::Instance())
    for (HumanBehaviour* h : r->TryStunHumans(position, rangeSqr, stunTime)) stunned.push_back(h);
}

Human* RegistryHumansPort::TryGrabHuman(const engine::Vector3& position, float range) {
  HumansManager* r = HumansManager::Instance();
  return r ? r->TryGrabHuman(position, range) : nullptr;
}

engine::GameObject* FieldSpawningPort::EnemyEntryPoint(EnemyZombieSpawnPoint& point) {
  return point.entryPoint.get();
}

engine::GameObject* FieldSpawningPort::GetRandomSpawnPoint(bool empty) {
  SpawnerManager* m = SpawnerManager::Initialized() ? SpawnerManager::Instance() : nullptr;
  SpawnPoint* p = m ? m->GetRandomSpawnPoint(empty) : nullptr;
  return p ? p->gameObject() : nullptr;
}

engine::GameObject* CopsArmedPort::CopRegistry() {
  CopManager* registry = CopManager::Instance();
  return registry ? registry->gameObject() : nullptr;
}

engine::GameObject* CopsArmedPort::FindClosestArmedHuman(engine::GameObject& registry,
                                                         const engine::Vector3& from) {
  CopManager* cops = registry.GetComponent<CopManager>();
  engine::Transform* t = cops ? cops->FindClosestArmedHuman(from) : nullptr;
  return t ? t->gameObject() : nullptr;
}

engine::Component* CopsArmedPort::ArmZombieWeapon(Humanoid& body, engine::GameObject* registry) {
  ArmedHuman* armed = body.GetComponent<ArmedHuman>();
  // The body's own Weapon component is tried only when there is no ArmedHuman. An ArmedHuman with
  // an empty myWeapon therefore gives null, even if the body carries a Weapon.
  Weapon* weapon = armed ? armed->myWeapon.get() : body.GetComponent<Weapon>();
  if (!weapon) return nullptr;
  weapon->bHumanWeapon = false;
  // A bullets manager already set on the weapon is kept; the registry's is used only to fill an
  // empty one, so arming the same weapon again does not replace it.
  if (!weapon->bulletsMngr && registry)
    if (CopManager* cops = registry->GetComponent<CopManager>()) weapon->bulletsMngr = cops->bulletsMngr;
  if (armed && armed->aimEffect) armed->aimEffect->SetActive(false);
  return weapon;
}

void CopsArmedPort::ShootWeapon(engine::Component& weapon, engine::Transform& shooter,
                                const engine::Vector3& direction) {
  // The one shooter transform fills all three transform parameters. A component that is not a
  // Weapon makes the cast null and nothing is fired.
  if (auto* w = dynamic_cast<Weapon*>(&weapon)) w->ShootWeapon(&shooter, &shooter, &shooter, direction);
}

void FieldSoundsPort::Groan(Humanoid& body) {
  if (CharacterSounds* s = body.GetComponent<CharacterSounds>()) s->Groan();
}

void RegistryHumansRegistryPort::HumansManagerInitialize(const std::vector<HumanoidPool>& pools) {
  if (HumansManager* r = HumansManager::Instance()) r->Initialize(pools);
}

void RegistryHumansRegistryPort::ClearActiveHumans() {
  if (HumansManager* r = HumansManager::Instance()) r->ClearActiveHumans();
}

void RegistryHumansRegistryPort::ConvertToHuman(engine::GameObject* body) {
  if (Humanoid* h = body ? body->GetComponent<Humanoid>() : nullptr) h->ConvertToHuman();
}

engine::GameObject* RegistryCopsPort::FindClosestZombie(const engine::Vector3& position, bool copRule) {
  CopManager* registry = CopManager::Instance();
  Zombie* z = registry ? registry->FindClosestZombie(position, copRule) : nullptr;
  return z ? z->gameObject() : nullptr;
}

}  // namespace shamble
