// The armed humans' tests' beach: the humans' fixture plus the zombie lines (a scripted player's
// controller and the enemy controllers), the bullet pools, the armed registry and pools of armed
// bodies with test shooting values, and a recorder of every armed human's state changes and shots.
#pragma once
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "field/armed/armed_human.h"
#include "field/armed/cop_manager.h"
#include "field/weapons/bullets_manager.h"
#include "field/weapons/bullets_manager_template.h"
#include "field/weapons/weapons_data_object.h"
#include "tests/field/humans/humans_test_support.h"
#include "tests/line/line_test_support.h"

namespace shamble::armed_test {

// One entry of the log. The state is copied at the moment of the event, so a Shot entry carries
// the state the human was in when it fired. No human is stored, so a log of several humans can't
// be told apart.
struct Seen {
  float time;
  ArmedHuman::Event event;
  ArmedHuman::CopStates state;
};

// Every bullet that touched the object.
class BulletRecorder : public engine::Component {
 public:
  // Counts contacts, so a pooled bullet that is fired again and touches again adds one more.
  int bullets = 0;
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.gameObject()->CompareTag("Bullet")) ++bullets;
  }
};

class ArmedTest : public humans_test::HumansTest {
 protected:
  void SetUp() override {
    HumansTest::SetUp();
    // The sink and the log are static and outlive a test, so the log is emptied here before this
    // test's humans report anything.
    ArmedHuman::eventSink = &ArmedTest::Record;
    ArmedHuman::logEvents = false;
    Bullet::logOutcomes = false;
    seen().clear();
    // A maximum of 40 leaves room for the line of 30 that the registry test builds.
    lineTuning = ZombieDataObject::FromJson(
        {{"initialSpeed", 4.0}, {"maxSpeed", 6.0}, {"partyPointsWhenLocked", 1}, {"maxCongaLineSize", 40}},
        "armed");
    ZombieLinesSetup setup;
    setup.enemyControllers = enemyControllers;
    setup.zombieVars = &lineTuning;
    setup.roster = &roster;
    setup.makePlayerController = [](engine::GameObject& holder) -> ZombieController* {
      return holder.AddComponent<line_test::ScriptedController>();
    };
    lines = setup.Build();
    // The unchecked cast holds as long as the controller made by the factory above stands first in
    // the list.
    player = static_cast<line_test::ScriptedController*>(lines->zombieControllers[0].get());
    // One speed and one lifetime for the three guns keep the tests independent of the kind placed:
    // 12 units a second for 1.5 s carries a bullet 18 units, well past the shootRange of 5.
    weapons.gunBulletSpeed = weapons.shotgunBulletSpeed = weapons.machinegunBulletSpeed = 12.0f;
    weapons.gunBulletLifetime = weapons.shotgunBulletLifetime = weapons.machinegunBulletLifetime = 1.5f;
    weapons.humanNormalBullets = 12;
    weapons.zombieNormalBullets = 4;
    auto* bulletsRoot = engine::GameObject::Create("Bullets");
    BuildBulletsManager(*bulletsRoot, weapons);
    bullets = bulletsRoot->GetComponent<BulletsManager>();
    cops = engine::GameObject::Create("CopManager")->AddComponent<CopManager>();
    cops->zombieLines = lines;
    cops->bulletsMngr = bullets;
    for (Characters k : {Characters::Cop, Characters::Swat, Characters::Navy, Characters::Soldier}) {
      CharacterVars* v = roster.Vars(k);
      // The tests' expected durations come from these values: a first Freeze of 0.4 s and an
      // Aiming of 0.6 s, the same for the four kinds.
      v->shootRange = 5.0f;
      v->shootCooldown = 2.0f;
      v->waitBeforeShoot = 0.4f;
      v->aimTime = 0.6f;
    }
    Steps(1);
  }
  void TearDown() override {
    // Unhooked before the base fixture tears down, so nothing that happens to the humans there is
    // recorded.
    ArmedHuman::eventSink = nullptr;
    ArmedHuman::logEvents = true;
    Bullet::logOutcomes = true;
    HumansTest::TearDown();
  }

  static std::vector<Seen>& seen() {
    static std::vector<Seen> s;
    return s;
  }
  static void Record(const ArmedHuman& h, ArmedHuman::Event e) {
    seen().push_back({static_cast<float>(engine::Time::time()), e, h.curState});
  }

  // The player's head standing at `pos` with `followers` zombies behind it.
  Zombie* PlayerLine(engine::Vector3 pos, int followers = 0) {
    auto* headPool = engine::GameObject::Create("HeadPool");
    Zombie* head = line_test::StartPlayerLine(
        *player, *HumanoidTemplate::Build(Characters::Civilian, headPool, &roster, false), pos);
    // The followers share the head's position; what counts is the queue, so 29 followers make a
    // line of 30.
    for (int i = 0; i < followers; ++i) {
      Humanoid* b = HumanoidTemplate::Build(Characters::Civilian, headPool, &roster, true);
      b->transform().setPosition(pos);
      player->MyLine->AddZombieToQueue(b->gameObject(), false);
    }
    return head;
  }

  // An armed pool of the kind, known to the registry.
  engine::GameObject* ArmedPool(Characters kind, int n) {
    engine::GameObject* container = Pool(kind, n);
    switch (kind) {
      case Characters::Swat:
        cops->swatContainer = container;
        break;
      case Characters::Navy:
        cops->navyContainer = container;
        break;
      case Characters::Soldier:
        cops->armyContainer = container;
        break;
      default:
        cops->copsContainer = container;
    }
    // Collected anew after each pool is set: two cops and then one navy give three humans, with
    // the cops not counted twice.
    cops->CollectArmedHumans();
    return container;
  }

  // The cast is unchecked, so the container must hold armed bodies; a null from Place stays null,
  // which the tests assert against.
  ArmedHuman* PlaceArmed(engine::GameObject* container, engine::Vector3 at) {
    return static_cast<ArmedHuman*>(Place(container, at));
  }

  // Seconds each visit of the state lasted, in order.
  static std::vector<float> Durations(ArmedHuman::CopStates s) {
    std::vector<float> out;
    const auto& all = seen();
    // A visit ends at the next State entry, whatever its state; Shot or NoShot entries in between
    // are passed over. Freeze at 1.0 and Aiming at 1.4 give 0.4. A visit still running at the end
    // of the log has no successor and is left out.
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (all[i].event != ArmedHuman::Event::State || all[i].state != s) continue;
      for (std::size_t j = i + 1; j < all.size(); ++j)
        if (all[j].event == ArmedHuman::Event::State) {
          out.push_back(all[j].time - all[i].time);
          break;
        }
    }
    return out;
  }
  static int Count(ArmedHuman::Event e) {
    int n = 0;
    for (const auto& s : seen()) n += s.event == e;
    return n;
  }

  // Enemy controllers the lines manager is built with (set before SetUp runs).
  int enemyControllers = 5;
  // A member because SetUp hands its address to the lines' setup, which a local would not outlive.
  ZombieDataObject lineTuning;
  WeaponsDataObject weapons;
  ZombieLinesMngr* lines = nullptr;
  line_test::ScriptedController* player = nullptr;
  BulletsManager* bullets = nullptr;
  CopManager* cops = nullptr;
};

}  // namespace shamble::armed_test
