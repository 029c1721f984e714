// The character body: conversions, direction and movement, grid claims, animator writes, UI mode.
#include "line/body/humanoid.h"

#include <cmath>

#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "engine/presentation/animator.h"
#include "tests/line/line_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::Vector3;

// Drives a Humanoid through its public calls and checks what it leaves behind in the scene:
// enabled parts, layer, tag, parent, transform, grid tiles, animator parameters and text bubble.
// Movement tests store a direction with SetVel and then step PositionUpdate or RotationUpdate with
// a fixed time. Grid tests move the transform first and then report the position it came from, so
// the old claim can be released before the new one is checked. Tests that read animator values
// call AddAnimator between creating the body and converting it, since the conversion does the
// writing.
class HumanoidTest : public LineTest {
 protected:
  // Gives the body an animator on its body container with every body parameter.
  engine::Animator* AddAnimator(Humanoid* b) {
    auto c = std::make_shared<engine::AnimatorController>();
    using T = engine::AnimatorControllerParameterType;
    for (const char* n : {"IsLimboing", "HumanPanic", "DoBoombox", "FinishedRising", "Freeze", "Shoot",
                          "IsIdle", "DoFakeIdle", "IsStunned"})
      c->parameters.emplace_back(n, T::Bool);
    for (const char* n : {"ConvertToZombie", "ConvertToHuman", "ZombieRise", "Stun"})
      c->parameters.emplace_back(n, T::Trigger);
    for (const char* n : {"IsHuman", "IsTired"}) c->parameters.emplace_back(n, T::Float);
    c->layers.push_back({});
    c->layers[0].states.push_back({"Idle"});
    auto* a = b->bodyContainer->AddComponent<engine::Animator>();
    a->setController(c);
    // The body was created before this component existed, so the pointer is set by hand; without
    // it the conversions would have no animator to write to.
    b->anim = a;
    return a;
  }
};

TEST_F(HumanoidTest, ConversionsSwitchPartsLayerTagAndParent) {
  Humanoid* b = Body(Characters::Civilian, {3, 0, 3});
  EXPECT_TRUE(b->bIsHuman);
  EXPECT_TRUE(b->human->enabled());
  EXPECT_FALSE(b->zombie->enabled());
  EXPECT_EQ(b->gameObject()->layer(), engine::LayerMask::NameToLayer("Enemy"));
  EXPECT_EQ(b->gameObject()->tag(), "Human");
  EXPECT_FALSE(b->zombie->model->activeSelf());
  b->ConvertToZombie();
  EXPECT_FALSE(b->bIsHuman);
  EXPECT_TRUE(b->zombie->enabled());
  EXPECT_FALSE(b->human->enabled());
  EXPECT_TRUE(b->zombie->model->activeSelf());
  EXPECT_FALSE(b->human->model->activeSelf());
  EXPECT_EQ(b->gameObject()->layer(), engine::LayerMask::NameToLayer("Player"));
  EXPECT_EQ(b->gameObject()->tag(), "Zombie");
  // Detached first, so the parent check below passes only if ConvertToHuman itself puts the body
  // back under the pool.
  b->gameObject()->SetParent(nullptr);
  b->ConvertToHuman();
  EXPECT_EQ(b->gameObject()->parent(), humanPool);
  // Re-enabling a pooled body brings it back as its kind.
  b->ConvertToZombie();
  b->gameObject()->SetActive(false);
  b->gameObject()->SetActive(true);
  EXPECT_FALSE(b->bIsHuman);
  EXPECT_TRUE(b->zombie->enabled());
}

TEST_F(HumanoidTest, DirectionIsStoredNormalisedAndMovementStaysOnTheGround) {
  // Starts at height 2, so the later check for y = 0 shows that moving puts the body on the
  // ground.
  Humanoid* b = Body(Characters::Civilian, {1, 2, 1});
  // The length is 5, so the stored direction is (0.6, 0, 0.8).
  b->SetVel({3, 0, 4});
  EXPECT_FLOAT_EQ(b->GetVel().x, 0.6f);
  EXPECT_FLOAT_EQ(b->GetVel().z, 0.8f);
  // Speed 5 for 0.1 s covers 0.5 units: x = 1 + 0.6 * 0.5 = 1.3 and z = 1 + 0.8 * 0.5 = 1.4.
  b->PositionUpdate(5, 0.1f);
  EXPECT_FLOAT_EQ(b->transform().position().x, 1.3f);
  EXPECT_FLOAT_EQ(b->transform().position().z, 1.4f);
  EXPECT_EQ(b->transform().position().y, 0.0f);
  const engine::Quaternion facing = b->bodyContainer->transform().localRotation();
  // A zero direction has no length to divide by and nothing to look toward: it must be stored as
  // zero, and the facing must stay as it was.
  b->SetVel({0, 0, 0});
  b->RotationUpdate(0.02f);
  EXPECT_EQ(b->bodyContainer->transform().localRotation().w, facing.w);
  EXPECT_EQ(b->GetVel().sqrMagnitude(), 0.0f);
}

