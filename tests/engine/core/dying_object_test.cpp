// One rule for a dying object: from the moment it is given to Destroy (its children with it) every
// lookup misses it at once, while what already holds it still reaches it until the end-of-frame sweep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

class Marker : public Component {};

// A root "holder" with a child "target" (a Marker and a sphere collider at x = 10).
struct Scene3 {
  GameObject* holder;
  GameObject* target;
  Marker* marker;
  SphereCollider* collider;
};

Scene3 Build() {
  Scene3 s{};
  s.holder = GameObject::Create("holder");
  s.target = GameObject::Create("target", s.holder);
  s.target->setTag("Pickup");
  s.target->transform().setPosition({10, 0, 0});
  s.marker = s.target->AddComponent<Marker>();
  s.collider = s.target->AddComponent<SphereCollider>();
  s.collider->isTrigger = true;
  return s;
}

// What each lookup says about the target right now.
struct Seen {
  bool find, withTag, ofType, oneOfType, overlap, ray;
  bool operator==(const Seen&) const = default;
};
void PrintTo(const Seen& s, std::ostream* os) {
  *os << "{find " << s.find << ", withTag " << s.withTag << ", ofType " << s.ofType << ", oneOfType "
      << s.oneOfType << ", overlap " << s.overlap << ", ray " << s.ray << "}";
}

Seen Look(const Scene3& s) {
  Seen seen{};
  seen.find = GameObject::Find("target") != nullptr;
  seen.withTag = !GameObject::FindGameObjectsWithTag("Pickup").empty();
  seen.ofType = !FindObjectsOfType<Marker>().empty();
  seen.oneOfType = FindObjectOfType<Marker>() != nullptr;
  seen.overlap = !Physics::OverlapSphere({10, 0, 0}, 0.1f).empty();
  RaycastHit hit;
  seen.ray = Physics::Raycast({10, 5, 0}, {0, -1, 0}, hit, 10.0f);
  return seen;
}

struct DyingCase {
  const char* name;
  void (*act)(Scene3& s);
  Seen during;         // the rest of the frame in which `act` ran
  bool handleDuring;   // a Ref to the target still tests true
  int holderChildren;  // the holder's child count during that frame
  Seen after;          // once the frame has ended
};

constexpr Seen kAll{true, true, true, true, true, true};
constexpr Seen kNone{false, false, false, false, false, false};
// Only the component went: the object and its collider still count.
constexpr Seen kMarkerGone{true, true, false, false, true, true};

class DyingObjectTest : public test_support::EngineTest, public ::testing::WithParamInterface<DyingCase> {};

TEST_P(DyingObjectTest, EveryLookupAgrees) {
  const DyingCase& c = GetParam();
  Scene3 s = Build();
  Ref<GameObject> target(s.target);
  Ref<GameObject> holder(s.holder);
  Engine::Frame(0.02);
  ASSERT_EQ(Look(s), kAll);
  c.act(s);
  EXPECT_EQ(Look(s), c.during);
  EXPECT_EQ(static_cast<bool>(target), c.handleDuring);
  if (holder) {
    EXPECT_EQ(s.holder->childCount(), c.holderChildren);
  }
  Engine::Frame(0.02);
  Scene3 none{};
  EXPECT_EQ(Look(none), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DyingObjectTest,
    ::testing::Values(
        DyingCase{"Untouched", [](Scene3&) {}, kAll, true, 1, kAll},
        DyingCase{"DestroyItself", [](Scene3& s) { Object::Destroy(s.target); }, kNone, true, 1, kNone},
        // The child dies with its parent: dying at once, though only the parent was named.
        DyingCase{"DestroyItsParent", [](Scene3& s) { Object::Destroy(s.holder); }, kNone, true, 1, kNone},
        DyingCase{"DestroyItsComponent", [](Scene3& s) { Object::Destroy(s.marker); }, kMarkerGone, true, 1,
                  kMarkerGone},
        DyingCase{"DestroyItsCollider", [](Scene3& s) { Object::Destroy(s.collider); },
                  Seen{true, true, true, true, false, false}, true, 1,
                  Seen{true, true, true, true, false, false}},
        // A delayed destroy is not due yet: nothing is dying.
        DyingCase{"DestroyLater", [](Scene3& s) { Object::Destroy(s.target, 5.0f); }, kAll, true, 1, kAll},
        DyingCase{"DestroyImmediate", [](Scene3& s) { Object::DestroyImmediate(s.target); }, kNone, false, 0,
                  kNone},
        // Inactive is not dying, but the lookups look at active objects only.
        DyingCase{"Deactivate", [](Scene3& s) { s.target->SetActive(false); }, kNone, true, 1, kNone}),
    [](const auto& info) { return std::string(info.param.name); });

// The single-instance lookup never latches onto an instance that is going, even when a new one
// arrives in the same frame.
using DyingObjectLookupTest = test_support::EngineTest;

TEST_F(DyingObjectLookupTest, ANewInstanceIsFoundWhileTheOldOneIsStillDying) {
  auto* old = GameObject::Create("old")->AddComponent<Marker>();
  Engine::Frame(0.02);
  Object::Destroy(old->gameObject());
  auto* fresh = GameObject::Create("fresh")->AddComponent<Marker>();
  EXPECT_EQ(FindObjectOfType<Marker>(), fresh);
  EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{fresh}));
}

}  // namespace
