#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Writes "self:Kind:other" for every trigger message; optional hooks act inside the callback.
class ContactLog : public Component {
 public:
  explicit ContactLog(Lines* log) : log_(log) {}
  std::function<void(Collider&)> onEnter, onStay, onExit;
  void OnTriggerEnter(Collider& o) override { Record("Enter", o, onEnter); }
  void OnTriggerStay(Collider& o) override { Record("Stay", o, onStay); }
  void OnTriggerExit(Collider& o) override { Record("Exit", o, onExit); }

 private:
  void Record(const char* kind, Collider& o, const std::function<void(Collider&)>& hook) {
    log_->push_back(gameObject()->name() + ":" + kind + ":" + o.gameObject()->name());
    if (hook) hook(o);
  }
  Lines* log_;
};

class PhysicsTest : public engine::test_support::EngineTest {
 protected:
  // One frame holding exactly one fixed step.
  void Step() { Engine::Frame(0.02); }
  Lines Take() {
    Lines out;
    out.swap(log);
    return out;
  }

  GameObject* Ball(const std::string& name, Vector3 pos, float radius = 0.5f, bool trigger = true,
                   const char* layer = "Default") {
    auto* g = GameObject::Create(name);
    g->transform().setPosition(pos);
    g->setLayer(LayerMask::NameToLayer(layer));
    auto* c = g->AddComponent<SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    g->AddComponent<ContactLog>(&log);
    return g;
  }
  // A sphere, a box or a capsule by `i`, with sizes drawn from `size`; boxes and capsules stretched.
  static Collider* AddShape(GameObject* g, int i, const std::function<float()>& size, float boxLength,
                            float capsuleLength) {
    switch (i % 3) {
      case 0: {
        auto* s = g->AddComponent<SphereCollider>();
        s->radius = size();
        return s;
      }
      case 1: {
        auto* b = g->AddComponent<BoxCollider>();
        float x = size(), y = size();
        b->size = {x, y, size() * boxLength};
        return b;
      }
      default: {
        auto* k = g->AddComponent<CapsuleCollider>();
        k->radius = size() * 0.5f;
        k->height = size() * capsuleLength;
        k->direction = i % 2;
        return k;
      }
    }
  }
  static ContactLog* LogOf(GameObject* g) { return g->GetComponent<ContactLog>(); }
  static Collider* ColliderOf(GameObject* g) { return g->GetComponent<Collider>(); }

  Lines log;
};

// ---- Trigger contacts ----------------------------------------------------------------------------

TEST_F(PhysicsTest, TeleportedIntoAndOutOfAnOverlap) {
  auto* a = Ball("a", {0, 0, 0});
  auto* b = Ball("b", {10, 0, 0});
  Step();
  EXPECT_TRUE(Take().empty());

  b->transform().setPosition({0.8f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Enter:b", "b:Enter:a"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Stay:b", "b:Stay:a"}));
  b->transform().setPosition({-20, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Exit:b", "b:Exit:a"}));
  Step();
  EXPECT_TRUE(Take().empty());
  (void)a;
}

TEST_F(PhysicsTest, SwitchedOnInsideAnOverlapEntersAtTheNextStep) {
  Ball("a", {0, 0, 0});
  auto* b = Ball("b", {0.5f, 0, 0});
  auto* c = Ball("c", {0, 0, -0.5f});
  ColliderOf(b)->setEnabled(false);
  c->SetActive(false);
  Step();
  EXPECT_TRUE(Take().empty());

  ColliderOf(b)->setEnabled(true);
  c->SetActive(true);
  EXPECT_TRUE(log.empty());  // nothing before the physics step
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Enter:b", "b:Enter:a", "a:Enter:c", "c:Enter:a", "b:Enter:c", "c:Enter:b"}));
}

TEST_F(PhysicsTest, DisabledColliderExitsOnBothSidesDeactivatedObjectOnlyOnTheOther) {
  Ball("a", {0, 0, 0});
  auto* b = Ball("b", {0.5f, 0, 0});
  auto* c = Ball("c", {-0.9f, 0, 0});  // touches a only
  Step();
  Take();

  ColliderOf(b)->setEnabled(false);  // b's object stays active: it hears its exit too
  c->SetActive(false);               // c is inactive: only a hears
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Exit:b", "b:Exit:a", "a:Exit:c"}));
  Step();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTest, SwitchedOffAndOnBetweenStepsExitsThenEnters) {
  Ball("a", {0, 0, 0});
  auto* b = Ball("b", {0.5f, 0, 0});
  Step();
  Take();
  b->SetActive(false);
  b->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Exit:b", "b:Exit:a", "a:Enter:b", "b:Enter:a"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Stay:b", "b:Stay:a"}));
}

// A destroyed collider may be gone by the next step, so its contacts end without any exit.
TEST_F(PhysicsTest, DestroyedSideEndsItsContactsSilently) {
  struct Case {
    const char* name;
    std::function<void(GameObject*)> destroy;
  };
  std::vector<Case> cases = {
      {"Destroy object", [](GameObject* g) { Object::Destroy(g); }},
      {"DestroyImmediate object", [](GameObject* g) { Object::DestroyImmediate(g); }},
      {"Destroy collider", [](GameObject* g) { Object::Destroy(g->GetComponent<Collider>()); }},
      {"Destroy parent", [](GameObject* g) { Object::Destroy(g->parent()); }},
  };
  for (auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Engine::Reset();
    log.clear();
    auto* a = Ball("a", {0, 0, 0});
    auto* holder = GameObject::Create("holder");
    auto* b = Ball("b", {0.5f, 0, 0});
    b->SetParent(holder);
    Step();
    EXPECT_EQ(Take(), (Lines{"a:Enter:b", "b:Enter:a"}));
    tc.destroy(b);
    Step();
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(PhysicsWorld::Get().contactCount(), 0u);
    // The survivor still gets contacts with others.
    Ball("c", {0.5f, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Lines{"a:Enter:c", "c:Enter:a"}));
    (void)a;
  }
}

TEST_F(PhysicsTest, MarkedForDestructionCountsAsGoneAtOnce) {
  Ball("a", {0, 0, 0});
  auto* b = Ball("b", {0.5f, 0, 0});
  auto* bullet = Ball("bullet", {-0.5f, 0, 0}, 0.3f);
  // Destroyed from inside the contact: the rest of the frame's steps see it gone, with no exit.
  LogOf(bullet)->onEnter = [bullet](Collider&) { Object::Destroy(bullet); };
  Engine::Frame(0.04);  // two fixed steps in one frame
  EXPECT_EQ(Take(),
            (Lines{"a:Enter:b", "b:Enter:a", "a:Enter:bullet", "bullet:Enter:a", "a:Stay:b", "b:Stay:a"}));
  EXPECT_TRUE(Physics::OverlapSphere({-0.7f, 0, 0}, 0.05f).empty());
  (void)b;
}

TEST_F(PhysicsTest, BulletSwitchedOffByItsFirstVictimReachesNoSecond) {
  auto* z1 = Ball("z1", {0.4f, 0, 0});
  auto* z2 = Ball("z2", {-0.4f, 0, 0});
  auto* bullet = Ball("bullet", {0, 0, 0}, 0.2f);
  for (auto* z : {z1, z2})
    LogOf(z)->onEnter = [](Collider& o) {
      if (o.gameObject()->name() == "bullet") o.gameObject()->SetActive(false);
    };
  Step();
  // z1 and z2 touch each other as well; the bullet hears nothing once z1 switched it off.
  EXPECT_EQ(Take(), (Lines{"z1:Enter:z2", "z2:Enter:z1", "z1:Enter:bullet"}));
  EXPECT_FALSE(bullet->activeSelf());
  Step();
  EXPECT_EQ(Take(), (Lines{"z1:Exit:bullet", "z1:Stay:z2", "z2:Stay:z1"}));
}

