/*
 * Assembles the bomb pool and its manager under one root object. MakeBomb creates the parts of a
 * bomb and wires them into its Bomb component, and BuildAirStrikeManager repeats this for the pool
 * size before adding the manager. The registered template does the same with the shared record
 * when it is instantiated.
 */
#include "field/airstrike/air_strike_manager_template.h"

#include <string>

#include "engine/core/layer_mask.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/presentation/audio.h"
#include "engine/presentation/particles.h"
#include "field/acts/acts_manager.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/airstrike/air_strike_manager.h"

namespace shamble {

namespace {

// The audio source sits on the bomb's own object because InitBomb looks for it there. The trail
// goes on the model, the part that moves during the fall.
void MakeBomb(engine::GameObject& root, int index, float explosionRadius) {
  auto* obj = engine::GameObject::Create("Bomb " + std::to_string(index), &root);
  obj->AddComponent<engine::AudioSource>();
  auto* model = engine::GameObject::Create("Model", obj);
  auto* trail = model->AddComponent<engine::TrailRenderer>();
  trail->time = 0.3f;
  trail->KeepRoom(ActsManager::kMinTransitionTimeScale);  // room for the wave transition's slow motion
  auto* shadow = engine::GameObject::Create("Shadow", obj);
  auto* blast = engine::GameObject::Create("Explosion", obj);
  blast->setTag("BombExplosion");
  blast->setLayer(engine::LayerMask::NameToLayer("BombExplosion"));
  auto* trigger = blast->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = explosionRadius;
  // The trigger and the loop effect start switched off; Explode switches them on at the point of
  // impact.
  blast->SetActive(false);
  auto* loop = engine::GameObject::Create("ExplosionLoop", obj);
  auto* particles = loop->AddComponent<engine::ParticleSystem>();
  particles->loop = true;
  particles->startLifetime = 0.5f;
  loop->SetActive(false);
  auto* bomb = obj->AddComponent<Bomb>();
  bomb->myBomb = model;
  bomb->myShadow = shadow;
  bomb->explosionCollider = blast;
  bomb->myTrail = trail;
  bomb->myExplosionLoop = loop;
  // Inactive is how the manager recognises a free bomb; one left active would never be picked.
  obj->SetActive(false);
}

}  // namespace

void BuildAirStrikeManager(engine::GameObject& root, AirStrikeDataObject& info) {
  // Bombs must exist before the manager is added, because its OnEnable collects the children
  // present at that time.
  for (int i = 0; i < info.bombPoolSize; ++i) MakeBomb(root, i, info.explosionRadius);
  // The manager keeps a plain pointer to the record, so `info` must outlive it.
  root.AddComponent<AirStrikeManager>()->airStrikeInfo = &info;
}

void RegisterAirStrikeManagerTemplate() {
  engine::Templates::Register(kAirStrikeManagerTemplate, [](engine::GameObject& root) {
    BuildAirStrikeManager(root, *AirStrikeDataObject::Load());
  });
}

}  // namespace shamble
