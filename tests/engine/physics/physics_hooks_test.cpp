// What the engine tells the physics world about the hierarchy: which objects have colliders beneath
// them (moves of the others are not followed) and which objects just became active (large colliders
// switched off are skipped by queries only until then).
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

// Runs `query` in its OnEnable.
class EnableProbe : public Component {
 public:
  std::function<void()> query;
  void OnEnable() override {
    if (query) query();
  }
};

// Runs `late` in its LateUpdate, after the frame's fixed step.
class LateProbe : public Component {
 public:
  std::function<void()> late;
  void LateUpdate() override {
    if (late) late();
  }
};

class PhysicsHooksTest : public engine::test_support::EngineTest {
 protected:
  void Step() { Engine::Frame(0.02); }
  static int Beneath(const GameObject* g) { return PhysicsWorld::CollidersBeneath(*g); }
  static bool Finds(const Vector3& at, const Collider* c, float radius = 0.5f) {
    for (Collider* hit : Physics::OverlapSphere(at, radius))
      if (hit == c) return true;
    return false;
  }
  static GameObject* Plain(const std::string& name, Vector3 pos, GameObject* parent = nullptr) {
    auto* g = GameObject::Create(name, parent);
    g->transform().setPosition(pos);
    return g;
  }
  static SphereCollider* Ball(GameObject* g) { return g->AddComponent<SphereCollider>(); }
  // A box wide enough to be kept among the large colliders.
  static BoxCollider* Wide(GameObject* g) {
    auto* b = g->AddComponent<BoxCollider>();
    b->size = Vector3{400, 2, 400};
    return b;
  }
};

TEST_F(PhysicsHooksTest, ACountOfCollidersFollowsAddsDestroysAndMoves) {
  GameObject* root = Plain("root", {});
  GameObject* mid = Plain("mid", {}, root);
  GameObject* leaf = Plain("leaf", {}, mid);
  GameObject* other = Plain("other", {});
  Ball(leaf);
  Collider* second = Ball(leaf);
  EXPECT_EQ(2, Beneath(root));
  EXPECT_EQ(2, Beneath(mid));
  leaf->SetParent(other);
  EXPECT_EQ(0, Beneath(root));
  EXPECT_EQ(0, Beneath(mid));
  EXPECT_EQ(2, Beneath(other));
  Object::Destroy(second);
  Engine::Frame(0.02);
  EXPECT_EQ(1, Beneath(other));
  leaf->SetParent(mid);
  Object::Destroy(leaf);  // the last collider beneath root
  Engine::Frame(0.02);
  EXPECT_EQ(0, Beneath(root));
  EXPECT_EQ(0, Beneath(other));
  // A collider added afterwards is counted once, and followed when its ancestor moves.
  Collider* late = Ball(mid);
  EXPECT_EQ(1, Beneath(root));
  root->transform().setPosition({10, 0, 0});
  EXPECT_TRUE(Finds({10, 0, 0}, late));
  EXPECT_FALSE(Finds({0, 0, 0}, late));
  Object::DestroyImmediate(root);
  EXPECT_EQ(0, Beneath(other));
}

TEST_F(PhysicsHooksTest, MovesBeneathObjectsWithoutCollidersReachTheQueries) {
  GameObject* holder = Plain("holder", {});
  GameObject* body = Plain("body", {5, 0, 0});
  Collider* c = Ball(body);
  EXPECT_TRUE(Finds({5, 0, 0}, c));
  // Moved under an object that had no collider beneath it: that object's moves now carry it.
  body->SetParent(holder);
  holder->transform().setPosition({0, 0, 20});
  EXPECT_TRUE(Finds({5, 0, 20}, c));
  EXPECT_FALSE(Finds({5, 0, 0}, c));
  Step();
  holder->transform().setRotation(Quaternion::Euler({0, 90, 0}));
  EXPECT_TRUE(Finds({0, 0, 15}, c));
  // Back out: the holder's moves no longer matter, the body's own do.
  body->SetParent(nullptr);
  holder->transform().setPosition({0, 0, 0});
  EXPECT_TRUE(Finds({0, 0, 15}, c));
  body->transform().setPosition({-5, 0, 0});
  EXPECT_TRUE(Finds({-5, 0, 0}, c));
  // Moved by its parent in the same frame it was parented and before any query.
  GameObject* cart = Plain("cart", {0, 0, -30});
  body->SetParent(cart, false);
  cart->transform().setPosition({0, 0, -40});
  EXPECT_TRUE(Finds({-5, 0, -40}, c));
}