// Once a pair's delivery has begun the other side hears it too, whichever side was created first and
// whatever the first side did; only a side whose object went inactive hears no more.
TEST_F(PhysicsTest, AContactReachesBothSidesInEitherCreationOrder) {
  using Act = std::function<void(GameObject * self, GameObject * other)>;
  Act destroySelf = [](GameObject* self, GameObject*) { Object::Destroy(self); };
  Act destroyOther = [](GameObject*, GameObject* other) { Object::Destroy(other); };
  Act deactivateSelf = [](GameObject* self, GameObject*) { self->SetActive(false); };
  Act deactivateOther = [](GameObject*, GameObject* other) { other->SetActive(false); };
  Act colliderOffSelf = [](GameObject* self, GameObject*) { ColliderOf(self)->setEnabled(false); };
  struct Case {
    const char* name;
    bool pickupFirst;
    bool pickupActs;  // the pickup's callback acts, else the player's
    Act act;
    Lines first, second;  // the step of the touch and the one after
  };
  const Lines pp = {"pickup:Enter:player", "player:Enter:pickup"};
  const Lines lp = {"player:Enter:pickup", "pickup:Enter:player"};
  std::vector<Case> cases = {
      {"pickup first destroys itself", true, true, destroySelf, pp, {}},
      {"player first, pickup destroys itself", false, true, destroySelf, lp, {}},
      {"pickup first, player destroys it", true, false, destroyOther, pp, {}},
      {"player first destroys the pickup", false, false, destroyOther, lp, {}},
      {"pickup first goes back to its pool", true, true, deactivateSelf, pp, {"player:Exit:pickup"}},
      {"player first, pickup goes back to its pool", false, true, deactivateSelf, lp, {"player:Exit:pickup"}},
      {"player first puts the pickup away",
       false,
       false,
       deactivateOther,
       {"player:Enter:pickup"},
       {"player:Exit:pickup"}},
      {"pickup first switches its collider off",
       true,
       true,
       colliderOffSelf,
       pp,
       {"pickup:Exit:player", "player:Exit:pickup"}},
  };
  for (auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Engine::Reset();
    log.clear();
    GameObject *pickup, *player;
    if (tc.pickupFirst) {
      pickup = Ball("pickup", {0.5f, 0, 0}, 0.3f, true, "Pickup");
      player = Ball("player", {0, 0, 0}, 0.4f, true, "Player");
    } else {
      player = Ball("player", {0, 0, 0}, 0.4f, true, "Player");
      pickup = Ball("pickup", {0.5f, 0, 0}, 0.3f, true, "Pickup");
    }
    GameObject* self = tc.pickupActs ? pickup : player;
    GameObject* other = tc.pickupActs ? player : pickup;
    Act act = tc.act;
    LogOf(self)->onEnter = [self, other, act](Collider&) { act(self, other); };
    Step();
    EXPECT_EQ(Take(), tc.first);
    Step();
    EXPECT_EQ(Take(), tc.second);
  }
}

// A collider put out of play by an earlier pair of the same step gets no further pairs: a bullet
// cannot kill twice, however its first victim (or the bullet itself) takes it away.
TEST_F(PhysicsTest, ABulletTakenAwayByItsFirstVictimReachesNoSecond) {
  struct Case {
    const char* name;
    bool bulletActs;
    std::function<void(GameObject* bullet)> takeAway;
    Lines expected;
  };
  const Lines heard = {"z1:Enter:z2", "z2:Enter:z1", "z1:Enter:bullet", "bullet:Enter:z1"};
  std::vector<Case> cases = {
      {"victim deactivates it",
       false,
       [](GameObject* b) { b->SetActive(false); },
       {"z1:Enter:z2", "z2:Enter:z1", "z1:Enter:bullet"}},
      {"victim destroys it", false, [](GameObject* b) { Object::Destroy(b); }, heard},
      {"victim destroys its collider", false, [](GameObject* b) { Object::Destroy(ColliderOf(b)); }, heard},
      {"victim switches its collider off", false, [](GameObject* b) { ColliderOf(b)->setEnabled(false); },
       heard},
      {"bullet destroys itself", true, [](GameObject* b) { Object::Destroy(b); }, heard},
      {"bullet deactivates itself", true, [](GameObject* b) { b->SetActive(false); }, heard},
  };
  for (auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Engine::Reset();
    log.clear();
    auto* z1 = Ball("z1", {0.4f, 0, 0});
    auto* z2 = Ball("z2", {-0.4f, 0, 0});
    auto* bullet = Ball("bullet", {0, 0, 0}, 0.2f);
    auto takeAway = tc.takeAway;
    if (tc.bulletActs) {
      LogOf(bullet)->onEnter = [bullet, takeAway](Collider&) { takeAway(bullet); };
    } else {
      for (auto* z : {z1, z2})
        LogOf(z)->onEnter = [bullet, takeAway](Collider& o) {
          if (o.gameObject() == bullet) takeAway(bullet);
        };
    }
    Step();
    EXPECT_EQ(Take(), tc.expected);
  }
}

TEST_F(PhysicsTest, CallbacksMayDestroyAndMoveDuringDelivery) {
  auto* a = Ball("a", {0, 0, 0});
  std::vector<GameObject*> victims;
  for (int i = 0; i < 5; ++i)
    victims.push_back(Ball(std::string("v").append(std::to_string(i)), {0.1f * i, 0, 0.6f}));
  // a destroys whatever it meets at once, then moves itself away; the victims also touch one another.
  LogOf(a)->onEnter = [a](Collider& o) {
    Object::DestroyImmediate(o.gameObject());
    a->transform().setPosition({50, 0, 0});
  };
  Step();
  // Each victim dies at a's first word; their own enters and their pairs with one another never come.
  EXPECT_EQ(Take(), (Lines{"a:Enter:v0", "a:Enter:v1", "a:Enter:v2", "a:Enter:v3", "a:Enter:v4"}));
  Step();
  Step();
  EXPECT_TRUE(Take().empty());
}

// Moves made inside a callback reach the next step, also those of an object destroyed right after.
TEST_F(PhysicsTest, MovesInACallbackReachTheNextStepEvenOfObjectsDestroyedAfter) {
  auto* a = Ball("a", {0, 0, 0});
  auto* b = Ball("b", {0.5f, 0, 0});
  auto* c = Ball("c", {10, 0, 0});
  bool moved = false;
  LogOf(a)->onEnter = [&](Collider&) {
    if (std::exchange(moved, true)) return;
    c->transform().setPosition({0, 0, 0.5f});  // into a
    b->transform().setPosition({30, 0, 0});
    Object::Destroy(b);  // goes at the end of the frame, before the next step
  };
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Enter:b", "b:Enter:a"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Enter:c", "c:Enter:a"}));
  EXPECT_TRUE(Physics::OverlapSphere({30, 0, 0}, 1).empty());
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Stay:c", "c:Stay:a"}));
}

TEST_F(PhysicsTest, AnExceptionEndsOnlyThatCallback) {
  auto* a = Ball("a", {0, 0, 0});
  Ball("b", {0.5f, 0, 0});
  LogOf(a)->onEnter = [](Collider&) { throw std::runtime_error("boom"); };
  a->AddComponent<ContactLog>(&log);  // a second listener on the same object
  LogCapture capture;
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Enter:b", "a:Enter:b", "b:Enter:a"}));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Stay:b", "a:Stay:b", "b:Stay:a"}));
}

TEST_F(PhysicsTest, DisabledComponentsHearContactsInactiveObjectsDoNot) {
  auto* a = Ball("a", {0, 0, 0});
  Ball("b", {0.5f, 0, 0});
  LogOf(a)->setEnabled(false);
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Enter:b", "b:Enter:a"}));
}

TEST_F(PhysicsTest, ExitsComeBeforeEntersAndEntersBeforeStays) {
  auto* head = Ball("head", {0, 0, 0}, 0.3f);
  Ball("wall", {0.6f, 0, 0}, 0.4f);
  Ball("rock", {2.5f, 0, 0}, 0.4f);
  Ball("sand", {0, 0, -0.6f}, 0.4f);
  Step();
  Take();
  head->transform().setPosition({2.0f, 0, 0.2f});  // leaves the wall and the sand, meets the rock
  Ball("late", {2.0f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"head:Exit:wall", "wall:Exit:head", "head:Exit:sand", "sand:Exit:head",
                           "head:Enter:rock", "rock:Enter:head", "head:Enter:late", "late:Enter:head",
                           "rock:Enter:late", "late:Enter:rock"}));
}

