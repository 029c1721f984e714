#include "field/field_scene.h"

#include <string>

#include "engine/core/layer_mask.h"
#include "engine/core/resources.h"
#include "engine/physics/collider.h"
#include "engine/presentation/particles.h"
#include "engine/ui/ui.h"
#include "field/acts/acts_manager.h"
#include "field/ambient/birds.h"
#include "field/armed/threat_wiring.h"
#include "field/effects/entrance_fx.h"
#include "field/effects/particle_collide_with_ground.h"
#include "field/effects/particle_system_ctrl.h"
#include "field/effects/particle_with_text.h"
#include "field/humans/humans_manager.h"
#include "field/humans/humans_record.h"
#include "field/map/beach_builder.h"
#include "field/pathing/astar_manager.h"
#include "field/pickups/boom_box.h"
#include "field/pickups/pickup.h"
#include "field/pickups/sand_castle.h"
#include "field/spawning/spawner_manager.h"
#include "foundation/field/fx_manager.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/util/record_reader.h"
#include "line/body/zombie.h"
#include "line/control/player_zombie_controller.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/line/zombie_line.h"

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
  // Particles thrown out at each start, how fast (m/s, upward within `spread` degrees), how hard they
  // fall (times gravity), and whether they hit the ground (a light haptic tap each time).
  int burst = 0;
  float speed = 0.0f;
  float spread = 0.0f;
  float gravity = 0.0f;
  bool collideWithGround = false;
};

constexpr int kMostBurst = 256;

EffectLook ReadLook(const Json* record, const std::string& where, EffectLook look) {
  if (!record) return look;
  RecordReader r(where, *record);
  // No pool needs more copies than the grid has cells; a larger count is a typo.
  r.ReadCount("copies", look.copies, MapManager::CellCount);
  r.Read("duration", look.duration);
  r.Read("lifetime", look.lifetime);
  r.Read("label", look.label);
  // More particles than an effect keeps room for (its maxParticles) are a typo.
  r.ReadCount("burst", look.burst, kMostBurst);
  r.Read("speed", look.speed);
  r.Read("spread", look.spread);
  r.Read("gravity", look.gravity);
  r.Read("collideWithGround", look.collideWithGround);
  return look;
}

// One pooled pickup lying on the beach, idle: the player's line grabs it by its "Pickup" tag.
void AddPickup(engine::GameObject* pool, const char* name, PickupType type, const PickupDataObject* vars) {
  engine::GameObject* obj = engine::GameObject::Create(name, pool);
  obj->SetActive(false);
  obj->setTag("Pickup");
  obj->setLayer(engine::LayerMask::NameToLayer("Pickup"));
  auto* trigger = obj->AddComponent<engine::SphereCollider>();
  trigger->isTrigger = true;
  trigger->radius = 0.45f;
  Pickup* p = type == PickupType::Boombox ? obj->AddComponent<BoomBox>() : obj->AddComponent<Pickup>();
  p->MyType = type;
  p->PickupVars = vars;
  p->Trail = obj->AddComponent<engine::TrailRenderer>();
  p->Trail->KeepRoom();
}

// One pooled sand castle, idle, with its intact and ruined models.
void AddSandCastle(engine::GameObject* pool) {
  engine::GameObject* obj = engine::GameObject::Create("SandCastle", pool);
  obj->SetActive(false);
  obj->setTag("SandCastle");
  obj->setLayer(engine::LayerMask::NameToLayer("Pickup"));
  auto* trigger = obj->AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = {0.9f, 1.0f, 0.9f};
  auto* castle = obj->AddComponent<SandCastle>();
  castle->normalVersion = engine::GameObject::Create("Intact", obj);
  castle->destroyedVersion = engine::GameObject::Create("Ruin", obj);
  castle->destroyedVersion->SetActive(false);
}

engine::GameObject* PickupPool(const char* name, engine::GameObject* parent, int count, PickupType type,
                               const PickupDataObject* vars, engine::GameObject* into = nullptr) {
  engine::GameObject* pool = into ? into : engine::GameObject::Create(name, parent);
  for (int i = 0; i < count; ++i) {
    if (type == PickupType::None)
      AddSandCastle(pool);
    else
      AddPickup(pool, name, type, vars);
  }
  return pool;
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
      ps->burstCount = look.burst;
      ps->startSpeed = look.speed;
      ps->spreadAngle = look.spread;
      ps->gravityModifier = look.gravity;
      ps->collideWithGround = look.collideWithGround;
      if (look.burst > 0) {
        // Room for its burst now, so no start of the effect in play allocates.
        ps->maxParticles = look.burst;
        ps->KeepRoom();
      }
      if (look.collideWithGround) copy->AddComponent<ParticleCollideWithGround>();
      if (pool.poolName == "Entrance") {
        // Taken untracked by the player's line; it sinks away by itself.
        copy->AddComponent<EntranceFX>()->particleSystem = ps;
      } else {
        copy->AddComponent<ParticleSystemCtrl>()->ps = ps;
        // The line's bursting zombies take it untracked: once its particles are gone it goes back to
        // its pool by itself.
        if (pool.poolName == "ZombieParts") ps->stopAction = engine::ParticleSystemStopAction::Disable;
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
  // The armed humans' registry; ThreatWiring links it and the other threats to the rest of the
  // scene when the scene starts.
  ThreatWiring::AddToScene();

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

ActsManager* FieldScene::BuildActs(ZombieLinesMngr* lines) {
  ActsManager* acts = ActsManager::CreateForScene();
  engine::GameObject* holder = acts->gameObject();

  // The pickups and sand castles the schedule places, all idle; counts from "field_scene".
  int coins = 12, brains = 2, magnets = 2, boomboxes = 2, castles = 4;
  const Json& rec = SceneRecord();
  if (rec.contains("pickups") && rec["pickups"].is_object()) {
    RecordReader p("field_scene.json: pickups", rec["pickups"]);
    p.Read("coins", coins);
    p.Read("brains", brains);
    p.Read("magnets", magnets);
    p.Read("boomboxes", boomboxes);
    p.Read("sandCastles", castles);
  }
  const PickupDataObject* vars = acts->pickupsInfo;
  acts->coinsPool = PickupPool("Coin", holder, coins, PickupType::Coin, vars,
                               lines ? lines->CoinsContainer.get() : nullptr);
  acts->brainPool = PickupPool("Brain", holder, brains, PickupType::Shield, vars);
  acts->magnetPool = PickupPool("Magnet", holder, magnets, PickupType::Magnet, vars);
  acts->boomboxPool = PickupPool("Boombox", holder, boomboxes, PickupType::Boombox, vars);
  acts->sandCastlesPool = PickupPool("SandCastles", holder, castles, PickupType::None, vars);
  if (rec.contains("tutorialSunbatherSpawns") && rec["tutorialSunbatherSpawns"].is_array())
    for (const Json& spot : rec["tutorialSunbatherSpawns"])
      if (spot.is_array() && spot.size() == 2 && spot[0].is_number() && spot[1].is_number())
        acts->tutorialSunbatherSpawns.push_back({spot[0].get<float>(), 0.0f, spot[1].get<float>()});

  // The human registry's pools.
  HumansManager::ConnectActs(*acts);
  // While the scene is being built the registry has not introduced itself yet: its pools directly.
  if (acts->humanoidPools.empty())
    if (auto* humans = engine::FindObjectOfType<HumansManager>()) acts->humanoidPools = humans->pools;
  holder->SetActive(true);
  return acts;
}

}  // namespace shamble
