/*
 * Checks the named event bus: who is called, in which order, and what happens when listeners
 * change the bus during a delivery. Listener components append their id to a shared call list, and
 * each test compares that list with the expected sequence. The fixture resets the engine around
 * every test, so each begins without a bus left from the one before. The last tests cover the
 * application's quit, after which the bus must not come back.
 */
#include "foundation/core/event_manager.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace shamble {

namespace {

// Points at the running test's call list and is null between tests. Listeners write through it
// unchecked, so they may only be triggered between SetUp and TearDown.
std::vector<std::string>* gCalls = nullptr;

// A listener component: its operations record their calls; some change the bus while running.
class Listener : public engine::Component {
 public:
  std::string id;
  // Optional action run after the id is recorded, so a nested trigger's entries follow this
  // listener's own.
  std::function<void()> during;
  void OnEvent() {
    gCalls->push_back(id);
    if (during) during();
  }
  void Other() { gCalls->push_back(id + ".Other"); }
};

// A listener with no object behind it, registered by its function address alone.
void FreeListener() {
  gCalls->push_back("free");
}

class EventManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    gCalls = &calls;
  }
  // The engine is reset while the call list is still attached, so a listener called during the
  // reset would still have a list to write to.
  void TearDown() override {
    engine::Engine::Reset();
    gCalls = nullptr;
  }
  // Each listener gets a game object of its own, so destroying that object removes this listener
  // and no other.
  Listener* Make(const std::string& id) {
    auto* l = engine::GameObject::Create(id)->AddComponent<Listener>();
    l->id = id;
    return l;
  }
  void Listen(Listener* l, const char* name = "E") {
    EventManager::StartListening(name, l, &Listener::OnEvent);
  }
  void Stop(Listener* l, const char* name = "E") { EventManager::StopListening(name, l, &Listener::OnEvent); }
  std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(EventManagerTest, ATriggerNobodyHearsDoesNothingAndMakesNoEntry) {
  EventManager::TriggerEvent("Nobody");
  EXPECT_FALSE(EventManager::Instance()->HasEvent("Nobody"));
  EXPECT_TRUE(calls.empty());
}

// Registering twice is allowed and gives two calls, each at its own place in the order. One stop
// removes them all.
TEST_F(EventManagerTest, ListenersRunInRegistrationOrderWithDuplicates) {
  auto *l1 = Make("L1"), *l2 = Make("L2"), *l3 = Make("L3");
  Listen(l1);
  Listen(l2);
  Listen(l3);
  Listen(l2);
  EventManager::TriggerEvent("E");
  EXPECT_EQ(calls, (Calls{"L1", "L2", "L3", "L2"}));

  calls.clear();
  Stop(l2);  // removes both registrations
  EventManager::TriggerEvent("E");
  EXPECT_EQ(calls, (Calls{"L1", "L3"}));
}

// Stopping has to match both the object and the operation: removing OnEvent leaves Other
// registered on the same object, and the free function stays too.
TEST_F(EventManagerTest, AListenerIsItsObjectAndOperationTogether) {
  auto* l1 = Make("L1");
  Listen(l1);
  EventManager::StartListening("E", l1, &Listener::Other);
  EventManager::StartListening("E", &FreeListener);
  EventManager::StopListening("E", l1, &Listener::OnEvent);
  EventManager::TriggerEvent("E");
  EXPECT_EQ(calls, (Calls{"L1.Other", "free"}));
  calls.clear();
  EventManager::StopListening("E", &FreeListener);
  EventManager::TriggerEvent("E");
  EXPECT_EQ(calls, (Calls{"L1.Other"}));
}

TEST_F(EventManagerTest, DeliveryRunsOverTheListAsItStoodWhenItBegan) {
  auto *l1 = Make("L1"), *l2 = Make("L2"), *l3 = Make("L3"), *late = Make("late");
  // Runs inside the first delivery, which works on the list as it was at the start. L3 is thus
  // still called after being removed, and "late" has to wait. The second trigger sees the changed
  // list: L1 and L3 gone, "late" appended after L2.
  l1->during = [&] {
    Stop(l1);      // one call only
    Stop(l3);      // later in the list: still called in this delivery
    Listen(late);  // added now: first called by the next trigger
  };
  Listen(l1);
  Listen(l2);
  Listen(l3);
  EventManager::TriggerEvent("E");
  EXPECT_EQ(calls, (Calls{"L1", "L2", "L3"}));
  calls.clear();
  EventManager::TriggerEvent("E");
  EXPECT_EQ(calls, (Calls{"L2", "late"}));
}