TEST_F(PhysicsTest, PairsNeedATriggerAndTwoObjects) {
  Ball("solidA", {0, 0, 0}, 0.5f, false);
  Ball("solidB", {0.5f, 0, 0}, 0.5f, false);
  auto* both = Ball("both", {20, 0, 0});
  auto* second = both->AddComponent<BoxCollider>();
  second->isTrigger = true;
  Step();
  EXPECT_TRUE(Take().empty());
  Ball("trig", {0.25f, 0, 0});
  Step();
  EXPECT_EQ(Take(),
            (Lines{"solidA:Enter:trig", "trig:Enter:solidA", "solidB:Enter:trig", "trig:Enter:solidB"}));
}

TEST_F(PhysicsTest, CollisionMatrixDecidesWhichLayersMeet) {
  int player = LayerMask::NameToLayer("Player");
  int floor = LayerMask::NameToLayer("Floor");
  Physics::IgnoreLayerCollision(player, floor);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(floor, player));
  Ball("head", {0, 0, 0}, 0.5f, true, "Player");
  Ball("floor", {0.5f, 0, 0}, 0.5f, true, "Floor");
  Ball("rock", {-0.4f, 0, 0}, 0.5f, true, "DeathZone");
  Step();
  EXPECT_EQ(Take(), (Lines{"head:Enter:rock", "rock:Enter:head", "floor:Enter:rock", "rock:Enter:floor"}));

  // Ignoring a pair in contact ends it at the next step; allowing it again starts it.
  Physics::IgnoreLayerCollision(player, LayerMask::NameToLayer("DeathZone"));
  Step();
  EXPECT_EQ(Take(), (Lines{"head:Exit:rock", "rock:Exit:head", "floor:Stay:rock", "rock:Stay:floor"}));
  Physics::IgnoreLayerCollision(player, floor, false);
  Step();
  EXPECT_EQ(Take(), (Lines{"head:Enter:floor", "floor:Enter:head", "floor:Stay:rock", "rock:Stay:floor"}));

  LogCapture capture;
  Physics::IgnoreLayerCollision(32, 0);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "IgnoreLayerCollision"));
  // A reset brings every pair back.
  Engine::Reset();
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(player, LayerMask::NameToLayer("DeathZone")));
}

// The game's own matrix (set once at start-up) is what every reset returns to; a run may still change
// a pair for itself. Layers 22 to 24 are named by no one in this program.
TEST_F(PhysicsTest, TheDefaultMatrixHoldsAcrossResets) {
  Physics::IgnoreLayerCollisionByDefault(22, 23);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(23, 22));
  auto ballOn = [&](const char* name, int layer) { Ball(name, {0, 0, 0})->setLayer(layer); };
  ballOn("a", 22);
  ballOn("b", 23);
  ballOn("c", 24);
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Enter:c", "c:Enter:a", "b:Enter:c", "c:Enter:b"}));
  Physics::IgnoreLayerCollision(22, 23, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(22, 23));
  Engine::Reset();
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(22, 23)) << "back to the default";
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(22, 24));
  ballOn("a", 22);
  ballOn("b", 23);
  Step();
  EXPECT_TRUE(Take().empty());

  LogCapture capture;
  Physics::IgnoreLayerCollisionByDefault(0, 32);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "IgnoreLayerCollisionByDefault"));
  // The other tests of this program meet on every pair.
  Physics::IgnoreLayerCollisionByDefault(22, 23, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(22, 23));
  Engine::Reset();
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(22, 23));
}

TEST_F(PhysicsTest, NoStepsNoContactsWhileTimeStands) {
  Ball("a", {0, 0, 0});
  Ball("b", {0.5f, 0, 0});
  Time::setTimeScale(0);
  Step();
  EXPECT_TRUE(Take().empty());
  Time::setTimeScale(1);
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Enter:b", "b:Enter:a"}));
}

// The grid must find exactly the pairs an all-pairs test finds, each once, wherever bodies are.
TEST_F(PhysicsTest, BroadphaseFindsExactlyTheOverlappingPairs) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pos(-30, 30), size(0.1f, 2.5f), angle(0, 360);
  std::vector<GameObject*> all;
  for (int i = 0; i < 300; ++i) {
    auto* g = GameObject::Create(std::string("g").append(std::to_string(i)));
    g->transform().setPosition({pos(rng), pos(rng) * 0.05f, pos(rng)});
    g->transform().setRotation(Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
    Collider* c = AddShape(
        g, i, [&] { return size(rng); }, 1, 3);
    c->isTrigger = i % 4 != 0;
    g->AddComponent<ContactLog>(&log);
    all.push_back(g);
  }
  // Far-away bodies, a body across the cell grid's origin and one large floor.
  all.push_back(Ball("far1", {1000, 0, -1000}, 1));
  all.push_back(Ball("far2", {1000.5f, 0, -1000}, 1));
  all.push_back(Ball("origin", {0, 0, 0}, 0.3f));
  auto* floor = GameObject::Create("floor");
  auto* fb = floor->AddComponent<BoxCollider>();
  fb->size = {60, 0.2f, 60};
  fb->isTrigger = true;
  floor->AddComponent<ContactLog>(&log);
  all.push_back(floor);

  std::set<std::string> expected;
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = 0; j < all.size(); ++j) {
      if (i == j) continue;
      Collider* x = ColliderOf(all[i]);
      Collider* y = ColliderOf(all[j]);
      if ((x->isTrigger || y->isTrigger) && shapes::Overlap(x->worldShape(), y->worldShape()))
        expected.insert(all[i]->name() + ":Enter:" + all[j]->name());
    }
  Step();
  Lines got = Take();
  std::set<std::string> gotSet(got.begin(), got.end());
  EXPECT_EQ(got.size(), gotSet.size()) << "a pair was reported twice";
  EXPECT_EQ(gotSet, expected);
  EXPECT_GT(expected.size(), 300u);
}

