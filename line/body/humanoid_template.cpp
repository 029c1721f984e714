/*
 * Assembles a complete character body in one call: the object tree, the collider, the humanoid,
 * zombie and human parts, and the references between them. The object stays inactive during the
 * wiring and is activated as the last step, so whatever a body needs at its creation must be set
 * before that.
 */
#include "line/body/humanoid_template.h"

#include "engine/physics/collider.h"
#include "foundation/roster/characters_data_object.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_animator.h"
#include "line/body/zombie.h"

namespace shamble {

Humanoid* HumanoidTemplate::Build(Characters kind, engine::GameObject* pool,
                                  const CharactersDataObject* roster, bool startAsHuman,
                                  MakeHumanPart makeHuman) {
  engine::GameObject* obj = engine::GameObject::Create(CharacterName(kind), pool);
  // Parts are wired while the object is inactive, so its creation step sees them all.
  obj->SetActive(false);
  engine::GameObject* rotation = engine::GameObject::Create("Rotation", obj);
  engine::GameObject* body = engine::GameObject::Create("Body", rotation);
  engine::GameObject* zombieModel = engine::GameObject::Create("ZombieModel", body);
  engine::GameObject* humanModel = engine::GameObject::Create("HumanModel", body);
  auto* capsule = obj->AddComponent<engine::CapsuleCollider>();
  capsule->isTrigger = true;
  capsule->radius = 0.3f;
  capsule->height = 1.6f;
  // Half the height puts the lower end of an upright capsule at the body's origin: it spans 0 to
  // 1.6.
  capsule->center = engine::Vector3(0, 0.8f, 0);
  auto* humanoid = obj->AddComponent<Humanoid>();
  humanoid->MyType = kind;
  auto* zombie = obj->AddComponent<Zombie>();
  // A custom maker runs when the humanoid has only its type set; roster, containers, pool and
  // collider follow below, so it must not read them.
  Human* human = makeHuman ? makeHuman(*obj, *humanoid) : obj->AddComponent<Human>();
  humanoid->charactersInfo = roster;
  humanoid->rotationContainer = rotation;
  humanoid->bodyContainer = body;
  humanoid->humanPool = pool;
  humanoid->bodyCollider = capsule;
  humanoid->zombie = zombie;
  humanoid->human = human;
  humanoid->bIsHuman = startAsHuman;
  // Every body shares the one authored controller; its parameters are set before the first convert.
  HumanoidAnimator::Attach(*humanoid);
  zombie->model = zombieModel;
  // Without a roster no abilities are made here; Zombie::SetLine tries again when the body joins a
  // line.
  if (roster) zombie->MakeSpecialAttributes(roster->Vars(kind));
  human->model = humanModel;
  obj->SetActive(true);
  return humanoid;
}

}  // namespace shamble