// A trigger from inside a listener is not queued: B hears "Inner" before C, the next listener of
// "Outer", is reached.
TEST_F(EventManagerTest, NestedTriggersAreDeliveredCompletelyFirst) {
  auto *a = Make("A"), *b = Make("B"), *c = Make("C");
  a->during = [] { EventManager::TriggerEvent("Inner"); };
  Listen(a, "Outer");
  Listen(c, "Outer");
  Listen(b, "Inner");
  EventManager::TriggerEvent("Outer");
  EXPECT_EQ(calls, (Calls{"A", "B", "C"}));
}

// Removing the last listener keeps the name with a count of 0, unlike a trigger for a name nobody
// registered, which creates no entry.
TEST_F(EventManagerTest, AnEmptiedNameStaysAndDoesNothing) {
  auto* l1 = Make("L1");
  Listen(l1);
  Stop(l1);
  EventManager::TriggerEvent("E");
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(EventManager::Instance()->HasEvent("E"));
  EXPECT_EQ(EventManager::Instance()->ListenerCount("E"), 0u);
}

TEST_F(EventManagerTest, NamesAreCaseSensitive) {
  auto *l1 = Make("L1"), *l2 = Make("L2");
  Listen(l1, "UpdateCurrency");
  Listen(l2, "updatecurrency");
  EventManager::TriggerEvent("UpdateCurrency");
  EXPECT_EQ(calls, (Calls{"L1"}));
}

TEST_F(EventManagerTest, AListenerWhoseObjectIsGoneIsSkipped) {
  auto *l1 = Make("L1"), *l2 = Make("L2");
  Listen(l1);
  Listen(l2);
  // The listener is destroyed without having stopped listening, so the bus still holds its
  // registration and has to notice that the object is gone.
  engine::Object::DestroyImmediate(l1->gameObject());
  EventManager::TriggerEvent("E");
  EXPECT_EQ(calls, (Calls{"L2"}));
}

TEST_F(EventManagerTest, ANewBusStartsEmpty) {
  auto* l1 = Make("L1");
  Listen(l1);
  // Registrations live in the bus object. Once it is destroyed, the next use gets a fresh bus that
  // knows nothing of L1.
  engine::Object::DestroyImmediate(EventManager::Instance()->gameObject());
  EventManager::TriggerEvent("E");
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(EventManager::Instance()->HasEvent("E"));
}

TEST_F(EventManagerTest, DuringQuitEveryOperationDoesNothingAndCreatesNoBus) {
  engine::Engine::Quit();
  engine::LogCapture log;
  // Stopping is what a teardown does: quiet.
  EventManager::StopListening("E", &FreeListener);
  EXPECT_TRUE(log.lines().empty());
  // Starting or triggering after the quit is a fault of the caller: the bus's warning says so.
  EventManager::StartListening("E", &FreeListener);
  EventManager::TriggerEvent("E");
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  // One warning from StartListening and one from TriggerEvent; StopListening adds none.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                           "Instance 'EventManager' already destroyed on application quit"));
  EXPECT_TRUE(engine::FindObjectsOfType<EventManager>().empty());
}

// Listeners that stop listening in their destruction step, the bus's own object among the objects the
// quit destroys (before them and after them): the teardown asks for no bus and logs nothing about it.
class StopsOnDestroy : public engine::Component {
 public:
  // Never expected to do anything; it serves as the operation that identifies the registration to
  // remove.
  void OnEvent() {}
  void OnDestroy() override { EventManager::StopListening("E", this, &StopsOnDestroy::OnEvent); }
};

TEST_F(EventManagerTest, AQuitsTeardownStopsListeningQuietly) {
  // Created ahead of the bus, while "after" is created once the bus exists, so the quit meets a
  // stopping listener on either side of it.
  auto* before = engine::GameObject::Create("before")->AddComponent<StopsOnDestroy>();
  EventManager::StartListening("E", before, &StopsOnDestroy::OnEvent);
  ASSERT_NE(EventManager::Instance(), nullptr);
  auto* after = engine::GameObject::Create("after")->AddComponent<StopsOnDestroy>();
  EventManager::StartListening("E", after, &StopsOnDestroy::OnEvent);
  engine::LogCapture log;
  engine::Engine::Quit();
  EXPECT_FALSE(log.Contains("already destroyed on application quit"));
  EXPECT_TRUE(engine::FindObjectsOfType<EventManager>().empty());
}

}  // namespace
}  // namespace shamble