// A large collider whose object was switched off is left out of the queries; switching the object
// (or a parent) on again brings it back before any enable step of the activation runs.
TEST_F(PhysicsHooksTest, ASwitchedOffLargeColliderIsSeenInTheEnableStepsThatBringItBack) {
  GameObject* parent = Plain("parent", {});
  auto* probe = parent->AddComponent<EnableProbe>();
  GameObject* model = Plain("model", {}, parent);
  Collider* wide = Wide(model);
  GameObject* hidden = Plain("hidden", {}, parent);
  Collider* hiddenWide = Wide(hidden);
  hidden->SetActive(false);
  Step();
  EXPECT_TRUE(Finds({100, 0, 100}, wide));
  parent->SetActive(false);
  EXPECT_FALSE(Finds({100, 0, 100}, wide));
  EXPECT_EQ(2u, PhysicsWorld::Get().skippedLargeCount());
  Step();
  int asked = 0;
  probe->query = [&] {
    ++asked;
    EXPECT_TRUE(Finds({100, 0, 100}, wide));  // its own OnEnable has not run yet
    EXPECT_FALSE(Finds({100, 0, 100}, hiddenWide));
  };
  parent->SetActive(true);
  EXPECT_EQ(1, asked);
  EXPECT_EQ(1u, PhysicsWorld::Get().skippedLargeCount());
  // Never switched on yet (made under an inactive object), then moved under an active parent: the
  // probe on the model itself ahead of the collider.
  GameObject* shelf = Plain("shelf", {});
  shelf->SetActive(false);
  GameObject* item = Plain("item", {}, shelf);
  auto* itemProbe = item->AddComponent<EnableProbe>();
  Collider* itemWide = Wide(item);
  EXPECT_FALSE(Finds({0, 0, 0}, itemWide));
  EXPECT_EQ(2u, PhysicsWorld::Get().skippedLargeCount());
  asked = 0;
  itemProbe->query = [&] {
    ++asked;
    EXPECT_TRUE(Finds({0, 0, 0}, itemWide));
  };
  item->SetParent(parent);
  EXPECT_EQ(1, asked);
  // The collider switched off on its own and on again, and its object destroyed while off.
  wide->setEnabled(false);
  EXPECT_FALSE(Finds({100, 0, 100}, wide));
  wide->setEnabled(true);
  EXPECT_TRUE(Finds({100, 0, 100}, wide));
  model->SetActive(false);
  Object::DestroyImmediate(model);
  hidden->SetActive(true);
  EXPECT_TRUE(Finds({100, 0, 100}, hiddenWide));
  EXPECT_FALSE(Finds({100, 0, 100}, wide));
  Step();  // the destroyed one's memory goes at the frame's end
  EXPECT_EQ(0u, PhysicsWorld::Get().skippedLargeCount());
  // Moved out of a dying parent by one of its destroy steps, after the disable walk: it counts again
  // with no activation to tell of it.
  struct Rescue : Component {
    GameObject* child = nullptr;
    GameObject* to = nullptr;
    void OnDestroy() override { child->SetParent(to); }
  };
  GameObject* doomed = Plain("doomed", {});
  GameObject* kept = Plain("kept", {}, doomed);
  Collider* keptWide = Wide(kept);
  auto* rescue = doomed->AddComponent<Rescue>();
  rescue->child = kept;
  rescue->to = parent;
  Step();
  Object::DestroyImmediate(doomed);
  EXPECT_EQ(parent, kept->parent());
  EXPECT_TRUE(Finds({0, 0, 0}, keptWide));
}

// Pair search and queries agree with the colliders' switches whatever order they change in.
TEST_F(PhysicsHooksTest, LargeTriggersSwitchedOffAndOnKeepTheirContacts) {
  struct Count : Component {
    int enters = 0, exits = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
    void OnTriggerExit(Collider&) override { ++exits; }
  };
  GameObject* zone = Plain("zone", {});
  Wide(zone)->isTrigger = true;
  auto* count = zone->AddComponent<Count>();
  GameObject* body = Plain("body", {3, 0, 3});
  Ball(body);
  Step();
  EXPECT_EQ(1, count->enters);
  zone->SetActive(false);
  Step();
  zone->SetActive(true);
  Step();
  EXPECT_EQ(2, count->enters);
  EXPECT_EQ(0, count->exits);  // an inactive object hears no exit
}

