/*
 * Builds both bullet pools in full before play, so that a shot later takes a ready object. The
 * registered template loads the weapons record and passes it to BuildBulletsManager, which fills
 * one parent object per side through FillPool and MakeBullet, then hands the finished lists to a
 * new manager.
 */
#include "field/weapons/bullets_manager_template.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/presentation/particles.h"
#include "field/acts/acts_manager.h"
#include "field/weapons/bullets_manager.h"
#include "field/weapons/weapons_data_object.h"

namespace shamble {

namespace {

Bullet* MakeBullet(engine::GameObject& pool, int index, Bullet::BulletType type, float radius) {
  auto* obj = engine::GameObject::Create(pool.name() + " " + std::to_string(index), &pool);
  obj->setTag("Bullet");
  auto* hit = obj->AddComponent<engine::SphereCollider>();
  hit->isTrigger = true;
  hit->radius = radius;
  auto* limbo = engine::GameObject::Create("BulletLimbo", obj);
  limbo->setTag("BulletLimbo");
  auto* limboTrigger = limbo->AddComponent<engine::SphereCollider>();
  limboTrigger->isTrigger = true;
  limboTrigger->radius = radius;
  auto* trail = obj->AddComponent<engine::TrailRenderer>();
  trail->time = 0.15f;
  trail->KeepRoom(ActsManager::kMinTransitionTimeScale);  // room for the wave transition's slow motion
  // Added after the trail so that it can be linked at once.
  auto* bullet = obj->AddComponent<Bullet>();
  bullet->type = type;
  bullet->trail = trail;
  // A free bullet is an inactive one, so each must leave here switched off; an active one would be
  // passed over by the manager's search.
  obj->SetActive(false);
  return bullet;
}

// The index runs on across both types to keep names distinct: 2 normal and 1 laser in
// "HumanBullets" give "HumanBullets 0" and "HumanBullets 1" as Normal, "HumanBullets 2" as Laser.
// A count of 0 or less adds nothing.
void FillPool(engine::GameObject& pool, std::vector<engine::Ref<Bullet>>& out, int normal, int laser,
              float radius) {
  int index = 0;
  for (int i = 0; i < normal; ++i)
    out.emplace_back(MakeBullet(pool, index++, Bullet::BulletType::Normal, radius));
  for (int i = 0; i < laser; ++i)
    out.emplace_back(MakeBullet(pool, index++, Bullet::BulletType::Laser, radius));
}

}  // namespace

void BuildBulletsManager(engine::GameObject& root, const WeaponsDataObject& info) {
  auto* human = engine::GameObject::Create("HumanBullets", &root);
  auto* zombie = engine::GameObject::Create("ZombieBullets", &root);
  std::vector<engine::Ref<Bullet>> humanPool, zombiePool;
  FillPool(*human, humanPool, info.humanNormalBullets, info.humanLaserBullets, info.bulletRadius);
  FillPool(*zombie, zombiePool, info.zombieNormalBullets, info.zombieLaserBullets, info.bulletRadius);
  auto* manager = root.AddComponent<BulletsManager>();
  manager->humanBullets = std::move(humanPool);
  manager->zombieBullets = std::move(zombiePool);
  // The lists are still empty when the component is added, so an Awake at that moment finds no
  // bullet to put on the layer. This call has to follow the two assignments.
  manager->SetUpZombieBulletLayer();
}

void RegisterBulletsManagerTemplate() {
  engine::Templates::Register(kBulletsManagerTemplate, [](engine::GameObject& root) {
    // The record is loaded each time the template is built, not when it is registered.
    BuildBulletsManager(root, *WeaponsDataObject::Load());
  });
}

}  // namespace shamble
