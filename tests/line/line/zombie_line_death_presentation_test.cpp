// The player's death as it is shown: the head's burst, the followers' bursts one after another within
// the free "ZombieParts" effects, the rest hidden, the tombstone, and the end-of-frame finish; then
// the revive with its scores, speed and a shield counted as picked up.
#include "engine/core/time.h"
#include "line/body/zombie.h"
#include "line/line/line_pickup.h"
#include "tests/line/line_test_support.h"
#include "tests/support/line_port_doubles.h"

namespace shamble::line_test {
namespace {

using engine::GameObject;
using engine::Vector3;

class DeathPresentation : public LineTest {
 protected:
  Zombie* head = nullptr;
  GameObject* partsPool = nullptr;
  GameObject* tombstone = nullptr;

  // The effect pools the presentation takes from: `parts` free bursts and one tombstone.
  void Pools(int parts) {
    GameObject* fxNode = GameObject::Create("FXManager");
    auto* fx = fxNode->AddComponent<FXManager>();
    partsPool = GameObject::Create("ZombieParts Pool", fxNode);
    for (int i = 0; i < parts; ++i) GameObject::Create("Parts", partsPool)->SetActive(false);
    GameObject* tombs = GameObject::Create("Tombstone Pool", fxNode);
    tombstone = GameObject::Create("Tombstone", tombs);
    tombstone->SetActive(false);
    fx->pools.push_back({"ZombieParts", partsPool});
    fx->pools.push_back({"Tombstone", tombs});
    engine::Engine::Frame(0.0);  // the effect manager starts
  }
  void WalkingLine(int n) { head = WalkDown(n); }
  int BurstsShown() const {
    int n = 0;
    for (GameObject* c : partsPool->children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
  // Runs 1/100 s frames until `seconds` and notes when each zombie of the line was hidden.
  std::vector<double> HiddenAt(double seconds) {
    std::vector<Zombie*> zs;
    for (int i = 0; i < line->GetQueueSize(); ++i) zs.push_back(line->GetZombieAt(i));
    std::vector<double> at(zs.size(), -1);
    for (double t = 0.01; t <= seconds + 1e-9; t += 0.01) {
      engine::Engine::Frame(0.01);
      for (std::size_t i = 0; i < zs.size(); ++i)
        if (at[i] < 0 && !zs[i]->gameObject()->activeSelf()) at[i] = t;
    }
    return at;
  }
};

TEST_F(DeathPresentation, ElevenZombiesBurstOneAfterAnotherAndTheRunEndsAtTheEndOfAFrame) {
  Tune([] {
    auto j = DefaultTuning();
    j["maxCongaLineSize"] = 20;
    j["lineDeathPresentationTime"] = 2.0;
    j["lineDeathWaitAfterPresentation"] = 0.5;
    j["lineDeathTombstoneDelay"] = 1.0;
    j["lineDeathCameraZoomDelay"] = 0.3;
    return j;
  }());
  Pools(20);
  WalkingLine(11);
  const Vector3 headAt = head->transform().position();
  line->GameOver(false);
  EXPECT_EQ(player->zoomDelays, std::vector<float>{0.3f});
  std::vector<double> reported;
  lineDoubles.hub.fn.ReportEvent = [&](const std::string& e) {
    events.push_back(e);
    reported.push_back(engine::Time::time());
  };
  const double start = engine::Time::time();
  std::vector<double> at = HiddenAt(3.5);
  EXPECT_NEAR(at[0], 0.01, 1e-9);  // the head bursts at once (on the next frame)
  double extras = 0;
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    // The k-th burst: k x 0.2 s plus the sum of k extras of at most 0.07 s each.
    EXPECT_GE(at[k], 0.2 * k - 1e-6);
    EXPECT_LE(at[k], 0.2 * k + 0.07 * k + 0.011);
    EXPECT_GT(at[k], at[k - 1]);
    extras = at[k] - 0.2 * k;
  }
  EXPECT_EQ(BurstsShown(), 11);
  ASSERT_EQ(events, std::vector<std::string>{"PlayerDeath"});
  // The finish: 2 s + the extras + 0.5 s after the death.
  EXPECT_GE(reported[0] - start, 2.5 + extras - 0.011);
  EXPECT_LE(reported[0] - start, 2.5 + extras + 0.021);
  EXPECT_EQ(player->gameOvers, 1);
  EXPECT_EQ(line->GetQueueSize(), 11);  // kept for a revive
  // The tombstone rose half a unit behind the head (it walked down).
  EXPECT_TRUE(tombstone->activeSelf());
  EXPECT_FLOAT_EQ(tombstone->transform().position().z, headAt.z + 0.5f);
  EXPECT_FLOAT_EQ(tombstone->transform().position().x, headAt.x);
}

TEST_F(DeathPresentation, OnceTheFreeBurstsAreUsedTheRestVanishTogether) {
  Tune([] {
    auto j = DefaultTuning();
    j["lineDeathPresentationTime"] = 0.6;
    return j;
  }());
  Pools(3);
  WalkingLine(7);  // six visible followers, 0.1 s apart
  line->GameOver(false);
  std::vector<double> at = HiddenAt(1.0);
  EXPECT_LT(at[1], at[2]);
  for (int k = 3; k <= 6; ++k) EXPECT_EQ(at[k], at[3]) << k;
  EXPECT_GT(at[3], at[2]);
  EXPECT_GE(at[3], 0.3 - 1e-6);
  EXPECT_LE(at[3], 0.3 + 0.14 + 0.011);
  EXPECT_EQ(BurstsShown(), 3);  // the head's and two followers'
}

TEST_F(DeathPresentation, FollowersOutOfViewVanishAtTheMomentOfDeath) {
  Pools(10);
  WalkingLine(5);
  inView = false;
  line->GameOver(false);
  for (int i = 1; i < 5; ++i) EXPECT_FALSE(line->GetZombieAt(i)->gameObject()->activeSelf()) << i;
  EXPECT_TRUE(head->gameObject()->activeSelf());
}

TEST_F(DeathPresentation, WithoutEffectPoolsTheLineStillDiesAndEnds) {
  WalkingLine(4);
  line->GameOver(false);
  Steps(60);
  EXPECT_EQ(player->gameOvers, 1);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(line->GetZombieAt(i)->gameObject()->activeSelf());
}

TEST_F(DeathPresentation, ARevivedLineHasItsZombiesScoresSpeedAndAShieldCountedAsPickedUp) {
  Tune([] {
    auto j = DefaultTuning();
    j["partyPointsWhenLocked"] = 5;
    j["maxCongaLineSize"] = 8;
    return j;
  }());
  Pools(10);
  GameObject* brain = GameObject::Create("RevivalShield");
  line->revivalShieldObj = brain->AddComponent<LinePickup>();
  WalkingLine(8);
  Bite(2);  // at the cap: two tails pushed out into the surplus
  ASSERT_EQ(line->CurActiveScore(), 40);
  ASSERT_EQ(line->SurplusScore(), 10);
  line->SpeedUp(0.2f);
  const float speed = line->GetCurSpeed();
  std::vector<Zombie*> before;
  for (int i = 0; i < 8; ++i) before.push_back(line->GetZombieAt(i));
  line->GameOver(false);
  Steps(100);  // 1 s and the extras of seven bursts
  ASSERT_EQ(player->gameOvers, 1);
  ASSERT_TRUE(tombstone->activeSelf());
  player->powerups.clear();
  line->DoRevive(true);
  EXPECT_EQ(player->cameraResets, 1);
  ASSERT_EQ(line->GetQueueSize(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(line->GetZombieAt(i), before[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(before[static_cast<std::size_t>(i)]->gameObject()->activeSelf());
    EXPECT_NE(before[static_cast<std::size_t>(i)]->PowerupFX(PickupType::Shield), nullptr);
  }
  EXPECT_EQ(line->CurActiveScore(), 40);
  EXPECT_EQ(line->SurplusScore(), 10);
  EXPECT_TRUE(line->HasShield());
  EXPECT_EQ(player->powerups, std::vector<LinePickup*>{line->revivalShieldObj.get()});  // as a pickup
  EXPECT_FALSE(line->IsMoving());
  EXPECT_FLOAT_EQ(line->GetCurSpeed(), speed);
  EXPECT_FALSE(tombstone->activeSelf());
  // It walks on and can die again.
  player->nextDir = MoveDir::Left;
  Steps(70);
  EXPECT_TRUE(line->IsMoving());
  line->GameOver(false);
  EXPECT_TRUE(line->TempPause());
  EXPECT_EQ(tutorialDeaths, 2);
}

}  // namespace
}  // namespace shamble::line_test