// The step places again only what changed: sizes set without moving, and a parent's move, still
// start and end contacts at the next step.
TEST_F(PhysicsTest, SizesAndParentMovesReachTheNextStep) {
  struct Case {
    const char* name;
    std::function<Collider*(GameObject*)> make;  // a collider 3 units from "a", out of reach
    std::function<void(Collider*, bool)> reach;  // grows into "a" (true) or back (false)
  };
  const Case cases[] = {
      {"radius", [](GameObject* g) { return g->AddComponent<SphereCollider>(); },
       [](Collider* c, bool on) { static_cast<SphereCollider*>(c)->radius = on ? 3.0f : 0.5f; }},
      {"centre", [](GameObject* g) { return g->AddComponent<SphereCollider>(); },
       [](Collider* c, bool on) {
         c->center = on ? Vector3{-2.5f, 0, 0} : Vector3{};
       }},
      {"box size", [](GameObject* g) { return g->AddComponent<BoxCollider>(); },
       [](Collider* c, bool on) {
         static_cast<BoxCollider*>(c)->size = on ? Vector3{6, 1, 1} : Vector3{1, 1, 1};
       }},
      {"capsule height",
       [](GameObject* g) {
         auto* k = g->AddComponent<CapsuleCollider>();
         k->direction = 0;
         return k;
       },
       [](Collider* c, bool on) { static_cast<CapsuleCollider*>(c)->height = on ? 6.0f : 1.0f; }},
      {"capsule direction",
       [](GameObject* g) {
         auto* k = g->AddComponent<CapsuleCollider>();
         k->height = 6.0f;
         return k;
       },
       [](Collider* c, bool on) { static_cast<CapsuleCollider*>(c)->direction = on ? 0 : 1; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* a = Ball("a", {0, 0, 0});
    auto* b = GameObject::Create("b");
    b->transform().setPosition({3, 0, 0});
    Collider* c = k.make(b);
    b->AddComponent<ContactLog>(&log);
    Step();
    EXPECT_TRUE(Take().empty());
    k.reach(c, true);
    Step();
    EXPECT_EQ(Take(), (Lines{"a:Enter:b", "b:Enter:a"}));
    EXPECT_EQ(Physics::OverlapSphere({0.7f, 0, 0}, 0.1f).size(), 1u) << "queries see the new size";
    k.reach(c, false);
    Step();
    EXPECT_EQ(Take(), (Lines{"a:Exit:b", "b:Exit:a"}));
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
    Step();
    Take();
  }

  // A child's collider follows its parent (and grandparent) moving, with nothing set on the child.
  auto* a = Ball("a", {0, 0, 0});
  auto* top = GameObject::Create("top");
  auto* mid = GameObject::Create("mid", top);
  auto* leaf = Ball("leaf", {20, 0, 0});
  leaf->SetParent(mid);
  Step();
  EXPECT_TRUE(Take().empty());
  top->transform().setPosition({-19.5f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Enter:leaf", "leaf:Enter:a"}));
  mid->transform().setLocalPosition({30, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Exit:leaf", "leaf:Exit:a"}));
  (void)a;
}

// The step keeps the overlaps of colliders that stayed put and looks again only at what changed:
// over many steps of random moves, resizes (to more cells than the grid keeps per collider and back,
// or set and set back before the step), trigger flips, switching off and on, deactivating, layer and
// matrix changes and destruction, the contacts are exactly those a search of every pair finds, and
// queries after each step find exactly what a test of every collider finds.
TEST_F(PhysicsTest, KeptPairsMatchAFreshSearchAfterEveryKindOfChange) {
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> pos(-12, 12), size(0.2f, 2.0f), unit(0, 1);
  const int layers[] = {LayerMask::NameToLayer("Default"), LayerMask::NameToLayer("Water")};
  std::vector<GameObject*> all;
  auto make = [&](int i) {
    auto* g = GameObject::Create(std::string("g").append(std::to_string(i)));
    g->transform().setPosition({pos(rng), 0, pos(rng)});
    Collider* c = AddShape(
        g, i, [&] { return size(rng); }, 1, 3);
    c->isTrigger = i % 3 != 0;
    g->AddComponent<ContactLog>(&log);
    return g;
  };
  for (int i = 0; i < 120; ++i) all.push_back(make(i));
  auto counts = [](GameObject* g) {
    Collider* c = g->GetComponent<Collider>();
    return c->enabled() && g->activeInHierarchy();
  };
  int next = 120;
  for (int step = 0; step < 120; ++step) {
    SCOPED_TRACE(step);
    for (int k = 0; k < 12; ++k) {
      GameObject* g = all[static_cast<std::size_t>(rng() % all.size())];
      Collider* c = ColliderOf(g);
      switch (rng() % 11) {
        case 0:
          g->transform().setPosition({pos(rng), 0, pos(rng)});
          break;
        case 1:
          c->center = {unit(rng), 0, unit(rng)};
          break;
        case 2:
          if (auto* s = dynamic_cast<SphereCollider*>(c)) s->radius = size(rng);
          if (auto* b = dynamic_cast<BoxCollider*>(c)) b->size = {size(rng), 1, size(rng)};
          if (auto* q = dynamic_cast<CapsuleCollider*>(c)) q->height = size(rng) * 3;
          break;
        case 3:
          c->isTrigger = !c->isTrigger;
          break;
        case 4:
          c->setEnabled(!c->enabled());
          break;
        case 5:
          g->SetActive(!g->activeSelf());
          break;
        case 6:
          g->setLayer(layers[rng() % 2]);
          break;
        case 7:
          Physics::IgnoreLayerCollision(layers[0], layers[1], rng() % 2 == 0);
          break;
        case 8: {  // spans more cells than the grid keeps per collider, or back to its size
          const bool grow = rng() % 2 == 0;
          if (auto* s = dynamic_cast<SphereCollider*>(c)) s->radius = grow ? 20.0f : size(rng);
          if (auto* b = dynamic_cast<BoxCollider*>(c)) b->size = grow ? Vector3{40, 1, 40} : Vector3{1, 1, 1};
          if (auto* q = dynamic_cast<CapsuleCollider*>(c)) q->height = grow ? 40.0f : size(rng) * 3;
          break;
        }
        case 9: {  // set to something else and back before the step: nothing changed
          if (auto* s = dynamic_cast<SphereCollider*>(c)) {
            const float r = s->radius;
            s->radius = r + 5;
            s->radius = r;
          }
          const Vector3 at = c->center;
          c->center = at + Vector3{3, 0, 0};
          c->center = at;
          break;
        }
        default: {
          auto it = std::find(all.begin(), all.end(), g);
          Object::DestroyImmediate(g);
          *it = make(next++);
        }
      }
    }
    std::set<std::string> expected;
    for (GameObject* x : all)
      for (GameObject* y : all) {
        if (x == y || !counts(x) || !counts(y)) continue;
        Collider* cx = ColliderOf(x);
        Collider* cy = ColliderOf(y);
        if ((cx->isTrigger || cy->isTrigger) && !Physics::GetIgnoreLayerCollision(x->layer(), y->layer()) &&
            shapes::Overlap(cx->worldShape(), cy->worldShape()))
          expected.insert(x->name() + ":" + y->name());
      }
    Take();
    Step();
    std::set<std::string> got;
    for (const std::string& line : Take()) {
      auto a = line.find(':'), b = line.rfind(':');
      std::string kind = line.substr(a + 1, b - a - 1);
      if (kind != "Exit") got.insert(line.substr(0, a) + ":" + line.substr(b + 1));
    }
    ASSERT_EQ(got, expected);
    ASSERT_EQ(PhysicsWorld::Get().contactCount() * 2, expected.size());

    // Queries here and there, against a test of every collider that counts.
    for (int q = 0; q < 4; ++q) {
      const Vector3 at{pos(rng) * 1.5f, 0, pos(rng) * 1.5f};
      const float r = size(rng) * 2;
      const int mask = q % 2 == 0 ? Physics::AllLayers : (1 << layers[1]);
      std::set<Collider*> want;
      for (GameObject* x : all) {
        Collider* cx = ColliderOf(x);
        if (counts(x) && (mask & (1 << x->layer())) &&
            shapes::Overlap(PhysicsShape::Sphere(at, r), cx->worldShape()))
          want.insert(cx);
      }
      std::vector<Collider*> found = Physics::OverlapSphere(at, r, mask);
      ASSERT_EQ(std::set<Collider*>(found.begin(), found.end()), want) << "overlap query " << q;
      ASSERT_EQ(found.size(), want.size());
      std::set<Collider*> swept;
      for (const RaycastHit& h :
           Physics::SphereCastAll(at - Vector3{30, 0, 0}, r, Vector3::right(), 30, mask))
        swept.insert(h.collider.get());
      std::set<Collider*> sweptWant;
      for (GameObject* x : all) {
        Collider* cx = ColliderOf(x);
        SweepResult hit;
        if (!counts(x) || !(mask & (1 << x->layer()))) continue;
        if (shapes::Overlap(PhysicsShape::Sphere(at - Vector3{30, 0, 0}, r), cx->worldShape()) ||
            shapes::Sweep(cx->worldShape(), at - Vector3{30, 0, 0}, r, Vector3::right(), 30, hit))
          sweptWant.insert(cx);
      }
      ASSERT_EQ(swept, sweptWant) << "swept query " << q;
    }
  }
}

// The world shape follows the transform exactly as Transform computes it, through parents.
TEST_F(PhysicsTest, WorldShapeFollowsTheHierarchy) {
  auto* root = GameObject::Create("root");
  root->transform().setPosition({3, 1, -2});
  root->transform().setRotation(Quaternion::Euler(0, 90, 0));
  root->transform().setLocalScale({2, 2, 2});
  auto* child = GameObject::Create("child", root);
  child->transform().setLocalPosition({1, 0, 0});
  child->transform().setLocalRotation(Quaternion::Euler(30, 0, 0));
  child->transform().setLocalScale({1, 0.5f, 1});
  auto* ball = child->AddComponent<SphereCollider>();
  ball->center = {0, 0, 1};
  ball->radius = 0.25f;
  auto* box = child->AddComponent<BoxCollider>();
  box->size = {1, 2, 3};
  auto* capsule = child->AddComponent<CapsuleCollider>();
  capsule->height = 4;
  capsule->radius = 0.5f;
  capsule->direction = 2;
  const Transform& t = child->transform();

  PhysicsShape s = ball->worldShape();
  EXPECT_NEAR(Vector3::Distance(s.a, t.TransformPoint(ball->center)), 0.0f, 1e-4f);
  EXPECT_NEAR(s.radius, 0.5f, 1e-5f);  // the largest scale factor (2)

  PhysicsShape b = box->worldShape();
  EXPECT_NEAR(Vector3::Distance(b.center, t.position()), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(b.axis[2], t.forward()), 0.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(b.halfExtents, Vector3(1, 1, 3)), 0.0f, 1e-4f);

  PhysicsShape c = capsule->worldShape();
  EXPECT_NEAR(c.radius, 1.0f, 1e-5f);  // radius 0.5 scaled by the larger cross factor (2)
  EXPECT_NEAR(Vector3::Distance(c.b, t.TransformPoint({0, 0, 2 - 0.5f})), 0.0f, 1e-3f);
}

// ---- Queries -------------------------------------------------------------------------------------

TEST_F(PhysicsTest, RaycastReportsTheNearestTriggerOrSolidOnTheMask) {
  auto* floor = GameObject::Create("floor");
  floor->setLayer(LayerMask::NameToLayer("Floor"));
  floor->setTag("Floor");
  auto* fb = floor->AddComponent<BoxCollider>();
  fb->size = {50, 1, 36};
  fb->center = {0, -0.5f, 0};
  auto* pickup = Ball("pickup", {3, 0.5f, 0}, 0.5f, true, "Pickup");

  RaycastHit hit;
  int mask = LayerMask::GetMask("Floor", "Player", "Enemy", "Pickup");
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::down(), hit, 10, mask));
  EXPECT_EQ(hit.collider.get(), ColliderOf(pickup));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

  ASSERT_TRUE(Physics::Raycast({-3, 5, 2}, Vector3::down(), hit, 10, mask));
  EXPECT_TRUE(hit.collider->gameObject()->CompareTag("Floor"));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  EXPECT_NEAR(hit.point.x, -3.0f, 1e-4f);

  // Out of reach, off the mask, a zero direction, and from inside the floor.
  EXPECT_FALSE(Physics::Raycast({-3, 5, 2}, Vector3::down(), hit, 4.9f, mask));
  EXPECT_FALSE(Physics::Raycast({-3, 5, 2}, Vector3::down(), hit, 10, LayerMask::GetMask("Enemy")));
  EXPECT_FALSE(Physics::Raycast({-3, 5, 2}, Vector3::zero(), hit, 10, mask));
  EXPECT_FALSE(Physics::Raycast({-3, -0.5f, 2}, Vector3::down(), hit, 10, mask));
  // "Ignore Raycast" is left out of the default mask only.
  pickup->setLayer(LayerMask::NameToLayer("Ignore Raycast"));
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::down(), hit));
  EXPECT_EQ(hit.collider.get(), fb);
  ASSERT_TRUE(Physics::Raycast({3, 5, 0}, Vector3::down(), hit, Physics::Infinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider.get(), ColliderOf(pickup));
}

TEST_F(PhysicsTest, RaycastHitsEachShapeAtItsSurface) {
  struct Case {
    const char* name;
    std::function<Collider*(GameObject*)> make;
    Vector3 origin, dir;
    float distance;
    Vector3 normal;
  };
  std::vector<Case> cases = {
      {"sphere scaled by 2",
       [](GameObject* g) {
         g->transform().setLocalScale({2, 1, 1});
         return g->AddComponent<SphereCollider>();
       },
       {-5, 0, 0},
       {1, 0, 0},
       4.0f,
       {-1, 0, 0}},
      {"box rotated 45",
       [](GameObject* g) {
         g->transform().setRotation(Quaternion::Euler(0, 45, 0));
         return g->AddComponent<BoxCollider>();
       },
       {-5, 0, 0.2f},
       {1, 0, 0},
       5.2f - std::sqrt(0.5f),
       Vector3(-1, 0, 1).normalized()},
      {"capsule lying along x",
       [](GameObject* g) {
         auto* c = g->AddComponent<CapsuleCollider>();
         c->direction = 0;
         c->height = 3;
         return c;
       },
       {-5, 0, 0},
       {1, 0, 0},
       3.5f,
       {-1, 0, 0}},
      {"capsule side",
       [](GameObject* g) { return g->AddComponent<CapsuleCollider>(); },
       {0, 0.3f, -5},
       {0, 0, 1},
       4.5f,
       {0, 0, -1}},
      {"capsule cap from above",
       [](GameObject* g) { return g->AddComponent<CapsuleCollider>(); },
       {0, 5, 0},
       {0, -1, 0},
       4.0f,
       {0, 1, 0}},
  };
  for (auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Engine::Reset();
    auto* g = GameObject::Create("target");
    g->transform().setPosition({0, 0, 0});
    Collider* c = tc.make(g);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(tc.origin, tc.dir, hit, 100));
    EXPECT_EQ(hit.collider.get(), c);
    EXPECT_NEAR(hit.distance, tc.distance, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(hit.point, tc.origin + tc.dir.normalized() * tc.distance), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(hit.normal, tc.normal), 0.0f, 1e-4f);
  }
}

TEST_F(PhysicsTest, SphereCastSkipsWhatTheStartSphereAlreadyTouches) {
  // A human looking ahead: its own body and a neighbour inside the start sphere, a zombie ahead.
  auto* self = Ball("self", {0, 0, 0}, 0.5f, true, "Enemy");
  Ball("neighbour", {0.6f, 0, 0.3f}, 0.4f, true, "Enemy");
  auto* zombie = Ball("zombie", {0, 0, 2.5f}, 0.5f, true, "Player");
  int mask = LayerMask::GetMask("Enemy", "Player");
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.7f, Vector3::forward(), hit, 1.5f, mask));
  EXPECT_EQ(hit.collider->gameObject(), zombie);
  EXPECT_NEAR(hit.distance, 2.5f - 0.5f - 0.7f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 2.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.7f, Vector3::forward(), hit, 1.2f, mask));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.7f, Vector3::back(), hit, 10, mask));
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.7f, Vector3::zero(), hit, 10, mask));
  (void)self;
}

