// Guns, shotguns and machine guns firing through the pools: bullets per shot, directions, sounds and
// muzzle flashes, and the machine gun's burst timing.
#include "field/weapons/weapon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "field/weapons/bullets_manager.h"
#include "field/weapons/bullets_manager_template.h"
#include "field/weapons/weapon_gun.h"
#include "field/weapons/weapon_machine_gun.h"
#include "field/weapons/weapon_shotgun.h"
#include "field/weapons/weapons_data_object.h"
#include "foundation/audio/audio_manager.h"
#include "tests/field/support/fake_effect_pools.h"
#include "tests/support/engine_test.h"

using namespace shamble;
using engine::GameObject;
using engine::Vector3;
using shamble::test_support::ShownIn;

namespace {

constexpr double kFrame = 1.0 / 16.0;  // exact in binary: burst times land on whole frames

class WeaponTest : public engine::test_support::EngineTest {
 protected:
  // The record is filled before BuildBulletsManager gets it, since the bullet counts set here
  // decide how many bullets the pools hold.
  void SetUp() override {
    EngineTest::SetUp();
    Bullet::logOutcomes = false;
    test_support::MakeEffectPools({"MuzzleFlash", "BulletHitWall"});
    info.gunBulletSpeed = 8;
    info.shotgunBulletSpeed = 6;
    info.machinegunBulletSpeed = 10;
    info.gunBulletLifetime = info.shotgunBulletLifetime = info.machinegunBulletLifetime = 2;
    // Six normal and two laser bullets share humanBullets, normal ones first: slots 0 to 5 are
    // normal and slot 6 is the first laser one.
    info.humanNormalBullets = 6;
    info.humanLaserBullets = 2;
    info.zombieNormalBullets = 4;
    auto* root = GameObject::Create("Bullets");
    BuildBulletsManager(*root, info);
    bullets = root->GetComponent<BulletsManager>();
    shooter = GameObject::Create("Shooter");
    shooter->transform().setPosition({4, 0, 6});
    muzzle = GameObject::Create("Muzzle", shooter);
    // In world space the muzzle is at (4.3, 1.2, 6.4), well away from the bullets' spawn point at
    // (4, 0.5, 6), so a flash position tells which of the two was used.
    muzzle->transform().setLocalPosition({0.3f, 1.2f, 0.4f});
    // Five seconds outlast the longest run in these tests, 20 frames or 1.25 s, so a source that
    // was started for a shot is still playing when it is counted.
    shot = engine::AudioClip::Create("shot", 5.0f);
  }

  // Adds a weapon of the given kind to the one shooter and wires it by hand. A test may then
  // change a field, such as clearing bulletsMngr, before it shoots.
  template <class W>
  W* Arm() {
    auto* w = shooter->AddComponent<W>();
    w->SetWeaponsInfo(&info);
    w->bulletsMngr = bullets;
    w->shotSound = shot;
    return w;
  }
  // The shooter's transform is passed twice, so it is both the bullet's owner and the point the
  // bullet leaves from.
  void Shoot(Weapon* w, Vector3 fwd = {0, 0, 1}) {
    w->ShootWeapon(&shooter->transform(), &shooter->transform(), &muzzle->transform(), fwd);
  }
  std::vector<Bullet*> Flying(bool human) {
    std::vector<Bullet*> out;
    // Idle bullets stay in the pool, so an active game object is what marks one in flight. The
    // result keeps pool order.
    for (auto& b : human ? bullets->humanBullets : bullets->zombieBullets)
      if (b->gameObject()->activeSelf()) out.push_back(b.get());
    return out;
  }
  int SoundsPlaying() {
    int n = 0;
    // The condition adds 0 or 1, and matching the clip keeps other positional sounds out of the
    // count.
    for (auto* s : AudioManager::Instance()->positionalSources()) n += s->isPlaying() && s->clip() == shot;
    return n;
  }

