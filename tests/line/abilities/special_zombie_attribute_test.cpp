// The ability objects: one per listed ability (none for the label kinds), made once per body and
// kept across lines, reset with the zombie, and idle on enemy lines.
#include "line/abilities/special_zombie_attribute.h"

#include <typeinfo>

#include "line/abilities/boombox_zombie.h"
#include "line/abilities/coin_spawner_zombie.h"
#include "line/abilities/grabber_zombie.h"
#include "line/abilities/magnet_zombie.h"
#include "line/abilities/meleee_zombie.h"
#include "line/abilities/ranged_zombie.h"
#include "line/control/ai_zombie_controller.h"
#include "tests/line/abilities/ability_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

class Abilities : public AbilityTest {
 protected:
  // The humans the next stuns reach.
  void Offer(std::vector<Human*> humans) {
    // Captures the list by value because the double outlives this call. Every later stun reaches
    // the same humans until Offer is called again, and an empty list means that nobody is in
    // reach.
    lineDoubles.humans.fn.TryStunHumans = [humans](const Vector3&, float, float, std::vector<Human*>& out) {
      out.insert(out.end(), humans.begin(), humans.end());
    };
  }
};

TEST_F(Abilities, EachKindMakesItsAbilityAndTheLabelKindsNone) {
  struct Case {
    SpecialZombieTypes type;
    const std::type_info* made;
  };
  // A null type marks a label kind, for which the port must return no object.
  const Case cases[] = {
      {SpecialZombieTypes::Melee, &typeid(MeleeeZombie)},
      {SpecialZombieTypes::Ranged, &typeid(RangedZombie)},
      {SpecialZombieTypes::CoinSpawner, &typeid(CoinSpawnerZombie)},
      {SpecialZombieTypes::Grabber, &typeid(GrabberZombie)},
      {SpecialZombieTypes::Boomboxer, &typeid(BoomboxZombie)},
      {SpecialZombieTypes::Magnet, &typeid(MagnetZombie)},
      {SpecialZombieTypes::PartyAnimal, nullptr},
      {SpecialZombieTypes::LimboDancer, nullptr},
      {SpecialZombieTypes::Fast, nullptr},
      {SpecialZombieTypes::Slow, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SpecialZombieTypeName(c.type));
    // AbilityTest::SetUp puts a real SpecialAttributesPort behind this double, so the game's own
    // factory is tested here.
    auto a = linePorts().abilities->MakeSpecialAttribute(c.type);
    if (!c.made) {
      EXPECT_EQ(a, nullptr);
      continue;
    }
    ASSERT_NE(a, nullptr);
    // Applied to a reference, typeid gives the class of the object itself, so a base or derived
    // class of the expected one would fail.
    const auto& made = *a;
    EXPECT_EQ(typeid(made), *c.made);
  }
}

TEST_F(Abilities, ABodyKeepsTheAbilitiesOfItsFirstLineAndEveryResetRearmsThem) {
  // Three kinds are listed but LimboDancer is only a label, so the body gets two objects, with the
  // bat at index 0.
  roster.Vars(Characters::Bodybuilder)->specialAttributes = {
      SpecialZombieTypes::Melee, SpecialZombieTypes::LimboDancer, SpecialZombieTypes::Grabber};
  // Set before the line starts, since the abilities take their level while the body is set up.
  lineDoubles.roster.fn.GetZombieLevel = [](Characters) { return 3; };
  auto j = DefaultTuning();
  // One second is far longer than the two steps (0.04 s) run after the offer, so the cooldown must
  // still be running when it is checked.
  j["meleeAttackCooldown"] = 1.0;
  Tune(j);
  Offer({});
  Zombie* head = WalkingPlayerLine({25, 0, 18}, Characters::Bodybuilder);
  ASSERT_EQ(head->SpecialAttributes().size(), 2u);
  SpecialZombieAttribute* first = head->SpecialAttributes()[0].get();
  EXPECT_EQ(first->Level(), 3);
  // A stun starts the bat's cooldown; a reset of the zombie clears it.
  Offer({Body(Characters::Civilian, {25, 0, 18})->human.get()});
  Steps(2);
  auto* bat = AbilityOf<MeleeeZombie>(head);
  ASSERT_GT(bat->BatCooldown(), 0.0f);
  head->Restart();
  EXPECT_EQ(bat->BatCooldown(), 0.0f);
  // The same body in another line keeps its objects.
  head->SetLine(mngr->zombieControllers[1]->MyLine.get());
  ASSERT_EQ(head->SpecialAttributes().size(), 2u);
  EXPECT_EQ(head->SpecialAttributes()[0].get(), first);
}