TEST_F(PhysicsTest, SphereCastAllCountsStartOverlapsAtDistanceZero) {
  auto* self = Ball("self", {0, 0, 0}, 0.5f, true, "Player");
  auto* follower = Ball("follower", {0, 0, -1.0f}, 0.5f, true, "PlayerFollower");
  auto* ahead = Ball("ahead", {0, 0, 1.2f}, 0.3f, true, "AIZombie");
  Ball("far", {0, 0, 3}, 0.3f, true, "AIZombie");
  Ball("human", {0.2f, 0, 0.2f}, 0.3f, true, "Enemy");  // not on the mask
  int mask = LayerMask::GetMask("Player", "AIZombie", "PlayerFollower");

  auto hits = Physics::SphereCastAll({0, 0, 0}, 0.6f, Vector3::forward(), 0.4f, mask);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider->gameObject(), self);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[0].normal, Vector3::back());
  EXPECT_EQ(hits[1].collider->gameObject(), follower);
  EXPECT_EQ(hits[1].distance, 0.0f);
  EXPECT_NEAR(hits[1].point.z, -0.5f, 1e-4f);
  EXPECT_EQ(hits[2].collider->gameObject(), ahead);
  EXPECT_NEAR(hits[2].distance, 1.2f - 0.3f - 0.6f, 1e-4f);

  // A standing zombie (no direction) still reports what it touches.
  auto standing = Physics::SphereCastAll({0, 0, 0}, 0.6f, Vector3::zero(), 0.4f, mask);
  ASSERT_EQ(standing.size(), 2u);
  EXPECT_EQ(standing[0].collider->gameObject(), self);
  EXPECT_EQ(standing[1].collider->gameObject(), follower);
}

