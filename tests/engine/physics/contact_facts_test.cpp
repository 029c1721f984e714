// What the physics step keeps of a collider's object from step to step (its layer, whether it counts,
// which components hear its contacts) follows every change at once: layers, added and destroyed
// components, activation, parents, enabled flags, between steps and inside a contact's own callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Writes "self:Kind:other" (with its tag, when set) for every trigger message; `onEnter` acts inside.
class Ear : public Component {
 public:
  Ear(Lines* log, std::string tag = "") : log_(log), tag_(std::move(tag)) {}
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& o) override {
    Write("Enter", o);
    if (onEnter) onEnter(o);
  }
  void OnTriggerStay(Collider& o) override { Write("Stay", o); }
  void OnTriggerExit(Collider& o) override { Write("Exit", o); }

 private:
  void Write(const char* kind, Collider& o) {
    log_->push_back(gameObject()->name() + tag_ + ":" + kind + ":" + o.gameObject()->name());
  }
  Lines* log_;
  std::string tag_;
};

class ContactFactsTest : public engine::test_support::EngineTest {
 protected:
  void Step() { Engine::Frame(0.02); }
  Lines Take() {
    Lines out;
    out.swap(log);
    return out;
  }
  // A trigger ball, heard by an Ear unless `deaf`.
  GameObject* Ball(const std::string& name, Vector3 pos, bool deaf = false, GameObject* parent = nullptr) {
    auto* g = GameObject::Create(name, parent);
    g->transform().setPosition(pos);
    auto* c = g->AddComponent<SphereCollider>();
    c->radius = 0.5f;
    c->isTrigger = true;
    if (!deaf) g->AddComponent<Ear>(&log);
    return g;
  }
  static Ear* EarOf(GameObject* g) { return g->GetComponent<Ear>(); }
  Lines log;
};

const Lines kEnter = {"a:Enter:b", "b:Enter:a"};
const Lines kStay = {"a:Stay:b", "b:Stay:a"};
const Lines kExit = {"a:Exit:b", "b:Exit:a"};

