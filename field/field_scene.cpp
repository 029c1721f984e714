#include "field/field_scene.h"

#include <string>

#include "engine/core/resources.h"
#include "engine/presentation/particles.h"
#include "engine/ui/ui.h"
#include "field/ambient/birds.h"
#include "field/effects/entrance_fx.h"
#include "field/effects/particle_system_ctrl.h"
#include "field/effects/particle_with_text.h"
#include "field/humans/humans_manager.h"
#include "field/humans/humans_record.h"
#include "field/map/beach_builder.h"
#include "field/pathing/astar_manager.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/field/fx_manager.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/record_reader.h"

namespace shamble {

namespace {

using Json = nlohmann::ordered_json;

const Json& Empty() {
  static const Json empty = Json::object();
  return empty;
}

const Json& SceneRecord() {
  const Json* r = engine::Resources::Json("field_scene");
  return r && r->is_object() ? *r : Empty();
}

struct EffectLook {
  int copies = 3;
  float duration = 0.6f;
  float lifetime = 0.5f;
  bool label = false;
};

EffectLook ReadLook(const Json* record, const std::string& where, EffectLook look) {
  if (!record) return look;
  RecordReader r(where, *record);
  // No pool needs more copies than the grid has cells; a larger count is a typo.
  r.ReadCount("copies", look.copies, MapManager::CellCount);
  r.Read("duration", look.duration);
  r.Read("lifetime", look.lifetime);
  r.Read("label", look.label);
  return look;
}

}  // namespace

void FieldScene::FillEffectPools(FXManager& fx) {
  const Json& rec = SceneRecord();
  const Json& effects = rec.contains("effects") ? rec["effects"] : Empty();
  RecordReader r("field_scene.json: effects", effects);
  const EffectLook base = ReadLook(r.Object("default"), "field_scene.json: effects.default", EffectLook{});
  const Json* pools = r.Object("pools");
  for (const FXPoolStruct& pool : fx.pools) {
    engine::GameObject* container = pool.poolContainer.get();
    if (!container) continue;
    const Json* own = pools && pools->contains(pool.poolName) ? &(*pools)[pool.poolName] : nullptr;
    const EffectLook look = ReadLook(own, "field_scene.json: effects.pools." + pool.poolName, base);
    for (int i = 0; i < look.copies; ++i) {
      auto* copy = engine::GameObject::Create(pool.poolName, container);
      copy->SetActive(false);
      auto* ps = copy->AddComponent<engine::ParticleSystem>();
      ps->loop = false;
      ps->duration = look.duration;
      ps->startLifetime = look.lifetime;
      if (pool.poolName == "Entrance") {
        // Taken untracked by the player's line; it sinks away by itself.
        copy->AddComponent<EntranceFX>()->particleSystem = ps;
      } else {
        copy->AddComponent<ParticleSystemCtrl>()->ps = ps;
      }
      if (look.label) copy->AddComponent<ParticleWithText>()->text = copy->AddComponent<engine::TextLabel>();
    }
  }
}

void FieldScene::Build(engine::Camera* camera, FXManager* fx) {
  engine::GameObject::Create("AStarManager")->AddComponent<AStarManager>();
  auto* spawner = engine::GameObject::Create("SpawnerManager")->AddComponent<SpawnerManager>();
  if (SpawnerManager* live = SpawnerManager::Instance()) live->MainCam = camera;
  (void)spawner;
  BeachBuilder::Build(engine::GameObject::Create("Beach"));
  if (fx) FillEffectPools(*fx);
  // The human registry and the pooled bodies of every kind, idle until the spawning places them.
  auto* humans = engine::GameObject::Create("HumansManager")->AddComponent<HumansManager>();
  humans->BuildPools(humans->gameObject(), *HumansRecord::Load(), CharactersDataObject::Load());
  humans->Initialize(humans->pools);

  const Json& rec = SceneRecord();
  if (rec.contains("birds") && rec["birds"].is_object()) {
    RecordReader b("field_scene.json: birds", rec["birds"]);
    float x = 60, y = 12, z = 30, speed = -6;
    b.Read("x", x);
    b.Read("y", y);
    b.Read("z", z);
    b.Read("speed", speed);
    auto* sky = engine::GameObject::Create("Sky");
    auto* flock = engine::GameObject::Create("Flock", sky);
    flock->transform().setPosition({x, y, z});
    flock->SetActive(false);
    sky->SetActive(false);
    auto* birds = sky->AddComponent<Birds>();
    birds->birdContainer = flock;
    birds->Speed = speed;
    sky->SetActive(true);
  }
}

}  // namespace shamble