// The cells are walked from low x to high, and a cell's entries from the last linked, so bodies made
// from high x to low are met in the reverse of their creation order: every query still reports them in
// creation order, and the nearest of equals is the first made (a few of them and many, packed into a
// few cells so that the queries walk cells rather than every collider).
TEST_F(PhysicsTest, QueriesReportInCreationOrderWhicheverCellsMeetThemFirst) {
  for (int count : {5, 24}) {
    SCOPED_TRACE(count);
    Engine::Reset();
    std::vector<GameObject*> made;
    for (int i = 0; i < count; ++i)
      made.push_back(Ball("b" + std::to_string(i), {(count - 1 - i) * 0.1f, 0, 0}, 0.4f));
    const Vector3 middle((count - 1) * 0.05f, 0, 0);
    auto all = Physics::SphereCastAll(middle, count * 0.05f + 0.5f, Vector3::forward(), 3);
    ASSERT_EQ(all.size(), made.size());
    auto around = Physics::OverlapSphere(middle, count * 0.05f + 0.5f);
    ASSERT_EQ(around.size(), made.size());
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(all[i].collider->gameObject(), made[i]);
      EXPECT_EQ(all[i].distance, 0.0f);
      EXPECT_EQ(around[i]->gameObject(), made[i]);
    }
    // Two bodies the same distance ahead, either side of the path: the first made is the hit.
    auto* right = Ball("right", {1.5f, 0, 6}, 0.5f);
    auto* left = Ball("left", {-1.5f, 0, 6}, 0.5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 3.5f}, 1.2f, Vector3::forward(), hit, 5));
    EXPECT_EQ(hit.collider->gameObject(), right);
    auto ahead = Physics::SphereCastAll({0, 0, 3.5f}, 1.2f, Vector3::forward(), 5);
    ASSERT_EQ(ahead.size(), 2u);
    EXPECT_EQ(ahead[0].distance, ahead[1].distance);
    EXPECT_EQ(ahead[0].collider->gameObject(), right);
    EXPECT_EQ(ahead[1].collider->gameObject(), left);
  }
}

TEST_F(PhysicsTest, OverlapBoxAndSphereReturnTouchingCollidersOnTheMask) {
  auto* obstacle = GameObject::Create("obstacle");
  obstacle->setLayer(LayerMask::NameToLayer("DeathZone"));
  obstacle->transform().setPosition({1.0f, 0, 0});
  obstacle->transform().setRotation(Quaternion::Euler(0, 45, 0));
  auto* box = obstacle->AddComponent<BoxCollider>();
  box->size = {0.5f, 0.5f, 0.5f};
  auto* other = Ball("other", {-0.6f, 0, 0}, 0.25f, true, "DeathZone");
  Ball("zombie", {0, 0, 0}, 0.5f, true, "Player");

  int deathZone = LayerMask::GetMask("DeathZone");
  // The rotated box's corner reaches to x = 1 - 0.354; a box of half extent 0.4 ends at 0.4.
  EXPECT_EQ(Physics::OverlapBox({0, 0, 0}, {0.4f, 0.4f, 0.4f}, Quaternion::identity(), deathZone),
            (std::vector<Collider*>{ColliderOf(other)}));
  EXPECT_EQ(Physics::OverlapBox({0.3f, 0, 0}, {0.4f, 0.4f, 0.4f}, Quaternion::identity(), deathZone),
            (std::vector<Collider*>{box}));
  EXPECT_EQ(Physics::OverlapBox({0.3f, 0, 0}, {0.4f, 0.4f, 0.4f}, Quaternion::identity(), ~0).size(), 2u);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.4f, deathZone), (std::vector<Collider*>{ColliderOf(other)}));
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.70f, deathZone),
            (std::vector<Collider*>{box, ColliderOf(other)}));
}

TEST_F(PhysicsTest, QueriesSeeOnlyCollidersThatCountAtTheirCurrentPlace) {
  auto* a = Ball("a", {0, 0, 0});
  auto sphereHits = [] { return Physics::OverlapSphere({0, 0, 0}, 0.1f).size(); };
  EXPECT_EQ(sphereHits(), 1u);
  ColliderOf(a)->setEnabled(false);
  EXPECT_EQ(sphereHits(), 0u);
  ColliderOf(a)->setEnabled(true);
  a->SetActive(false);
  EXPECT_EQ(sphereHits(), 0u);
  a->SetActive(true);
  a->transform().setPosition({5, 0, 0});  // moved this frame, no physics step yet
  EXPECT_EQ(sphereHits(), 0u);
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f).size(), 1u);
  Object::Destroy(a);
  EXPECT_EQ(Physics::OverlapSphere({5, 0, 0}, 0.1f).size(), 0u);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({5, 5, 0}, Vector3::down(), hit));
}

// Counts its trigger messages, without a heap allocation of its own.
class ContactCount : public Component {
 public:
  int enters = 0, stays = 0;
  void OnTriggerEnter(Collider&) override { ++enters; }
  void OnTriggerStay(Collider&) override { ++stays; }
};

// A pool switched on in play: the step and the queries reach a new peak of bodies, moved objects,
// contacts, candidates and hits at once, and grow none of their lists (sized when the colliders
// registered).
TEST_F(PhysicsTest, AStepAndQueriesAtANewPeakGrowNothing) {
  constexpr int kBalls = 5000;  // more than any other test registers
  constexpr int kPairsPerRow = 50;
  std::vector<GameObject*> balls;
  balls.reserve(kBalls);
  for (int i = 0; i < kBalls; ++i) {
    auto* g = GameObject::Create("Ball");
    const int pair = i / 2;
    // Pairs of touching balls, 3 apart; each ball covers up to 2 x 2 cells.
    g->transform().setPosition(
        {(pair % kPairsPerRow) * 3.0f + (i % 2) * 0.5f, 0, (pair / kPairsPerRow) * 3.0f});
    auto* c = g->AddComponent<SphereCollider>();
    c->radius = 0.5f;
    c->isTrigger = true;
    g->AddComponent<ContactCount>();
    g->SetActive(i < 10);  // a handful on while the game warms up
    balls.push_back(g);
  }
  Step();
  Step();
  RaycastHit hit;
  Physics::SphereCast({-10, 0, 0}, 0.5f, Vector3::right(), hit, 20);
  for (GameObject* g : balls) g->SetActive(true);
  std::vector<Collider*> found;
  found.reserve(kBalls);
  long allocations = -1;
  bool swept = false;
  int overlapping = 0;
  {
    test_support::CountAllocations count;
    for (GameObject* g : balls) g->transform().Translate({0.01f, 0, 0});  // every collider moved
    PhysicsWorld::Get().Step();
    swept = Physics::SphereCast({-500, 0, 0}, 400, Vector3::right(), hit, 1000);  // hits every ball
    overlapping = Physics::OverlapSphere({75, 0, 75}, 500, found);
    allocations = count.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_TRUE(swept);
  EXPECT_EQ(overlapping, kBalls);
  EXPECT_EQ(PhysicsWorld::Get().contactCount(), static_cast<std::size_t>(kBalls / 2));
  int enters = 0;
  for (GameObject* g : balls) enters += g->GetComponent<ContactCount>()->enters;
  EXPECT_EQ(enters, kBalls);
}

}  // namespace

namespace {

// The grid's answers beside a brute-force look at every collider as it stands now: the same colliders
// in the same order, each once, with the same figures.
class QueryGridTest : public PhysicsTest {
 protected:
  bool Counts(Collider* c, int mask) const {
    GameObject* g = c->gameObject();
    if (!c->enabled() || c->destroyPending() || !g->activeInHierarchy()) return false;
    for (GameObject* p = g; p; p = p->parent())
      if (p->destroyPending()) return false;
    return (static_cast<unsigned>(mask) >> g->layer()) & 1u;
  }
  std::vector<Collider*> Everything(int mask) const {
    std::vector<Collider*> out;
    for (auto& ref : colliders)
      if (Collider* c = ref.get(); c && Counts(c, mask)) out.push_back(c);
    std::sort(out.begin(), out.end(), [](Collider* x, Collider* y) { return x->serial() < y->serial(); });
    return out;
  }
  std::vector<Collider*> BruteOverlap(const PhysicsShape& shape, int mask) const {
    std::vector<Collider*> out;
    for (Collider* c : Everything(mask))
      if (shapes::Overlap(shape, c->worldShape())) out.push_back(c);
    return out;
  }
  std::vector<RaycastHit> BruteCast(Vector3 o, float r, Vector3 d, float len, int mask,
                                    bool withStart) const {
    std::vector<RaycastHit> out;
    Vector3 dir = d.normalized();
    bool moving = dir.sqrMagnitude() > 0;
    if (!moving && !withStart) return out;
    PhysicsShape start = PhysicsShape::Sphere(o, r);
    // Only what the box around the whole path meets, as the engine has always done (far along a long
    // path a sweep's float error would otherwise report near misses).
    Aabb path;
    for (int i = 0; i < 3; ++i) {
      float end = dir[i] == 0 || !moving ? o[i] : o[i] + dir[i] * len;
      path.min[i] = std::min(o[i], end) - r;
      path.max[i] = std::max(o[i], end) + r;
    }
    for (Collider* c : Everything(mask)) {
      PhysicsShape s = c->worldShape();
      if (!s.bounds.Overlaps(path)) continue;
      if (shapes::Overlap(start, s)) {
        if (withStart) out.push_back({c, shapes::ClosestPoint(s, o), -dir, 0.0f});
        continue;
      }
      SweepResult hit;
      if (moving && shapes::Sweep(s, o, r, dir, len, hit))
        out.push_back({c, hit.point, hit.normal, hit.distance});
    }
    std::stable_sort(out.begin(), out.end(), [](auto& x, auto& y) { return x.distance < y.distance; });
    if (!withStart && out.size() > 1) out.resize(1);
    return out;
  }