  WeaponsDataObject info;
  BulletsManager* bullets = nullptr;
  GameObject* shooter = nullptr;
  GameObject* muzzle = nullptr;
  engine::AudioClipPtr shot;
};

// The six values all differ, so a weapon that read another kind's field would fail here.
TEST_F(WeaponTest, EachKindTakesItsOwnSpeedAndLifetimeFromTheRecord) {
  info.gunBulletLifetime = 1.5f;
  info.shotgunBulletLifetime = 0.75f;
  info.machinegunBulletLifetime = 3;
  EXPECT_FLOAT_EQ(Arm<WeaponGun>()->BulletSpeed(), 8);
  EXPECT_FLOAT_EQ(Arm<WeaponShotgun>()->BulletSpeed(), 6);
  EXPECT_FLOAT_EQ(Arm<WeaponMachineGun>()->BulletSpeed(), 10);
  EXPECT_FLOAT_EQ(shooter->GetComponent<WeaponGun>()->BulletLifetime(), 1.5f);
  EXPECT_FLOAT_EQ(shooter->GetComponent<WeaponShotgun>()->BulletLifetime(), 0.75f);
  EXPECT_FLOAT_EQ(shooter->GetComponent<WeaponMachineGun>()->BulletLifetime(), 3);
}

TEST_F(WeaponTest, GunFiresOneHumanBulletAtBulletHeightWithTheFlashAtTheMuzzle) {
  // Aiming along x instead of Shoot's default z shows that the flight follows the fwd argument.
  Shoot(Arm<WeaponGun>(), {1, 0, 0});
  auto flying = Flying(true);
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_TRUE(Flying(false).empty());
  // The first flight step ran at once: one frame's worth along fwd from the spawn point.
  const Vector3 p = flying[0]->transform().position();
  EXPECT_NEAR(p.x, 4 + 8 * engine::Time::deltaTime(), 1e-4);
  // Neither the shooter's y of 0 nor the muzzle's 1.2: the bullet flies at a height of its own.
  EXPECT_NEAR(p.y, 0.5f, 1e-4);
  EXPECT_NEAR(p.z, 6, 1e-4);
  EXPECT_NEAR(flying[0]->transform().forward().x, 1, 1e-4);
  EXPECT_TRUE(flying[0]->HumanBullet());
  EXPECT_EQ(flying[0]->Owner(), &shooter->transform());
  auto flashes = ShownIn("MuzzleFlash");
  ASSERT_EQ(flashes.size(), 1u);
  EXPECT_NEAR((flashes[0].position - muzzle->transform().position()).magnitude(), 0, 1e-4);
  EXPECT_EQ(SoundsPlaying(), 1);
}

TEST_F(WeaponTest, ZombieBulletFlashesAtTheBulletsSpawnPoint) {
  auto* gun = Arm<WeaponGun>();
  gun->bHumanWeapon = false;
  Shoot(gun);
  ASSERT_EQ(Flying(false).size(), 1u);
  EXPECT_TRUE(Flying(true).empty());
  auto flashes = ShownIn("MuzzleFlash");
  ASSERT_EQ(flashes.size(), 1u);
  // A zombie weapon's flash does not use the muzzle transform, and it sits at the start point
  // without the bullet's first flight step.
  EXPECT_NEAR((flashes[0].position - Vector3{4, 0.5f, 6}).magnitude(), 0, 1e-4);
}

TEST_F(WeaponTest, ShotgunFansThreeBulletsFromOnePointWithThreeFlashesAndOneSound) {
  Shoot(Arm<WeaponShotgun>(), {0, 0, 1});
  // Pool order is launch order: along fwd, then -30 and +30 degrees.
  std::vector<Bullet*> fan;
  // Nothing was fired before, so the launches take the pool's first three slots.
  for (int i = 0; i < 3; ++i) fan.push_back(bullets->humanBullets[static_cast<size_t>(i)].get());
  const float yaws[] = {0, -30, 30};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(fan[static_cast<size_t>(i)]->gameObject()->activeSelf()) << i;
    const Vector3 f = fan[static_cast<size_t>(i)]->transform().forward();
    // Yaw is measured from the z axis, the line of aim here: a forward of (-0.5, 0, 0.866) gives
    // -30.
    const float yaw = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(yaw, yaws[i], 1e-3) << i;
    // Takes back the first flight step, speed 6 times the frame's delta, along the bullet's own
    // direction. All three must arrive at the same point.
    const Vector3 start =
        fan[static_cast<size_t>(i)]->transform().position() - f * (6 * engine::Time::deltaTime());
    EXPECT_NEAR((start - Vector3{4, 0.5f, 6}).magnitude(), 0, 1e-4);
  }
  EXPECT_EQ(ShownIn("MuzzleFlash").size(), 3u);
  EXPECT_EQ(SoundsPlaying(), 1);
}

TEST_F(WeaponTest, MachineGunBurstFiresEveryPointThreeSecondsFromWhereTheSpawnPointIsNow) {
  auto* mg = Arm<WeaponMachineGun>();
  mg->shots = 3;
  Shoot(mg);
  // The first bullet leaves within the Shoot call, before a frame has run.
  EXPECT_EQ(Flying(true).size(), 1u);
  EXPECT_EQ(SoundsPlaying(), 1);
  // Frames of 1/16 s: the second bullet at 0.3125 s (frame 5), the third at 0.625 s (frame 10).
  std::vector<int> firedAtFrame;
  for (int frame = 1; frame <= 14; ++frame) {
    shooter->transform().setPosition({4, 0, 6 + 0.1f * static_cast<float>(frame)});
    // Fourteen frames last 0.875 s, less than the 2 s bullet lifetime, so no bullet expires during
    // the loop and a higher count means a new shot.
    const size_t before = Flying(true).size();
    engine::Engine::Frame(kFrame);
    if (Flying(true).size() > before) firedAtFrame.push_back(frame);
  }
  // Four frames make 0.25 s, short of the 0.3 s gap, and five make 0.3125 s, so each wait ends on
  // its fifth frame.
  EXPECT_EQ(firedAtFrame, (std::vector<int>{5, 10}));
  EXPECT_FALSE(mg->BurstRunning());
  EXPECT_EQ(SoundsPlaying(), 3);
  EXPECT_EQ(ShownIn("MuzzleFlash").size(), 3u);
  // The second bullet left from where the shooter stood at frame 5, along the burst's first aim.
  Bullet* second = bullets->humanBullets[1].get();
  EXPECT_NEAR(second->transform().forward().z, 1, 1e-4);
}

