// The field's own coins, castles, limbo obstacles and bullets as a zombie of the player's line meets
// them: the line reads each through its line-side base.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "field/pickups/limbo.h"
#include "field/pickups/pickup.h"
#include "field/pickups/sand_castle.h"
#include "field/weapons/bullet.h"
#include "foundation/field/map_manager.h"
#include "foundation/roster/characters_data_object.h"
#include "line/body/humanoid.h"
#include "line/body/humanoid_template.h"
#include "line/body/zombie.h"
#include "line/control/zombie_controller.h"
#include "line/control/zombie_lines_mngr.h"
#include "line/control/zombie_lines_setup.h"
#include "line/line/zombie_data_object.h"
#include "line/line/zombie_line.h"
#include "tests/support/line_port_doubles.h"

namespace shamble {
namespace {

using engine::GameObject;
using engine::Vector3;

// Stands in for the player's controller and records what the line reports. The overrides do not
// call the base class, so its own reactions to coins, castles and limbos stay out of these tests.
// The two counters return the total including the current contact, so the first coin returns 1.
class RecordingController : public ZombieController {
 public:
  int coins = 0, castles = 0;
  std::vector<LimboType> limbos;
  int GrabCoin() override { return ++coins; }
  int SmashedSandCastle(LineSandCastle*) override { return ++castles; }
  void DoingLimbo(LimboType t) override { limbos.push_back(t); }
};

class FieldObjectsMeetTheLine : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    MapManager::Restart();
    // The list is sized before the setup and HumanoidTemplate::Build are handed the roster.
    roster.characterVarsList.resize(52);
    tuning = ZombieDataObject::FromJson(
        {{"initialSpeed", 5.0}, {"maxSpeed", 8.0}, {"maxCongaLineSize", 10}, {"limboDuration", 3}});
    ZombieLinesSetup setup;
    setup.zombieVars = &tuning;
    setup.roster = &roster;
    // The setup creates the player's controller through this hook. Because it adds a
    // RecordingController, the static_cast on the built controller below is valid.
    setup.makePlayerController = [](GameObject& holder) -> ZombieController* {
      return holder.AddComponent<RecordingController>();
    };
    ZombieLinesMngr* mngr = setup.Build();
    player = static_cast<RecordingController*>(mngr->zombieControllers[0].get());
    line = player->MyLine.get();
    // A frame of zero length lets the newly built objects run once without any game time passing,
    // before the body joins the line.
    engine::Engine::Frame(0.0);
    Humanoid* body =
        HumanoidTemplate::Build(Characters::Civilian, GameObject::Create("Pool"), &roster, false);
    body->SetPlayerMainZombie(true);
    body->transform().setPosition({10, 0, 10});
    line->Initialize(body->zombie.get(), 0, false, false);
    head = body->zombie.get();
  }
  void TearDown() override {
    engine::Engine::Reset();
    MapManager::Restart();
  }
  template <class T>
  static T* Make(const char* tag) {
    // The object is left at its default position, away from the head at (10, 0, 10). That is fine
    // because the tests pass the collider to CheckTriggerCollision themselves and do not wait for
    // the physics to find a contact.
    GameObject* g = GameObject::Create(tag);
    g->setTag(tag);
    g->AddComponent<engine::BoxCollider>()->isTrigger = true;
    return g->AddComponent<T>();
  }
  static engine::Collider& ColliderOf(engine::Component* c) { return *c->GetComponent<engine::Collider>(); }

  // The setup is given pointers to these two records, so they are fixture members and not locals
  // of SetUp. TearDown resets the engine while they still exist.
  CharactersDataObject roster;
  ZombieDataObject tuning;
  RecordingController* player = nullptr;
  ZombieLine* line = nullptr;
  Zombie* head = nullptr;
};

TEST_F(FieldObjectsMeetTheLine, ACoinACastleAndALimboObstacle) {
  auto* coin = Make<Pickup>("Pickup");
  // The effects are expected as soon as the call returns, with no frame in between: the coin is
  // counted and switched off.
  head->CheckTriggerCollision(ColliderOf(coin));
  EXPECT_EQ(player->coins, 1);
  EXPECT_FALSE(coin->gameObject()->activeSelf());

  auto* castle = Make<SandCastle>("SandCastle");
  head->CheckTriggerCollision(ColliderOf(castle));
  EXPECT_EQ(castle->curState, SandCastle::State::destroyed);
  EXPECT_EQ(player->castles, 1);

  auto* chair = Make<Limbo>("Limbo");
  chair->limboType = LimboType::LifeguardChair;
  // The line is told to limbo before its head meets the chair; the controller must then receive
  // the type set on that obstacle.
  line->Limbo();
  head->CheckTriggerCollision(ColliderOf(chair));
  EXPECT_EQ(player->limbos, std::vector<LimboType>{LimboType::LifeguardChair});
}

TEST_F(FieldObjectsMeetTheLine, AZombiesBulletSparesTheLineThatFiredItAndAHumansKills) {
  auto* zombieShot = Make<Bullet>("Bullet");
  // Fired by the line's own (ranged) zombie: it passes through its line.
  zombieShot->ShootBullet(&head->transform(), {0, 0.5f, 0}, {1, 0, 0}, 1, 5, false);
  head->CheckTriggerCollision(ColliderOf(zombieShot));
  // TempPause is the sign that a hit took effect. It must stay false after the zombie's own shot,
  // otherwise the later check would prove nothing about the human's bullet. That first bullet also
  // stays active, while the one that hits is put away.
  EXPECT_FALSE(line->TempPause());
  EXPECT_TRUE(zombieShot->gameObject()->activeSelf());
  auto* humanShot = Make<Bullet>("Bullet");
  // The last argument separates the sides: true for a human's bullet, false for a zombie's. No
  // shooter is passed here, so the hit cannot depend on who fired.
  humanShot->ShootBullet(nullptr, {0, 0.5f, 0}, {1, 0, 0}, 1, 5, true);
  head->CheckTriggerCollision(ColliderOf(humanShot));
  EXPECT_TRUE(line->TempPause());
  EXPECT_FALSE(humanShot->gameObject()->activeSelf());
}

}  // namespace
}  // namespace shamble