// The world lists moved objects by address: one destroyed after it moved is left out of the next sync,
// and one freed before it is forgotten (its memory may already hold a new object).
TEST_F(PhysicsHooksTest, ObjectsDestroyedOrFreedAfterMovingAreLeftOutOfTheNextSync) {
  auto* probe = Plain("keeper", {})->AddComponent<LateProbe>();
  GameObject* doomed = Plain("doomed", {0, 0, 0});
  Ball(doomed);
  GameObject* parent = Plain("parent", {0, 0, 5});
  Ball(Plain("child", {0, 0, 5}, parent));
  GameObject* stays = Plain("stays", {0, 0, 10});
  Collider* kept = Ball(stays);
  Step();
  // Moved after the step, then destroyed: the memory goes in this frame's sweep, before any sync.
  probe->late = [&] {
    doomed->transform().setPosition({20, 0, 0});
    parent->transform().setPosition({25, 0, 0});
    stays->transform().setPosition({30, 0, 0});
    Object::Destroy(doomed);
    Object::Destroy(parent);
    probe->late = nullptr;
  };
  Step();
  GameObject* fresh = Plain("fresh", {40, 0, 0});
  Collider* late = Ball(fresh);
  EXPECT_TRUE(Finds({30, 0, 0}, kept));
  EXPECT_TRUE(Finds({40, 0, 0}, late));
  EXPECT_TRUE(Physics::OverlapSphere({20, 0, 0}, 1).empty());
  EXPECT_TRUE(Physics::OverlapSphere({25, 0, 5}, 1).empty());
  // Moved, then destroyed at once (the memory stays until the sweep): neither the query nor the step
  // places it again.
  fresh->transform().setPosition({50, 0, 0});
  stays->transform().setPosition({60, 0, 0});
  Object::DestroyImmediate(fresh);
  EXPECT_TRUE(Finds({60, 0, 0}, kept));
  fresh = Plain("fresh2", {0, 0, 0});
  Ball(fresh);
  fresh->transform().setPosition({70, 0, 0});
  Object::DestroyImmediate(fresh);
  Step();
  EXPECT_TRUE(Physics::OverlapSphere({50, 0, 0}, 1).empty());
  EXPECT_TRUE(Physics::OverlapSphere({70, 0, 0}, 1).empty());
  EXPECT_TRUE(Finds({60, 0, 0}, kept));
  EXPECT_EQ(1u, PhysicsWorld::Get().colliderCount());  // only `kept` is left
}

// An object moved and then moved under another parent is placed where it ends up, its old parent's
// moves no longer carry it, and every live collider of a moved object follows it (also those after
// another kind of component or one marked for destruction).
TEST_F(PhysicsHooksTest, MovedThenReparentedObjectsAndAllTheirCollidersFollow) {
  GameObject* a = Plain("a", {0, 0, 0});
  GameObject* b = Plain("b", {0, 0, 20});
  GameObject* body = Plain("body", {1, 0, 0}, a);
  Collider* first = Ball(body);
  body->AddComponent<LateProbe>();
  Collider* doomed = Ball(body);
  Collider* last = Ball(body);
  Step();
  body->transform().setPosition({2, 0, 0});
  body->SetParent(b, false);  // keeps its local place: (2, 0, 20) in the world
  a->transform().setPosition({0, 0, -20});
  Object::Destroy(doomed);
  EXPECT_TRUE(Finds({2, 0, 20}, first));
  EXPECT_TRUE(Finds({2, 0, 20}, last));  // placed after one marked for destruction (queries skip that)
  EXPECT_FALSE(Finds({2, 0, 20}, doomed));
  EXPECT_FALSE(Finds({2, 0, 0}, first));
  EXPECT_FALSE(Finds({2, 0, -20}, last));
  Object::DestroyImmediate(a);
  Step();
  b->transform().setPosition({0, 0, 40});
  EXPECT_TRUE(Finds({2, 0, 40}, first));
  EXPECT_TRUE(Finds({2, 0, 40}, last));
  EXPECT_TRUE(Physics::OverlapSphere({2, 0, 20}, 0.5f).empty());
  EXPECT_EQ(2u, Physics::OverlapSphere({2, 0, 40}, 0.5f).size());
}

}  // namespace