TEST_F(HumanoidTest, AFacingTurnedFromOutsideTurnsBackTowardTheDirection) {
  Humanoid* b = Body(Characters::Civilian, {1, 0, 1});
  b->SetVel({1, 0, 0});
  // Two seconds of turning in 0.02 s steps, enough for the facing to settle on the direction.
  for (int i = 0; i < 100; ++i) b->RotationUpdate(0.02f);
  const engine::Quaternion look = engine::Quaternion::LookRotation(Vector3(1, 0, 0), Vector3::up());
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared;
  // 1 means equal facings.
  EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(b->bodyContainer->transform().localRotation(), look)), 1.0f,
              1e-5f);
  // A sunbather lying down, a pooled body reused, the player's head put back at its start: the facing is
  // set from outside while the direction stays the same.
  b->bodyContainer->transform().setLocalRotation(engine::Quaternion::identity());
  // SetVel is not called again, so an update that skipped its work while the direction is
  // unchanged would leave the body at identity.
  for (int i = 0; i < 100; ++i) b->RotationUpdate(0.02f);
  EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(b->bodyContainer->transform().localRotation(), look)), 1.0f,
              1e-5f);
}

TEST_F(HumanoidTest, GridClaimsMoveOnlyWhenTheCellChanges) {
  Humanoid* b = Body(Characters::Civilian, {4.6f, 0, 3});
  b->ConvertToZombie();
  b->ForceUpdatePositionInMap();
  EXPECT_EQ(MapManager::GetOccupant(5, 3), b->gameObject());
  b->transform().setPosition({4.7f, 0, 3});
  // 4.6 and 4.7 both round to cell 5, so the claim stays.
  b->TryUpdatePositionInMap({4.6f, 0, 3});
  EXPECT_EQ(MapManager::GetTile(5, 3), TileTypes::Zombie);
  b->transform().setPosition({4.4f, 0, 3});
  // 4.7 rounds to 5 and 4.4 to 4, so cell 5 is freed and cell 4 taken.
  b->TryUpdatePositionInMap({4.7f, 0, 3});
  EXPECT_EQ(MapManager::GetTile(5, 3), TileTypes::Empty);
  EXPECT_EQ(MapManager::GetOccupant(4, 3), b->gameObject());
  // Halves go to the even neighbour.
  b->transform().setPosition({2.5f, 0, 3});
  // 2.5 tells the rules apart: rounding halves up would give cell 3, not 2. The 3.5 below gives 4
  // either way.
  b->TryUpdatePositionInMap({4.4f, 0, 3});
  EXPECT_EQ(MapManager::GetOccupant(2, 3), b->gameObject());
  b->transform().setPosition({3.5f, 0, 3});
  b->TryUpdatePositionInMap({2.5f, 0, 3});
  EXPECT_EQ(MapManager::GetOccupant(4, 3), b->gameObject());
  // A zombie part that goes away frees its cells.
  b->ConvertToHuman();
  EXPECT_EQ(MapManager::GetOccupant(4, 3), nullptr);
}

