// Armed humans against a scripted line: the chase to a waypoint in range, the freeze, the aim and the
// shot with a pooled bullet that reaches the target; later stops before a shot; aim leading that
// never lets a NaN reach the body's rotation; the stun reset; shots skipped without a weapon; the
// stand without a target; and the aim cone's shapes.
#include <cmath>

#include "field/armed/aim_decal.h"
#include "field/weapons/aim_lead.h"
#include "field/weapons/weapon.h"
#include "tests/field/armed/armed_test_support.h"

namespace shamble::armed_test {
namespace {

using engine::Vector3;
using State = ArmedHuman::CopStates;

bool Finite(const engine::Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A cop eight cells from a standing head walks into range, stops, shouts, aims and fires; the bullet
// reaches the head; the next shot comes after the cooldown with a Freeze of 1 s.
TEST_F(ArmedTest, ChasesFreezesAimsAndShootsAStandingLine) {
  Zombie* head = PlayerLine({24, 0, 17});
  // The line survives the shots (its bullet contact would end the run at the first hit).
  player->MyLine->SetGodMode(true);
  auto* recorder = head->gameObject()->AddComponent<BulletRecorder>();
  engine::GameObject* pool = ArmedPool(Characters::Cop, 1);
  ArmedHuman* cop = PlaceArmed(pool, {16, 0, 17});
  ASSERT_NE(cop, nullptr);
  EXPECT_EQ(cop->curTarget.get(), head->gameObject());
  EXPECT_EQ(cop->humanType, HumanType::Armed);
  const Vector3 start = cop->transform().position();
  Steps(8 * 50);
  // It walked towards the head and stopped within range.
  const float dist = Vector3::Distance(cop->transform().position(), head->transform().position());
  EXPECT_LT(dist, 5.01f);
  EXPECT_GT(Vector3::Distance(start, cop->transform().position()), 2.0f);
  ASSERT_GE(Count(ArmedHuman::Event::Shot), 2);
  // The first stop before a shot lasts waitBeforeShoot, every later one 1 s; aiming lasts aimTime.
  const auto freezes = Durations(State::Freeze);
  ASSERT_GE(freezes.size(), 2u);
  EXPECT_NEAR(freezes[0], 0.4f, 0.03f);
  EXPECT_NEAR(freezes[1], 1.0f, 0.03f);
  for (float a : Durations(State::Aiming)) EXPECT_NEAR(a, 0.6f, 0.03f);
  // The shots used the humans' pool, and a bullet touched the head (whatever the line's contact does
  // with it).
  EXPECT_GE(recorder->bullets, 1);
  EXPECT_EQ(BulletsManager::ActiveCount(bullets->zombieBullets), 0);
  // The body faces the head (the lead of a standing target is the target itself).
  const Vector3 fwd = cop->GetHumanoid()->bodyContainer->transform().forward();
  EXPECT_GT(fwd.x, 0.95f);
}

// The target as fast as the bullet: the lead quadratic degenerates (a = 0). The human aims straight
// and the body's rotation never becomes a NaN, frame after frame.
TEST_F(ArmedTest, TargetAsFastAsTheBulletIsAimedAtStraight) {
  Zombie* head = PlayerLine({24, 0, 17});
  engine::GameObject* pool = ArmedPool(Characters::Cop, 1);
  ArmedHuman* cop = PlaceArmed(pool, {24, 0, 13});
  ASSERT_NE(cop, nullptr);
  WeaponsDataObject same = weapons;
  same.gunBulletSpeed = head->GetLine()->GetCurSpeed();
  cop->myWeapon->SetWeaponsInfo(&same);
  ASSERT_FLOAT_EQ(cop->myWeapon->BulletSpeed(), head->GetLine()->GetCurSpeed());
  player->nextDir = MoveDir::Right;
  engine::Transform& body = cop->GetHumanoid()->bodyContainer->transform();
  bool allFinite = true;
  for (int f = 0; f < 60; ++f) {
    Steps(1);
    allFinite = allFinite && Finite(body.localRotation());
  }
  EXPECT_TRUE(allFinite);
  const AimLead lead =
      AimLead::Solve(cop->transform().position(), head->transform().position(),
                     head->GetVel() * head->GetLine()->GetCurSpeed(), cop->myWeapon->BulletSpeed());
  EXPECT_NE(lead.result, AimLead::Result::Lead);
  EXPECT_TRUE(std::isfinite(lead.aimPoint.x) && std::isfinite(lead.aimPoint.z));
}

// A stun while aiming sends the human back to the chase with the cone hidden; its next stop is a
// fresh Freeze of waitBeforeShoot.
TEST_F(ArmedTest, AStunWhileAimingRestartsTheCycle) {
  PlayerLine({24, 0, 17});
  engine::GameObject* pool = ArmedPool(Characters::Soldier, 1);
  ArmedHuman* soldier = PlaceArmed(pool, {21, 0, 17});
  ASSERT_NE(soldier, nullptr);
  for (int f = 0; f < 200 && soldier->curState != State::Aiming; ++f) Steps(1);
  ASSERT_EQ(soldier->curState, State::Aiming);
  EXPECT_TRUE(soldier->aimEffect->activeSelf());
  soldier->Stun(0.5f);
  Steps(1);
  EXPECT_EQ(soldier->curState, State::Chase);
  EXPECT_FALSE(soldier->aimEffect->activeSelf());
  const int shotsBefore = Count(ArmedHuman::Event::Shot);
  EXPECT_EQ(shotsBefore, 0);
  Steps(3 * 50);
  const auto freezes = Durations(State::Freeze);
  ASSERT_GE(freezes.size(), 2u);
  EXPECT_NEAR(freezes[1], 0.4f, 0.03f);
  EXPECT_GE(Count(ArmedHuman::Event::Shot), 1);
}

// Without a weapon the volley is skipped (no bullet), and the cycle carries on through PostShoot.
TEST_F(ArmedTest, NoWeaponSkipsTheShot) {
  PlayerLine({24, 0, 17});
  engine::GameObject* pool = ArmedPool(Characters::Navy, 1);
  ArmedHuman* navy = PlaceArmed(pool, {21, 0, 17});
  ASSERT_NE(navy, nullptr);
  navy->myWeapon.reset();
  Steps(3 * 50);
  EXPECT_EQ(Count(ArmedHuman::Event::Shot), 0);
  EXPECT_GE(Count(ArmedHuman::Event::NoShot), 1);
  EXPECT_EQ(BulletsManager::ActiveCount(bullets->humanBullets), 0);
  bool postShoot = false;
  for (const Seen& s : seen())
    postShoot = postShoot || (s.event == ArmedHuman::Event::State && s.state == State::PostShoot);
  EXPECT_TRUE(postShoot);
}

// No line with a zombie: the human stands in the Freeze pose and does not wander.
TEST_F(ArmedTest, WithoutATargetTheHumanStands) {
  engine::GameObject* pool = ArmedPool(Characters::Swat, 1);
  ArmedHuman* swat = PlaceArmed(pool, {20, 0, 17});
  ASSERT_NE(swat, nullptr);
  const Vector3 at = swat->transform().position();
  Steps(100);
  EXPECT_EQ(swat->curTarget.get(), nullptr);
  EXPECT_TRUE(swat->onFreeze);
  EXPECT_EQ(swat->transform().position().x, at.x);
  EXPECT_EQ(swat->transform().position().z, at.z);
  EXPECT_EQ(Count(ArmedHuman::Event::NoTarget), 1);
}

// The cone: full and white at 1 (outer vertices at +-25 degrees), a single red line at 0.
TEST(AimDecalTest, ArcShapesAndColours) {
  engine::Engine::Reset();
  auto* obj = engine::GameObject::Create("Cone");
  auto* filter = obj->AddComponent<engine::MeshFilter>();
  auto* decal = obj->AddComponent<AimDecal>();
  decal->radius = 2.0f;
  decal->SetArc(1.0f);
  ASSERT_EQ(decal->Vertices().size(), 7u);
  ASSERT_EQ(filter->sharedMesh, decal->Mesh());
  EXPECT_EQ(decal->Mesh()->triangleCount(), 5);
  const auto& v = decal->Vertices();
  const float angle1 = std::atan2(v[1].x, v[1].z) * 57.29578f;
  const float angle6 = std::atan2(v[6].x, v[6].z) * 57.29578f;
  EXPECT_NEAR(angle1, -25.0f, 3.0f);  // the fast sine is a parabola
  EXPECT_NEAR(angle6, 25.0f, 3.0f);
  EXPECT_NEAR(v[1].magnitude(), 2.0f, 0.1f);
  EXPECT_EQ(decal->VertColors()[3], engine::Color(1, 1, 1, 1));
  decal->SetArc(0.0f);
  for (int i = 1; i <= 6; ++i) EXPECT_NEAR(decal->Vertices()[static_cast<std::size_t>(i)].x, 0.0f, 1e-5f);
  EXPECT_EQ(decal->VertColors()[0], engine::Color(1, 0, 0, 1));
  EXPECT_EQ(decal->Mesh()->vertices()[6].z, decal->Vertices()[6].z);
  engine::Engine::Reset();
}

}  // namespace
}  // namespace shamble::armed_test