TEST_F(Abilities, OnAnEnemyLineNoAbilityActs) {
  auto j = DefaultTuning();
  j["magnetRadius"] = 3.0;
  Tune(j);
  Give(Characters::Bodybuilder, SpecialZombieTypes::Melee);
  Give(Characters::Shaun, SpecialZombieTypes::Grabber);
  Give(Characters::Reporter, SpecialZombieTypes::Magnet);
  int stunTries = 0, grabTries = 0;
  // Counts the tries and stuns nobody, so even an attempt without a victim would show up in the
  // final checks.
  lineDoubles.humans.fn.TryStunHumans = [&](const Vector3&, float, float, std::vector<Human*>&) {
    ++stunTries;
  };
  lineDoubles.humans.fn.TryGrabHuman = [&](const Vector3&, float) -> Human* {
    ++grabTries;
    return nullptr;
  };
  auto* c = dynamic_cast<AIZombieController*>(mngr->zombieControllers[1].get());
  ASSERT_NE(c, nullptr);
  Humanoid* head = Body(Characters::Bodybuilder, {25, 0, 18}, false);
  c->SetInMap();
  c->InitializeActEnemyLine(head->zombie.get());
  c->MyLine->AddZombieToQueue(Body(Characters::Shaun, {25, 0, 18}, false)->gameObject(), false);
  c->MyLine->AddZombieToQueue(Body(Characters::Reporter, {25, 0, 18}, false)->gameObject(), false);
  ASSERT_EQ(c->MyLine->GetQueueSize(), 3);
  // Down is -z here, so the starting velocity and the next direction agree.
  head->zombie->SetVel({0, 0, -1});
  c->nextDir = MoveDir::Down;
  ASSERT_FALSE(c->MyLine->GetZombieAt(2)->SpecialAttributes().empty());  // made, but never run
  // The head was set up in an earlier line (a split's rear), so its bat is ready too.
  head->zombie->SpecialActivate();
  Zombie* magnet = c->MyLine->GetZombieAt(2);
  engine::GameObject* coin = engine::GameObject::Create("Coin", mngr->CoinsContainer.get());
  // 60 steps are 1.2 s. On the schedule of a player's line, a follower in a line of three would
  // get 20 updates in that time, enough for an ability that wrongly ran to show itself.
  for (int i = 0; i < 60; ++i) {
    // The line walks on, so the coin is put back on the magnet zombie before each step; left
    // behind, it would soon be out of the radius of 3 and prove nothing.
    coin->transform().setPosition(magnet->transform().position());
    Steps(1);
    // Looked at after every step, because an effect that appeared and went back to the pool in
    // between would escape a single check at the end.
    for (int k = 0; k < mngr->MagnetsPool->childCount(); ++k)
      ASSERT_FALSE(mngr->MagnetsPool->GetChild(k)->activeSelf()) << "step " << i;
  }
  // Abilities act only while their line walks, so on a standing line the zero counts below would
  // hold for the wrong reason.
  EXPECT_TRUE(c->MyLine->IsMoving());
  EXPECT_EQ(stunTries, 0);
  EXPECT_EQ(grabTries, 0);
}

}  // namespace
}  // namespace shamble::line_test