TEST_F(HumanoidTest, GridClaimsFollowTheRoundedCellOnAWalkAcrossCellEdges) {
  Humanoid* b = Body(Characters::Civilian, {6.2f, 0, 8.0f});
  b->ConvertToZombie();
  b->ForceUpdatePositionInMap();
  // Steps that land just inside, on and just past the half-way lines (halves go to the even cell),
  // there and back.
  const float xs[] = {6.4f,      6.49999f, 6.5f, 6.50001f, 7.0f, 7.49999f, 7.5f, 7.5000005f, 7.2f, 6.5f,
                      6.499999f, 5.5f,     5.4f, 4.5f,     4.6f, 0.4f,     0.5f, 0.6f,       1.5f, 2.5f};
  // Trails the transform by one step, because TryUpdatePositionInMap needs the position before the
  // move to find the claim to release.
  Vector3 prev = b->transform().position();
  for (float x : xs) {
    const Vector3 p(x, 0, 8.0f);
    b->transform().setPosition(p);
    b->TryUpdatePositionInMap(prev);
    const int cell = MapManager::CellCoord(x);
    EXPECT_EQ(MapManager::GetOccupant(cell, 8), b->gameObject()) << x;
    // Scans the row's first ten cells, which hold every x of the walk, so a claim left behind by
    // an earlier step shows up.
    for (int other = 0; other < 10; ++other) {
      if (other == cell) continue;
      EXPECT_EQ(MapManager::GetOccupant(other, 8), nullptr) << x << " " << other;
    }
    prev = p;
  }
  // A move the grid was not told of (the body put elsewhere): the next claim starts from what it is told.
  b->transform().setPosition({9.4f, 0, 8.0f});
  b->TryUpdatePositionInMap({2.5f, 0, 8.0f});
  EXPECT_EQ(MapManager::GetOccupant(2, 8), nullptr);
  EXPECT_EQ(MapManager::GetOccupant(9, 8), b->gameObject());
}

TEST_F(HumanoidTest, ThePlayersHeadConvertsWithoutTheConvertTrigger) {
  Humanoid* head = Body(Characters::Civilian, {1, 0, 1});
  engine::Animator* a = AddAnimator(head);
  // Set before the conversion, which decides at that moment whether to fire the trigger.
  head->SetPlayerMainZombie(true);
  head->ConvertToZombie();
  EXPECT_FALSE(a->GetBool("ConvertToZombie"));
  EXPECT_EQ(a->GetFloat("IsHuman"), 0.0f);
  Humanoid* other = Body(Characters::Civilian, {2, 0, 1});
  engine::Animator* b = AddAnimator(other);
  other->ConvertToZombie();
  // The same conversion on an unmarked body does set the trigger, which is read here through
  // GetBool.
  EXPECT_TRUE(b->GetBool("ConvertToZombie"));
}

TEST_F(HumanoidTest, BoomboxDanceOnlyForHumansAndSunbathersKeepDancing) {
  int counted = 0;
  // Adds up the amounts whatever the statistic's name, so the 2 expected below is a total, not a
  // number of calls.
  lineDoubles.stats.fn.IncrementIntStat = [&](const char*, int n) { counted += n; };
  Humanoid* z = Body(Characters::Civilian, {1, 0, 1}, false);
  auto* bubble = z->gameObject()->AddComponent<TextBubble>();
  z->textBubble = bubble;
  z->DoBoombox();
  EXPECT_EQ(counted, 0);
  EXPECT_EQ(bubble->current, TextBubbleStates::None);
  Humanoid* sun = Body(Characters::SunbatherMale, {2, 0, 1});
  auto* sunBubble = sun->gameObject()->AddComponent<TextBubble>();
  sun->textBubble = sunBubble;
  sun->DoBoombox();
  EXPECT_EQ(counted, 2);
  EXPECT_EQ(sunBubble->current, TextBubbleStates::Boombox);
  // Stopping leaves the sunbather's bubble as it was.
  sun->StopBoombox();
  EXPECT_EQ(sunBubble->current, TextBubbleStates::Boombox);
}

TEST_F(HumanoidTest, AUiBodyKeepsItsCollidersOffAndTakesNoContacts) {
  engine::GameObject* obj = engine::GameObject::Create("UiModel");
  // Kept inactive while the parts are added and wired, so that the UI flag is already set when the
  // object is activated.
  obj->SetActive(false);
  auto* capsule = obj->AddComponent<engine::CapsuleCollider>();
  auto* b = obj->AddComponent<Humanoid>();
  auto* z = obj->AddComponent<Zombie>();
  b->zombie = z;
  b->bodyCollider = capsule;
  b->SetInUI(true);
  // Both components are disabled before activation, yet the collider must still end up off.
  b->setEnabled(false);
  z->setEnabled(false);
  obj->SetActive(true);
  EXPECT_FALSE(capsule->enabled());
  // The zombie has no link back to its body, although the body points to the zombie.
  EXPECT_EQ(z->GetHumanoid(), nullptr);
}

}  // namespace
}  // namespace shamble::line_test
