// The look-ahead's quick test before its cast: for bodies at the edge of the cast's reach, beside its
// path, on tile borders, switched off, on other layers, behind a calm human, the human's answer with
// the quick test is the answer of the full cast; far bodies spare the cast; a body's colliders stay
// within the reach the test allows them.
#include "field/humans/look_ahead.h"

#include "engine/core/layer_mask.h"
#include "engine/physics/collider.h"
#include "line/body/humanoid_template.h"
#include "tests/field/humans/humans_test_support.h"

namespace shamble::humans_test {
namespace {

using engine::Vector3;

class LookAheadTest : public HumansTest {
 protected:
  void SetUp() override {
    HumansTest::SetUp();
    Point(5, 5);
    Point(30, 20);
    civilians = Pool(Characters::Civilian, 4);
    walker = Place(civilians, {10, 0, 10});
    walker->stunTime = 100;  // stands; the test drives its look-ahead
    LookAhead::counts = {};
  }
  void TearDown() override {
    LookAhead::checking = false;
    HumansTest::TearDown();
  }
  Humanoid* Zombie(Vector3 at) {
    Humanoid* z = HumanoidTemplate::Build(Characters::Civilian, nullptr, nullptr, false);
    z->transform().setPosition(at);
    return z;
  }
  // The walker's answer with the quick test and with the full cast; whether the quick test spared it.
  struct Answer {
    bool quick, full, zombieQuick, zombieFull, spared;
  };
  Answer Look(Vector3 dir) {
    walker->GetHumanoid()->SetVel(dir);
    Answer a{};
    const std::int64_t spared = LookAhead::counts.spared;
    walker->curFrame = 5;
    a.quick = walker->ZombieInFront(a.zombieQuick);
    a.spared = LookAhead::counts.spared > spared;
    LookAhead::checking = true;
    walker->curFrame = 5;
    a.full = walker->ZombieInFront(a.zombieFull);
    LookAhead::checking = false;
    return a;
  }
  engine::GameObject* civilians = nullptr;
  HumanBehaviour* walker = nullptr;
};

TEST_F(LookAheadTest, TheQuickTestGivesTheFullCastsAnswerAtEveryEdge) {
  ASSERT_NE(walker, nullptr);
  ASSERT_EQ(walker->transform().position().x, 10.0f);
  // The cast: a sphere of 1 from (10, 0, 10) along +x for 5; a body's capsule (radius 0.3, its axis
  // from 0.3 to 1.3 up) is met while its centre is within sqrt(1.3^2 - 0.3^2) = 1.265 of the path.
  struct Case {
    const char* what;
    Vector3 at;
    bool seen, mayBeSpared;
  };
  const Case cases[] = {
      {"at the end of the reach", {16.26f, 0, 10}, true, false},
      {"just past the reach", {16.27f, 0, 10}, false, false},
      {"well past the reach", {17.0f, 0, 10}, false, true},
      {"beside the path, touching", {12, 0, 11.26f}, true, false},
      {"beside the path, clear", {12, 0, 11.27f}, false, false},
      {"on a tile border", {12.5f, 0, 10.5f}, true, false},
      {"on a tile border past the reach", {16.5f, 0, 10.5f}, false, false},
      {"inside the start sphere", {10.9f, 0, 10}, false, false},
      {"behind", {8.6f, 0, 10}, false, false},
      {"far away", {40, 0, 30}, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Humanoid* z = Zombie(k.at);
    Steps(1);
    const Answer a = Look({1, 0, 0});
    EXPECT_EQ(a.full, k.seen);
    EXPECT_EQ(a.quick, a.full);
    EXPECT_EQ(a.zombieQuick, a.zombieFull);
    if (k.mayBeSpared) {
      EXPECT_TRUE(a.spared);
    } else {
      EXPECT_FALSE(a.spared) << "a body within reach of the cast must be cast for";
    }
    z->gameObject()->SetActive(false);
  }
  EXPECT_EQ(LookAhead::counts.wrong, 0);
}

TEST_F(LookAheadTest, SwitchedOffOtherLayersDiagonalsAndBlockersAnswerAsTheCast) {
  Humanoid* z = Zombie({13, 0, 10});
  Steps(1);
  Answer a = Look({1, 0, 0});
  EXPECT_TRUE(a.full && a.quick && a.zombieQuick);
  // Its collider switched off: the cast meets nothing; the body still counts as near.
  z->bodyCollider->setEnabled(false);
  a = Look({1, 0, 0});
  EXPECT_FALSE(a.full);
  EXPECT_EQ(a.quick, a.full);
  z->bodyCollider->setEnabled(true);
  // On a layer the cast does not look at: neither sees it.
  z->gameObject()->setLayer(0);
  a = Look({1, 0, 0});
  EXPECT_FALSE(a.full);
  EXPECT_FALSE(a.quick);
  EXPECT_TRUE(a.spared);
  z->gameObject()->setLayer(engine::LayerMask::NameToLayer("AIZombie"));
  a = Look({1, 0, 0});
  EXPECT_TRUE(a.full && a.quick);
  // Switched off with its object: spared.
  z->gameObject()->SetActive(false);
  a = Look({1, 0, 0});
  EXPECT_FALSE(a.full);
  EXPECT_FALSE(a.quick);
  EXPECT_TRUE(a.spared);
  // Along a diagonal.
  Humanoid* d = Zombie({13, 0, 13.2f});
  Steps(1);
  a = Look(Vector3{1, 0, 1}.normalized());
  EXPECT_TRUE(a.full && a.quick);
  d->gameObject()->SetActive(false);
  // A calm human in front of a zombie hides it: no threat seen, as the cast says.
  HumanBehaviour* calm = Place(civilians, {12, 0, 10});
  calm->stunTime = 100;
  Zombie({14, 0, 10});
  Steps(1);
  a = Look({1, 0, 0});
  EXPECT_FALSE(a.full);
  EXPECT_EQ(a.quick, a.full);
  // The same human panicking is a threat itself.
  calm->SetPanic(true);
  a = Look({1, 0, 0});
  EXPECT_TRUE(a.full && a.quick);
  EXPECT_FALSE(a.zombieQuick);
  EXPECT_EQ(LookAhead::counts.wrong, 0);
}

TEST_F(LookAheadTest, ACalmBeachSparesTheCastAndABodysCollidersStayWithinTheReachAllowed) {
  HumanBehaviour* calm = Place(civilians, {12, 0, 10});
  calm->stunTime = 100;
  Steps(1);
  const Answer a = Look({1, 0, 0});
  EXPECT_FALSE(a.full);
  EXPECT_FALSE(a.quick);
  EXPECT_TRUE(a.spared) << "calm humans only: nothing the answer could be made of";
  // Every collider on a zombie body (its capsule, the head's shield box once granted) within the
  // reach the quick test allows around the body's position, however the body faces.
  Humanoid* z = Zombie({20, 0, 20});
  auto* shield = z->gameObject()->AddComponent<engine::BoxCollider>();
  shield->isTrigger = true;
  shield->size = Vector3(0.8f, 0.8f, 0.8f);
  for (float yaw : {0.0f, 30.0f, 45.0f, 90.0f}) {
    z->transform().setEulerAngles({0, yaw, 0});
    for (auto* c : z->gameObject()->GetComponents<engine::Collider>()) {
      const engine::Aabb b = c->bounds();
      EXPECT_LE(20.0f - b.min.x, LookAhead::kBodyReach);
      EXPECT_LE(b.max.x - 20.0f, LookAhead::kBodyReach);
      EXPECT_LE(20.0f - b.min.z, LookAhead::kBodyReach);
      EXPECT_LE(b.max.z - 20.0f, LookAhead::kBodyReach);
    }
  }
}

}  // namespace
}  // namespace shamble::humans_test
