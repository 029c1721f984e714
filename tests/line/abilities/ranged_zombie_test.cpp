// The gun: shoots the nearest armed human within its range (inclusive, 3D distance) along the ground,
// waits its cooldown, and skips the shot without a weapon, a registry, a target or a direction.
#include "line/abilities/ranged_zombie.h"

#include <cmath>
#include <optional>
#include <vector>

#include "tests/line/abilities/ability_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

// Carries no behaviour; the tests use only its address, to tell that the weapon fired is the one
// the body was armed with.
class FakeWeapon : public engine::Component {};

class Ranged : public AbilityTest {
 protected:
  // The doubles read withRegistry, withWeapon and targetAt when they are called, not here, so a
  // test can change them before each Gunner call. The cooldown and range come from the Cop's
  // roster entry, not from the tuning.
  void SetUp() override {
    AbilityTest::SetUp();
    CharacterVars* cop = roster.Vars(Characters::Cop);
    cop->specialAttributes = {SpecialZombieTypes::Ranged};
    cop->zombieShootCooldown = 1.0f;
    cop->zombieShootRange = 5.0f;
    registry = engine::GameObject::Create("CopManager");
    target = engine::GameObject::Create("ArmedHuman");
    auto& s = lineDoubles;
    s.armed.fn.CopRegistry = [this] { return withRegistry ? registry : nullptr; };
    // Hands back the weapon already on the body if there is one, so arming again at a reset
    // neither stacks components nor changes the pointer. Each call is recorded, also those that
    // yield no weapon.
    s.armed.fn.ArmZombieWeapon = [this](Humanoid& body, engine::GameObject* reg) -> engine::Component* {
      armedWith.push_back(reg);
      if (!withWeapon) return nullptr;
      auto* w = body.gameObject()->GetComponent<FakeWeapon>();
      return w ? w : body.gameObject()->AddComponent<FakeWeapon>();
    };
    // Returns the target however far away it is, which leaves the range check to the ability under
    // test.
    s.armed.fn.FindClosestArmedHuman = [this](engine::GameObject& reg,
                                              const Vector3&) -> engine::GameObject* {
      EXPECT_EQ(&reg, registry);
      return targetAt ? target : nullptr;
    };
    s.armed.fn.ShootWeapon = [this](engine::Component& weapon, engine::Transform& shooter,
                                    const Vector3& dir) {
      shots.push_back({&weapon, shooter.gameObject(), dir});
    };
  }

  // A standing Cop head at (10, 0, 10) with the gun, set up with the services as they are now.
  RangedZombie* Gunner() {
    // Starting the line already arms the weapon, so withRegistry and withWeapon must be set before
    // this call.
    head = StartPlayerLine({10, 0, 10}, Characters::Cop);
    // The offset is taken from the starting point and the target then stays put, even if the head
    // walks on.
    if (targetAt) target->transform().setPosition(Vector3(10, 0, 10) + *targetAt);
    return AbilityOf<RangedZombie>(head);
  }

  struct Shot {
    engine::Component* weapon;
    engine::GameObject* shooter;
    Vector3 dir;
  };
  engine::GameObject* registry = nullptr;
  engine::GameObject* target = nullptr;
  bool withRegistry = true, withWeapon = true;
  // 3-4-5 triangle: the default target stands exactly at the range of 5.
  std::optional<Vector3> targetAt = Vector3(3, 0, 4);
  std::vector<engine::GameObject*> armedWith;
  std::vector<Shot> shots;
  Zombie* head = nullptr;
};

struct RangeCase {
  const char* name;
  bool registry, weapon;
  std::optional<Vector3> target;
  bool shoots;
};

TEST_F(Ranged, ShootsOnlyWithAWeaponARegistryAndAnArmedHumanInRange) {
  // Squared distances against 5 x 5 = 25: (3, 0, 4) gives 25 and shoots, (3, 0, 4.01) gives about
  // 25.08 and (3, 1, 4) gives 26, both too far. The target straight above is only 2 away, but
  // nothing is left of its direction once the height is dropped.
  const std::vector<RangeCase> cases = {
      {"exactly at the range", true, true, Vector3(3, 0, 4), true},
      {"just beyond the range", true, true, Vector3(3, 0, 4.01f), false},
      {"beyond by height (3D distance)", true, true, Vector3(3, 1, 4), false},
      {"no armed human", true, true, std::nullopt, false},
      {"no weapon on the body", true, false, Vector3(1, 0, 0), false},
      {"no cop registry", false, true, Vector3(1, 0, 0), false},
      {"the target straight above", true, true, Vector3(0, 2, 0), false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    withRegistry = c.registry;
    withWeapon = c.weapon;
    targetAt = c.target;
    shots.clear();
    RangedZombie* gun = Gunner();
    ASSERT_NE(gun, nullptr);
    gun->SpecialZombieStaggeredUpdate(0.02f);
    ASSERT_EQ(shots.size(), c.shoots ? 1u : 0u);
    if (c.shoots) {
      EXPECT_EQ(shots[0].shooter, head->gameObject());
      EXPECT_EQ(shots[0].weapon, gun->Weapon());
      // The offset (3, 0, 4) divided by its length 5: the direction arrives normalized.
      EXPECT_FLOAT_EQ(shots[0].dir.x, 0.6f);
      EXPECT_FLOAT_EQ(shots[0].dir.y, 0.0f);
      EXPECT_FLOAT_EQ(shots[0].dir.z, 0.8f);
      EXPECT_FLOAT_EQ(gun->ShootCooldown(), 1.0f);
    } else {
      EXPECT_EQ(gun->ShootCooldown(), 0.0f);  // tries again at its next update
    }
    // Ends this case's line, so that the next Gunner call starts a new one under the next case's
    // settings.
    line->Restart(false);
  }
}

TEST_F(Ranged, WaitsItsCooldownBetweenShotsAndShootsAgainOnItsSchedule) {
  targetAt = Vector3(-3, 0, 0);  // ahead of the walk, in range all along
  Gunner();
  player->nextDir = MoveDir::Left;
  Steps(2);  // starts walking; the head shoots on its first update
  ASSERT_EQ(shots.size(), 1u);
  // 49 steps of 0.02 s make 0.98 s, just short of the 1 s cooldown; the step after them completes
  // it.
  Steps(49);
  EXPECT_EQ(shots.size(), 1u);
  Steps(1);  // one second of head updates later
  EXPECT_EQ(shots.size(), 2u);
}

TEST_F(Ranged, TheLinesCopRegistryComesFirstAndTheWeaponIsArmedAtEveryReset) {
  // With the service returning null, the line's own copMngr is the only source of a registry. It
  // is the same object the service would give, because the FindClosestArmedHuman double checks for
  // it.
  withRegistry = false;
  engine::GameObject* lineRegistry = registry;
  line->copMngr = lineRegistry;
  RangedZombie* gun = Gunner();
  ASSERT_FALSE(armedWith.empty());
  EXPECT_EQ(armedWith.back(), lineRegistry);
  // Setting up the line may arm the weapon more than once, so only the increase over this count is
  // checked.
  const std::size_t resets = armedWith.size();
  head->Restart();
  EXPECT_EQ(armedWith.size(), resets + 1);
  gun->SpecialZombieStaggeredUpdate(0.02f);
  EXPECT_EQ(shots.size(), 1u);
}

}  // namespace
}  // namespace shamble::line_test