  static void ExpectSame(const std::vector<Collider*>& grid, const std::vector<Collider*>& brute) {
    EXPECT_EQ(grid, brute);
    EXPECT_EQ(std::set<Collider*>(grid.begin(), grid.end()).size(), grid.size()) << "reported twice";
  }
  static void ExpectSame(const std::vector<RaycastHit>& grid, const std::vector<RaycastHit>& brute) {
    ASSERT_EQ(grid.size(), brute.size());
    std::set<Collider*> seen;
    for (size_t i = 0; i < grid.size(); ++i) {
      EXPECT_EQ(grid[i].collider.get(), brute[i].collider.get());
      EXPECT_EQ(grid[i].distance, brute[i].distance);
      EXPECT_EQ(grid[i].point, brute[i].point);
      EXPECT_EQ(grid[i].normal, brute[i].normal);
      EXPECT_TRUE(seen.insert(grid[i].collider.get()).second) << "reported twice";
    }
  }

  // A field of `count` bodies of every shape, some under moving parents, some switched off.
  void Build(std::mt19937& rng, int count, float half) {
    std::uniform_real_distribution<float> pos(-half, half), size(0.1f, 1.5f), angle(0, 360), unit(0, 1);
    const char* layers[] = {"Default", "Player", "Enemy", "DeathZone", "Pickup"};
    for (int i = 0; i < count; ++i) {
      GameObject* parent = nullptr;
      if (i % 7 == 0) {
        parent = GameObject::Create("holder" + std::to_string(i));
        parent->transform().setPosition({pos(rng), 0, pos(rng)});
        parent->transform().setRotation(Quaternion::Euler(0, angle(rng), 0));
        holders.push_back(parent);
      }
      auto* g = GameObject::Create(std::string("g").append(std::to_string(i)), parent);
      g->setLayer(LayerMask::NameToLayer(layers[i % 5]));
      g->transform().setPosition({pos(rng), pos(rng) * 0.05f, pos(rng)});
      g->transform().setRotation(Quaternion::Euler(angle(rng), angle(rng), angle(rng)));
      Collider* c = AddShape(
          g, i, [&] { return size(rng); }, 4, 4);
      c->isTrigger = i % 2 == 0;
      if (unit(rng) < 0.05f) c->setEnabled(false);
      if (unit(rng) < 0.05f) g->SetActive(false);
      bodies.push_back(g);
      colliders.emplace_back(c);
    }
    // A floor over everything, a body far away and one lying across the grid's origin.
    auto* floor = GameObject::Create("floor");
    auto* fb = floor->AddComponent<BoxCollider>();
    fb->size = {2 * half, 0.2f, 2 * half};
    fb->center = {0, -1, 0};
    auto* far = GameObject::Create("far");
    far->transform().setPosition({5000, 0, -5000});
    auto* fs = far->AddComponent<SphereCollider>();
    fs->radius = 3;
    auto* origin = GameObject::Create("origin");
    auto* oc = origin->AddComponent<CapsuleCollider>();
    oc->direction = 0;
    for (Collider* c : {static_cast<Collider*>(fb), static_cast<Collider*>(fs), static_cast<Collider*>(oc)})
      colliders.emplace_back(c);
  }

  // Every query kind from random places, in random directions, compared both ways.
  void CompareQueries(std::mt19937& rng, float half, int rounds) {
    std::uniform_real_distribution<float> pos(-half * 1.2f, half * 1.2f), unit(-1, 1), radius(0, 2.5f),
        dist(0, 30), angle(0, 360);
    int masks[] = {Physics::AllLayers, Physics::DefaultRaycastLayers, LayerMask::GetMask("Player", "Enemy"),
                   LayerMask::GetMask("DeathZone")};
    for (int k = 0; k < rounds; ++k) {
      SCOPED_TRACE(k);
      Vector3 o(pos(rng), unit(rng) * 2, pos(rng));
      Vector3 d(unit(rng), unit(rng) * 0.3f, unit(rng));
      if (k % 11 == 0) d = Vector3::down();  // straight down, as the field's rays look
      if (k % 13 == 0) d = Vector3::zero();
      float r = k % 4 == 0 ? 0.0f : radius(rng);
      float len = k % 17 == 0 ? Physics::Infinity : dist(rng);
      int mask = masks[k % 4];
      Vector3 ext(radius(rng), radius(rng), radius(rng));
      CompareAt(o, d, r, len, mask, ext, Quaternion::Euler(0, angle(rng), 0));
    }
  }
  void CompareAt(Vector3 o, Vector3 d, float r, float len, int mask, Vector3 ext, Quaternion q) {
    SCOPED_TRACE(testing::Message() << "from " << o.x << "," << o.y << "," << o.z << " r " << r);
    auto all = Physics::SphereCastAll(o, r, d, len, mask);
    ExpectSame(all, BruteCast(o, r, d, len, mask, true));
    std::vector<RaycastHit> nearest(1), ray(1);
    if (!Physics::SphereCast(o, r, d, nearest[0], len, mask)) nearest.clear();
    ExpectSame(nearest, BruteCast(o, r, d, len, mask, false));
    if (!Physics::Raycast(o, d, ray[0], len, mask)) ray.clear();
    ExpectSame(ray, BruteCast(o, 0, d, len, mask, false));
    auto sphere = Physics::OverlapSphere(o, r * 2, mask);
    ExpectSame(sphere, BruteOverlap(PhysicsShape::Sphere(o, r * 2), mask));
    auto box = Physics::OverlapBox(o, ext, q, mask);
    ExpectSame(box, BruteOverlap(PhysicsShape::Box(o, q, ext), mask));
    hits += all.size() + sphere.size() + box.size();
  }

  std::vector<GameObject*> bodies, holders;
  std::vector<Ref<Collider>> colliders;
  size_t hits = 0;
};

TEST_F(QueryGridTest, QueriesMatchAScanOfEveryCollider) {
  std::mt19937 rng(11);
  const float half = 40;
  Build(rng, 900, half);
  CompareQueries(rng, half, 300);
  EXPECT_GT(hits, 1000u);

  // Moved between steps (bodies, their holders, new parents, a new scale): the grid follows at once.
  std::uniform_real_distribution<float> pos(-half, half), angle(0, 360);
  for (size_t i = 0; i < bodies.size(); i += 3) bodies[i]->transform().setPosition({pos(rng), 0, pos(rng)});
  for (auto* h : holders) h->transform().setRotation(Quaternion::Euler(0, angle(rng), 0));
  for (size_t i = 1; i < bodies.size(); i += 50) bodies[i]->SetParent(holders[i % holders.size()], false);
  for (size_t i = 2; i < bodies.size(); i += 40) bodies[i]->transform().setLocalScale({3, 3, 3});
  for (size_t i = 4; i < bodies.size(); i += 30) bodies[i]->SetActive(!bodies[i]->activeSelf());
  CompareQueries(rng, half, 200);

  // After a step, and with some colliders gone.
  for (size_t i = 5; i < bodies.size(); i += 20) Object::DestroyImmediate(bodies[i]);
  Step();
  CompareQueries(rng, half, 100);

  // Far outside, across the whole field, almost straight down, huge (the grid gives way to a scan).
  Quaternion none = Quaternion::identity();
  Vector3 ext(1, 1, 1);
  CompareAt({-500, 0, 3}, {1, 0, 0.01f}, 0.5f, Physics::Infinity, Physics::AllLayers, ext, none);
  CompareAt({-60, 0, -60}, {1, 0, 1}, 2, 200, Physics::AllLayers, ext, none);
  CompareAt({3, 50, 3}, {1e-7f, -1, 0}, 0.3f, Physics::Infinity, Physics::AllLayers, ext, none);
  CompareAt({0, 0, 0}, {0, 0, 1}, 1e6f, 10, Physics::AllLayers, {1e5f, 1, 1e5f}, none);
  CompareAt({3000, 0, -2}, {-1, 0, 0}, 1, Physics::Infinity, Physics::AllLayers, ext, none);
  // A NaN start meets nothing.
  float nan = std::numeric_limits<float>::quiet_NaN();
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, Vector3::down(), hit));
  EXPECT_TRUE(Physics::SphereCastAll({0, nan, 0}, 1, Vector3::right()).empty());
  EXPECT_TRUE(Physics::OverlapSphere({nan, 0, 0}, 1).empty());
}