TEST_F(ContactFactsTest, ALayerChangeDecidesFromTheNextStep) {
  const int apart = LayerMask::NameToLayer("Pickup"), near = LayerMask::NameToLayer("Enemy");
  Physics::IgnoreLayerCollision(apart, near, true);
  auto* a = Ball("a", {0, 0, 0});
  auto* b = Ball("b", {0.6f, 0, 0});
  a->setLayer(apart);
  b->setLayer(near);
  Step();
  EXPECT_TRUE(Take().empty());
  b->setLayer(apart);  // between steps
  Step();
  EXPECT_EQ(Take(), kEnter);
  // Inside a callback of another pair: that step has chosen its pairs, the next one has not.
  auto* c = Ball("c", {-0.6f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Enter:c", "c:Enter:a", "a:Stay:b", "b:Stay:a"}));
  EarOf(c)->onEnter = [](Collider&) {};
  b->setLayer(0);
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Stay:b", "b:Stay:a", "a:Stay:c", "c:Stay:a"}));
  EarOf(a)->onEnter = [b, near](Collider&) { b->setLayer(near); };
  c->transform().setPosition({50, 0, 0});
  auto* d = Ball("d", {-0.6f, 0, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Exit:c", "c:Exit:a", "a:Enter:d", "d:Enter:a", "a:Stay:b", "b:Stay:a"}));
  Step();
  EXPECT_EQ(Take(), (Lines{"a:Exit:b", "b:Exit:a", "a:Stay:d", "d:Stay:a"}));
  (void)d;
}

// Whoever is on the object when its side of a message comes hears it: a component added or destroyed
// between steps, or by the other side's callback of the same message, counts at once.
TEST_F(ContactFactsTest, ComponentsAddedOrDestroyedHearFromTheirSideOfTheNextMessage) {
  struct Case {
    const char* name;
    bool deaf;  // b starts with no listener
    std::function<void(GameObject* b, Lines* log)> act;
    bool inCallback;  // done by a's enter, else between the first and second step
    Lines first, second;
  };
  auto add = [](GameObject* b, Lines* log) { b->AddComponent<Ear>(log, "+"); };
  auto destroyEar = [](GameObject* b, Lines*) { Object::Destroy(EarOf(b)); };
  auto destroyNow = [](GameObject* b, Lines*) { Object::DestroyImmediate(EarOf(b)); };
  std::vector<Case> cases = {
      {"added between steps to a deaf side", true, add, false, {"a:Enter:b"}, {"a:Stay:b", "b+:Stay:a"}},
      {"added between steps beside one", false, add, false, kEnter, {"a:Stay:b", "b:Stay:a", "b+:Stay:a"}},
      {"added by the other side to a deaf one",
       true,
       add,
       true,
       {"a:Enter:b", "b+:Enter:a"},
       {"a:Stay:b", "b+:Stay:a"}},
      {"added by the other side beside one",
       false,
       add,
       true,
       {"a:Enter:b", "b:Enter:a", "b+:Enter:a"},
       {"a:Stay:b", "b:Stay:a", "b+:Stay:a"}},
      {"destroyed between steps", false, destroyEar, false, kEnter, {"a:Stay:b"}},
      {"destroyed by the other side", false, destroyEar, true, {"a:Enter:b"}, {"a:Stay:b"}},
      {"destroyed at once by the other side", false, destroyNow, true, {"a:Enter:b"}, {"a:Stay:b"}},
  };
  for (auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Engine::Reset();
    log.clear();
    auto* a = Ball("a", {0, 0, 0});
    auto* b = Ball("b", {0.5f, 0, 0}, tc.deaf);
    if (tc.inCallback) EarOf(a)->onEnter = [&tc, b, this](Collider&) { tc.act(b, &log); };
    Step();
    if (!tc.inCallback) {
      Step();  // a stay heard as it was, then the change
      Lines stay = tc.deaf ? Lines{"a:Stay:b"} : kStay;
      Lines all = tc.first;
      all.insert(all.end(), stay.begin(), stay.end());
      EXPECT_EQ(Take(), all);
      tc.act(b, &log);
    } else {
      EXPECT_EQ(Take(), tc.first);
    }
    Step();
    EXPECT_EQ(Take(), tc.second);
    Step();  // and it stays so once the destroyed ones are gone
    EXPECT_EQ(Take(), tc.second);
  }
}

// A side switched off, moved under an inactive parent or out from under it, or marked for
// destruction, hears as the objects say at that moment, also after many quiet steps.
TEST_F(ContactFactsTest, ActivationParentsAndMarksCountAtOnceAfterQuietSteps) {
  struct Case {
    const char* name;
    std::function<void(GameObject* a, GameObject* b, GameObject* off)> act;
    Lines after;
  };
  std::vector<Case> cases = {
      {"deactivated", [](GameObject*, GameObject* b, GameObject*) { b->SetActive(false); }, {"a:Exit:b"}},
      {"collider disabled",
       [](GameObject*, GameObject* b, GameObject*) { b->GetComponent<Collider>()->setEnabled(false); },
       kExit},
      {"moved under an inactive parent",
       [](GameObject*, GameObject* b, GameObject* off) { b->SetParent(off); },
       {"a:Exit:b"}},
      {"marked for destruction", [](GameObject*, GameObject* b, GameObject*) { Object::Destroy(b); }, {}},
      {"its parent marked",
       [](GameObject* a, GameObject*, GameObject*) { Object::Destroy(a->parent()); },
       {}},
  };
  for (auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    Engine::Reset();
    log.clear();
    auto* holder = GameObject::Create("holder");
    auto* off = GameObject::Create("off");
    off->SetActive(false);
    auto* a = Ball("a", {0, 0, 0}, false, holder);
    auto* b = Ball("b", {0.5f, 0, 0});
    for (int i = 0; i < 5; ++i) Step();
    Take();
    tc.act(a, b, off);
    Step();
    EXPECT_EQ(Take(), tc.after);
  }
}

// An inactive side left a contact; moved out from under its inactive parent it counts again.
TEST_F(ContactFactsTest, LeavingAnInactiveParentCountsAgain) {
  auto* off = GameObject::Create("off");
  auto* a = Ball("a", {0, 0, 0}, false, off);
  auto* b = Ball("b", {0.5f, 0, 0});
  Step();
  EXPECT_EQ(Take(), kEnter);
  off->SetActive(false);
  Step();
  EXPECT_EQ(Take(), (Lines{"b:Exit:a"}));
  Step();
  EXPECT_TRUE(Take().empty());
  a->SetParent(nullptr);
  Step();
  EXPECT_EQ(Take(), kEnter);
  DontDestroyOnLoad(a);
  Step();
  EXPECT_EQ(Take(), kStay);
  (void)b;
}

}  // namespace
