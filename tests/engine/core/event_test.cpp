/*
 * Checks which listeners an Event calls when the list changes while a delivery is running. The
 * parameterized test lets listener A remove, add or destroy others from inside its own call, then
 * compares the names noted in that delivery and in a second one. The expected rule has two halves:
 * the call list is fixed when a delivery starts, but a listener whose owner no longer exists is
 * skipped even if it is on that list. Two further tests cover a delivery started inside another
 * and a listener added on the way.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "tests/support/engine_test.h"

using namespace engine;

namespace {

using Calls = std::vector<std::string>;
using EventTest = test_support::EngineTest;

// Three listeners A, B, C (B and C owned by engine objects); A acts on the others during the
// delivery. Every case names what the delivery in progress calls, and what the next one calls.
struct RemovalCase {
  const char* name;
  // A plain function pointer, so the case lambdas capture nothing and get the event, the ids and
  // the owners as arguments.
  void (*act)(Event<>& ev, Event<>::Id b, Event<>::Id c, GameObject* ownerB, GameObject* ownerC);
  Calls thisDelivery;
  Calls nextDelivery;
};

class RemovalDuringDeliveryTest : public test_support::EngineTest,
                                  public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalDuringDeliveryTest, TheCallListIsFixedWhenTheDeliveryStarts) {
  const RemovalCase& c = GetParam();
  Event<> ev;
  Calls calls;
  auto* ownerB = GameObject::Create("B");
  auto* ownerC = GameObject::Create("C");
  // Declared before A is added because A captures them by reference; they are filled in below and
  // hold real ids by the time A runs.
  Event<>::Id b = 0, id_c = 0;
  ev.Add([&] {
    calls.push_back("A");
    // The size is 1 only when A has just made the first entry, which is the case in the first
    // delivery.
    if (calls.size() == 1) c.act(ev, b, id_c, ownerB, ownerC);
  });
  // B and C are registered with an owner, A without one, so destroying an owner or removing by
  // owner can affect B or C but not A.
  b = ev.Add([&] { calls.push_back("B"); }, ownerB);
  id_c = ev.Add([&] { calls.push_back("C"); }, ownerC);
  ev();
  EXPECT_EQ(calls, c.thisDelivery);
  calls.clear();
  // With this placeholder A's entry makes the size 2, so the check in A fails. Acting again would
  // hand some cases an owner that DestroyImmediate has already destroyed.
  calls.push_back("-");  // A acts only once
  ev();
  // The placeholder goes before the comparison; after Clear nothing is called, which leaves the
  // expected empty list.
  calls.erase(calls.begin());
  EXPECT_EQ(calls, c.nextDelivery);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RemovalDuringDeliveryTest,
    ::testing::Values(RemovalCase{"nothing",
                                  [](Event<>&, Event<>::Id, Event<>::Id, GameObject*, GameObject*) {},
                                  {"A", "B", "C"},
                                  {"A", "B", "C"}},
                      RemovalCase{"RemoveOne",
                                  [](Event<>& ev, Event<>::Id b, Event<>::Id, GameObject*, GameObject*) {
                                    // B is still called in this delivery, as the list was fixed
                                    // before A ran, and is missing from the next.
                                    ev.Remove(b);
                                  },
                                  {"A", "B", "C"},
                                  {"A", "C"}},
                      RemovalCase{"RemoveAllOfOwner",
                                  [](Event<>& ev, Event<>::Id, Event<>::Id, GameObject*, GameObject* oc) {
                                    // Removes by owner instead of by id: only C was added with
                                    // this owner, so B stays.
                                    ev.RemoveAll(oc);
                                  },
                                  {"A", "B", "C"},
                                  {"A", "B"}},
                      RemovalCase{
                          "Clear",
                          [](Event<>& ev, Event<>::Id, Event<>::Id, GameObject*, GameObject*) { ev.Clear(); },
                          {"A", "B", "C"},
                          {}},
                      // Its engine object gone: skipped at once, removed or not.
                      RemovalCase{"RemoveAndDestroyOwner",
                                  [](Event<>& ev, Event<>::Id b, Event<>::Id, GameObject* ob, GameObject*) {
                                    ev.Remove(b);
                                    // Unlike in RemoveOne, B is missing at once: the destroyed
                                    // owner overrides the fixed list.
                                    Object::DestroyImmediate(ob);
                                  },
                                  {"A", "C"},
                                  {"A", "C"}},
                      RemovalCase{"DestroyOwnerOnly",
                                  [](Event<>&, Event<>::Id, Event<>::Id, GameObject*, GameObject* oc) {
                                    // Nothing is removed from the event here; the missing owner
                                    // alone keeps C out of both deliveries.
                                    Object::DestroyImmediate(oc);
                                  },
                                  {"A", "B"},
                                  {"A", "B"}},
                      // Destroy is deferred to the end of the frame: the object still exists during this
                      // delivery.
                      RemovalCase{"RemoveAndDeferredDestroy",
                                  [](Event<>& ev, Event<>::Id b, Event<>::Id, GameObject* ob, GameObject*) {
                                    ev.Remove(b);
                                    // No frame runs between the two deliveries, so B's absence
                                    // from the second one comes from Remove, not from the deferred
                                    // destroy.
                                    Object::Destroy(ob);
                                  },
                                  {"A", "B", "C"},
                                  {"A", "C"}},
                      RemovalCase{"AddDuring",
                                  [](Event<>& ev, Event<>::Id, Event<>::Id, GameObject*, GameObject*) {
                                    ev.Add([] {});  // called from the next delivery on (see the test below)
                                  },
                                  {"A", "B", "C"},
                                  {"A", "B", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Order of calls: ev(0) fixes A, B, C and calls A, which removes B and starts ev(1) with A and C.
// That gives A0, A1, C1; then the outer delivery goes on with its own list and adds B0, C0.
TEST_F(EventTest, ANestedDeliveryFixesItsOwnList) {
  Event<int> ev;
  Calls calls;
  Event<int>::Id b = 0;
  ev.Add([&](int depth) {
    calls.push_back(std::string("A").append(std::to_string(depth)));
    // Only the outer call goes in here; without the check every nested delivery would start
    // another without end.
    if (depth == 0) {
      ev.Remove(b);
      ev(1);  // starts after the removal: B is not in its list
    }
  });
  b = ev.Add([&](int depth) { calls.push_back(std::string("B").append(std::to_string(depth))); });
  ev.Add([&](int depth) { calls.push_back(std::string("C").append(std::to_string(depth))); });
  ev(0);
  EXPECT_EQ(calls, (Calls{"A0", "A1", "C1", "B0", "C0"}));
  EXPECT_EQ(ev.Count(), 2u);
}

TEST_F(EventTest, AListenerAddedDuringADeliveryWaitsForTheNextAndCountsAtOnce) {
  Event<> ev;
  int added = 0;
  ev.Add([&] {
    // True in the first delivery only. The new listener raises the count to 2, so the second
    // delivery adds nothing and calls it once.
    if (ev.Count() == 1) ev.Add([&] { ++added; });
  });
  ev();
  EXPECT_EQ(added, 0);
  EXPECT_EQ(ev.Count(), 2u);
  ev();
  EXPECT_EQ(added, 1);
}

}  // namespace