// Bodies whose bounds end exactly on cell borders (cells are 2 units; odd centres and unit sizes), on
// both sides of zero, and casts running exactly along borders and along the field's outer edge, in
// every direction and with a radius that ends on a border too: the same as a scan of every collider.
TEST_F(QueryGridTest, CastsAlongCellBordersAndTheFieldsEdgeMatchAScan) {
  for (int x = -7; x <= 7; x += 2)
    for (int z = -7; z <= 7; z += 2) {
      auto* g = GameObject::Create("on borders");
      g->transform().setPosition({static_cast<float>(x), 0, static_cast<float>(z)});
      Collider* c;
      if ((x + z) % 4 == 0) {
        auto* s = g->AddComponent<SphereCollider>();
        s->radius = 1;
        c = s;
      } else {
        auto* b = g->AddComponent<BoxCollider>();
        b->size = {2, 2, (x * z) % 3 == 0 ? 2.0f : 0.5f};
        c = b;
      }
      colliders.emplace_back(c);
    }
  Step();
  const Quaternion none = Quaternion::identity();
  const Vector3 ext(1, 1, 1);
  const Vector3 dirs[] = {Vector3::forward(), Vector3::back(),   Vector3::right(),    Vector3::left(),
                          Vector3(1, 0, 1),   Vector3(-1, 0, 1), Vector3(1, -0.5f, 0)};
  for (float along : {-8.0f, -6.0f, -2.0f, 0.0f, 2.0f, 8.0f, 9.0f})  // 8: the field's edge; 9: past it
    for (const Vector3& d : dirs)
      for (float r : {0.0f, 0.5f, 1.0f, 2.0f}) {
        CompareAt({along, 0, -10}, d, r, 20, Physics::AllLayers, ext, none);
        CompareAt({-10, 0, along}, d, r, 20, Physics::AllLayers, ext, none);
        CompareAt({along, 0, along}, d, r, 3, Physics::AllLayers, ext, none);
      }
  EXPECT_GT(hits, 500u);
}

// Colliders too large for the fine cells, some spanning the whole field, among small ones: found
// wherever they lie, as they move, grow, shrink back into the fine cells and go.
TEST_F(QueryGridTest, LargeCollidersAreFoundWhereverTheyLie) {
  std::mt19937 rng(5);
  const float half = 150;
  Build(rng, 300, half);
  std::uniform_real_distribution<float> pos(-half, half), span(20, 120);
  std::vector<GameObject*> large;
  for (int i = 0; i < 40; ++i) {
    auto* g = GameObject::Create("large" + std::to_string(i));
    g->transform().setPosition({pos(rng), 0, pos(rng)});
    Collider* c;
    if (i % 2 == 0) {
      auto* b = g->AddComponent<BoxCollider>();
      b->size = i % 10 == 0 ? Vector3{3000, 2, 40} : Vector3{span(rng), 2, span(rng)};
      c = b;
    } else {
      auto* s = g->AddComponent<SphereCollider>();
      s->radius = span(rng) / 2;
      c = s;
    }
    c->isTrigger = i % 3 == 0;
    large.push_back(g);
    colliders.emplace_back(c);
  }
  CompareQueries(rng, half, 150);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    for (std::size_t i = 0; i < large.size(); ++i) {
      GameObject* g = large[i];
      if (!g) continue;
      switch ((i + round) % 5) {
        case 0:  // across coarse cells
          g->transform().setPosition({pos(rng), 0, pos(rng)});
          break;
        case 1:  // a little, within its cells
          g->transform().Translate({0.5f, 0, -0.25f});
          break;
        case 2:  // huge, or back to the fine cells
          if (auto* b = g->GetComponent<BoxCollider>())
            b->size = b->size->x > 1000 ? Vector3{1, 1, 1} : Vector3{4000, 2, 4000};
          if (auto* s = g->GetComponent<SphereCollider>()) s->radius = s->radius > 1 ? 0.5f : 30.0f;
          break;
        case 3:
          if (round == 1) {
            Object::DestroyImmediate(g);  // the last registered takes its place
            large[i] = nullptr;
          }
          break;
        default:
          g->SetActive(!g->activeSelf());
      }
    }
    Step();
    CompareQueries(rng, half, 150);
  }
}

// A collider's sizes are read when it is first seen and at every step: one made larger between two
// steps is found over its new reach from the next step on.
TEST_F(QueryGridTest, AGrownColliderIsFoundFromTheNextStep) {
  auto* g = GameObject::Create("blast");
  auto* c = g->AddComponent<SphereCollider>();
  c->radius = 0.5f;
  ASSERT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.1f).size(), 1u);
  c->radius = 6;
  Step();
  EXPECT_EQ(Physics::OverlapSphere({5.5f, 0, 0}, 0.1f), (std::vector<Collider*>{c}));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-4, 10, 3}, Vector3::down(), hit, 20));
  EXPECT_EQ(hit.collider.get(), c);
}

// A query finds a collider where it stands now, however it got there since the last step.
TEST_F(QueryGridTest, QueriesFollowMovesMadeBetweenSteps) {
  struct Case {
    const char* name;
    std::function<void(GameObject* body, GameObject* holder, GameObject* other)> move;
  };
  std::vector<Case> cases = {
      {"moved",
       [](GameObject* b, GameObject*, GameObject*) {
         b->transform().setPosition({30, 0, 20});
       }},
      {"local position",
       [](GameObject* b, GameObject*, GameObject*) {
         b->transform().setLocalPosition({30, 0, 10});
       }},
      {"holder moved",
       [](GameObject*, GameObject* h, GameObject*) {
         h->transform().setPosition({30, 0, 20});
       }},
      {"holder turned", [](GameObject*, GameObject* h,
                           GameObject*) { h->transform().setRotation(Quaternion::Euler(0, 180, 0)); }},
      {"holder scaled",
       [](GameObject*, GameObject* h, GameObject*) {
         h->transform().setLocalScale({3, 3, 3});
       }},
      {"new parent, same local place",
       [](GameObject* b, GameObject*, GameObject* o) { b->SetParent(o, false); }},
      {"translated",
       [](GameObject* b, GameObject*, GameObject*) {
         b->transform().Translate({30, 0, 10});
       }},
  };
  for (auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Engine::Reset();
    auto* holder = GameObject::Create("holder");
    holder->transform().setPosition({0, 0, 10});
    auto* body = GameObject::Create("body", holder);
    body->transform().setLocalPosition({5, 0, 0});
    body->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* other = GameObject::Create("other");
    other->transform().setPosition({30, 0, 10});
    Step();
    Vector3 before = body->transform().position();
    ASSERT_EQ(Physics::OverlapSphere(before, 0.1f).size(), 1u);
    tc.move(body, holder, other);
    Vector3 after = body->transform().position();
    ASSERT_GT(Vector3::Distance(before, after), 5.0f);
    EXPECT_TRUE(Physics::OverlapSphere(before, 0.1f).empty());
    EXPECT_EQ(Physics::OverlapSphere(after, 0.1f).size(), 1u);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast(after + Vector3(0, 5, 0), Vector3::down(), hit, 10));
    // The filling forms give the same and keep their storage.
    std::vector<Collider*> found;
    found.reserve(4);
    Collider* const* data = found.data();
    EXPECT_EQ(Physics::OverlapSphere(after, 0.1f, found), 1);
    EXPECT_EQ(found.data(), data);
    std::vector<RaycastHit> swept;
    EXPECT_EQ(Physics::SphereCastAll(after - Vector3(3, 0, 0), 0.2f, Vector3::right(), swept, 5), 1);
  }
}

}  // namespace
