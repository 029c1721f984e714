// The threats in the running game's scene: the armed registry knows every pooled armed body, each
// armed body carries a weapon firing the scene's bullet pools, the beach has enemy entrances, and the
// air strikes find the player's line through the lines manager.
#include <gtest/gtest.h>

#include "app/scenes.h"
#include "app/wiring.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/services/http.h"
#include "field/airstrike/air_strike_manager.h"
#include "field/armed/armed_human.h"
#include "field/armed/cop_manager.h"
#include "field/registry_ports.h"
#include "field/spawning/enemy_zombie_spawn_point.h"
#include "field/weapons/bullets_manager.h"
#include "field/weapons/weapon.h"
#include "line/body/humanoid.h"
#include "line/ports.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

TEST(ThreatsWiring, TheGameSceneArmsItsArmedBodiesAndLinksTheThreats) {
  engine::test_support::TempDataDir dir("shamble-threats");
  test_support::BootTheGame(5.0);
  CopManager* cops = CopManager::Instance();
  ASSERT_NE(cops, nullptr);
  BulletsManager* bullets = engine::FindObjectOfType<BulletsManager>();
  ASSERT_NE(bullets, nullptr);
  EXPECT_EQ(cops->bulletsMngr.get(), bullets);
  EXPECT_NE(cops->zombieLines.get(), nullptr);
  ASSERT_GE(cops->allArmedHumans.size(), 4u);
  for (const auto& ref : cops->allArmedHumans) {
    Humanoid* body = ref.get();
    ASSERT_NE(body, nullptr);
    auto* armed = body->gameObject()->GetComponent<ArmedHuman>();
    ASSERT_NE(armed, nullptr) << body->gameObject()->name();
    ASSERT_NE(armed->myWeapon.get(), nullptr);
    EXPECT_EQ(armed->myWeapon->bulletsMngr.get(), bullets);
    EXPECT_GT(armed->myWeapon->BulletSpeed(), 0.0f);
    EXPECT_NE(armed->aimEffect.get(), nullptr);
  }
  EXPECT_NE(dynamic_cast<RegistryCopsPort*>(fieldPorts().cops), nullptr);  // the bat-wielding human asks it
  EXPECT_GE(engine::FindObjectsOfType<EnemyZombieSpawnPoint>().size(), 1u);
  AirStrikeManager* strikes = engine::FindObjectOfType<AirStrikeManager>();
  ASSERT_NE(strikes, nullptr);
  EXPECT_EQ(fieldPorts().player->headZombie(), nullptr);  // no run yet: no head
  // A ranged zombie of the player's line shoots with its body's weapon, as a zombie's bullet.
  engine::GameObject* registry = linePorts().armed->CopRegistry();
  ASSERT_EQ(registry, cops->gameObject());
  Humanoid* body = cops->allArmedHumans.front().get();
  engine::Component* weapon = linePorts().armed->ArmZombieWeapon(*body, registry);
  ASSERT_NE(weapon, nullptr);
  EXPECT_FALSE(static_cast<Weapon*>(weapon)->bHumanWeapon);
  EXPECT_FALSE(body->GetComponent<ArmedHuman>()->aimEffect->activeSelf());
  EXPECT_EQ(linePorts().armed->FindClosestArmedHuman(*registry, {25, 0, 18}),
            nullptr);  // none on the beach yet
  test_support::ShutTheGame();
}

}  // namespace
}  // namespace shamble