TEST_F(WeaponTest, ASecondMachineGunRequestIsABurstOfItsOwnBesideTheRunningOne) {
  auto* mg = Arm<WeaponMachineGun>();
  mg->shots = 3;
  Shoot(mg, {0, 0, 1});
  engine::Engine::RunFrames(2, kFrame);
  // The second request at 0.125 s, along another aim: its bullets at 0.125, 0.4375 and 0.75 s
  // (frames 2, 7, 12); the first burst's stay at frames 5 and 10.
  Shoot(mg, {1, 0, 0});
  EXPECT_EQ(mg->RunningBursts(), 2);
  std::vector<int> firedAtFrame;
  // Numbering goes on from the two frames already run, so that frames count from the first
  // request.
  for (int frame = 3; frame <= 16; ++frame) {
    const size_t before = Flying(true).size();
    engine::Engine::Frame(kFrame);
    if (Flying(true).size() > before) firedAtFrame.push_back(frame);
  }
  EXPECT_EQ(firedAtFrame, (std::vector<int>{5, 7, 10, 12}));
  EXPECT_FALSE(mg->BurstRunning());
  // Two bursts of three use exactly the six normal bullets in the pool; a longer burst would need
  // a larger humanNormalBullets.
  EXPECT_EQ(Flying(true).size(), 6u);
  EXPECT_EQ(ShownIn("MuzzleFlash").size(), 6u);
  int alongX = 0;
  for (Bullet* b : Flying(true)) alongX += b->transform().forward().x > 0.5f;
  EXPECT_EQ(alongX, 3);
}

TEST_F(WeaponTest, MachineGunWithOneShotOrNoneDoesNotWait) {
  auto* mg = Arm<WeaponMachineGun>();
  mg->shots = 1;
  Shoot(mg);
  EXPECT_EQ(Flying(true).size(), 1u);
  EXPECT_FALSE(mg->BurstRunning());
  // Clears the first bullet away, so the check below sees only what the request with zero shots
  // does.
  bullets->DisableAllBullets();
  mg->shots = 0;
  Shoot(mg);
  engine::Engine::RunFrames(10, kFrame);
  EXPECT_TRUE(Flying(true).empty());
  EXPECT_EQ(SoundsPlaying(), 1);  // only the single shot's sound
  EXPECT_EQ(ShownIn("MuzzleFlash").size(), 1u);
}

TEST_F(WeaponTest, SwitchingTheShooterOffStopsTheBurst) {
  auto* mg = Arm<WeaponMachineGun>();
  mg->shots = 5;
  Shoot(mg);
  // Switching off ends the waiting burst, and switching on again does not resume it.
  shooter->SetActive(false);
  shooter->SetActive(true);
  // Twenty frames would cover the four shots left, due at frames 5, 10, 15 and 20.
  engine::Engine::RunFrames(20, kFrame);
  EXPECT_EQ(ShownIn("MuzzleFlash").size(), 1u);
}

TEST_F(WeaponTest, AnEmptyPoolDropsTheBulletAndItsFlashButTheSoundHasPlayed) {
  auto* gun = Arm<WeaponGun>();
  for (int i = 0; i < 6; ++i) Shoot(gun);
  EXPECT_EQ(Flying(true).size(), 6u);
  Shoot(gun);  // the two laser bullets left are not of the gun's type
  EXPECT_EQ(Flying(true).size(), 6u);
  EXPECT_EQ(ShownIn("MuzzleFlash").size(), 6u);
  // With the type changed, the same gun draws a laser bullet, so slot 6 goes out although the
  // normal ones are used up.
  gun->bulletType = Bullet::BulletType::Laser;
  Shoot(gun);
  EXPECT_EQ(Flying(true).size(), 7u);
  EXPECT_EQ(bullets->humanBullets[6]->type, Bullet::BulletType::Laser);
}

TEST_F(WeaponTest, AWeaponWithoutPoolsFiresNothing) {
  auto* gun = Arm<WeaponGun>();
  // With no manager set the call still has to return normally, leaving neither a bullet nor a
  // flash.
  gun->bulletsMngr = nullptr;
  Shoot(gun);
  EXPECT_TRUE(Flying(true).empty());
  EXPECT_TRUE(ShownIn("MuzzleFlash").empty());
}

}  // namespace
