// Frames of a busy fight: shooters firing guns, shotguns and machine guns through the bullet pools
// while air strikes fall ahead of a moving head. Reports the time per frame and the heap allocations
// per frame after warm-up (target 0). Argument 0 is the same scene with nobody firing, so the
// difference between the two is what the shooting and bombing add (the weapons and strikes
// themselves allocate nothing; what remains comes from activating pooled objects with children and
// from the physics contacts).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

#include "bench/counting_new.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/presentation/audio.h"
#include "field/airstrike/air_strike_data_object.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/airstrike/air_strike_manager_template.h"
#include "field/weapons/bullets_manager.h"
#include "field/weapons/bullets_manager_template.h"
#include "field/weapons/weapon_gun.h"
#include "field/weapons/weapon_machine_gun.h"
#include "field/weapons/weapon_shotgun.h"
#include "field/weapons/weapons_data_object.h"
#include "tests/support/field_port_doubles.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Fires its weapon every `period` seconds of game time along its own forward.
class Trigger : public engine::Component {
 public:
  shamble::Weapon* weapon = nullptr;
  double period = 0.5, next = 0;
  void Update() override {
    if (engine::Time::time() < next) return;
    next = engine::Time::time() + period;
    weapon->ShootWeapon(&transform(), &transform(), &transform(), transform().forward());
  }
};

// Walks the head around the beach and calls an air strike every `period` seconds.
class Bomber : public engine::Component {
 public:
  shamble::AirStrikeManager* strikes = nullptr;
  double period = 1.5, next = 0;
  void Update() override {
    const float t = static_cast<float>(engine::Time::time());
    transform().setPosition({25 + 15 * std::sin(t * 0.3f), 0, 18 + 10 * std::cos(t * 0.2f)});
    if (engine::Time::time() < next) return;
    next = engine::Time::time() + period;
    strikes->DropAirStrike();
  }
};

void BM_BusyFightFrame(benchmark::State& state) {
  engine::Engine::Reset();
  shamble::Bullet::logOutcomes = false;
  static shamble::WeaponsDataObject weapons = *shamble::WeaponsDataObject::Load();
  static shamble::AirStrikeDataObject strikes = *shamble::AirStrikeDataObject::Load();
  auto* pools = GameObject::Create("Bullets");
  shamble::BuildBulletsManager(*pools, weapons);
  auto* bullets = pools->GetComponent<shamble::BulletsManager>();
  auto* strikeRoot = GameObject::Create("AirStrikes");
  shamble::BuildAirStrikeManager(*strikeRoot, strikes);
  auto* manager = strikeRoot->GetComponent<shamble::AirStrikeManager>();
  auto* head = GameObject::Create("Head");
  shamble::test_support::ScopedFieldDoubles fieldDoubles;
  fieldDoubles.player.fn.headZombie = [head] { return head; };
  fieldDoubles.player.fn.GetVel = [] { return Vector3{1, 0, 0}; };
  fieldDoubles.acts.fn.curWave = [] { return 4; };
  fieldDoubles.acts.fn.airStrikeDistMin = [] { return 4; };
  fieldDoubles.acts.fn.airStrikeDistMax = [] { return 7; };
  auto* bomber = head->AddComponent<Bomber>();
  bomber->strikes = manager;
  if (!state.range(0)) bomber->period = 1e9;
  auto clip = engine::AudioClip::Create("shot", 0.3f);
  for (int i = 0; i < 12; ++i) {
    auto* shooter = GameObject::Create("Shooter");
    shooter->transform().setPosition({4.0f * static_cast<float>(i % 6) + 3, 0, i < 6 ? 4.0f : 30.0f});
    shooter->transform().setEulerAngles({0, i < 6 ? 0.0f : 180.0f, 0});
    shamble::Weapon* w = nullptr;
    if (i % 3 == 0)
      w = shooter->AddComponent<shamble::WeaponGun>();
    else if (i % 3 == 1)
      w = shooter->AddComponent<shamble::WeaponShotgun>();
    else
      w = shooter->AddComponent<shamble::WeaponMachineGun>();
    w->bulletsMngr = bullets;
    w->bHumanWeapon = i % 2 == 0;
    w->shotSound = clip;
    auto* trigger = shooter->AddComponent<Trigger>();
    trigger->weapon = w;
    trigger->period = state.range(0) ? 0.4 + 0.05 * i : 1e9;
  }
  engine::Engine::RunFrames(3600,
                            1.0 / 60);  // warm-up: every pooled object used once, audio sources, strike slots
  const long long before = gHeapAllocations;
  long long frames = 0;
  for (auto _ : state) {
    engine::Engine::Frame(1.0 / 60);
    ++frames;
  }
  const long long allocations = gHeapAllocations - before;
  state.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
  state.counters["bullets_flying"] = shamble::BulletsManager::ActiveCount(bullets->humanBullets) +
                                     shamble::BulletsManager::ActiveCount(bullets->zombieBullets);
  engine::Engine::Reset();
}
// Argument 0: the same scene with nobody firing (what the frame loop itself costs); 1: the fight.
BENCHMARK(BM_BusyFightFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
