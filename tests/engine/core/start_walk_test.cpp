// The start step looks only at components that may have become ready (added, woken, enabled, their
// object activated): the starts still come in creation order, one that becomes ready during the walk
// joins it when it comes later in that order and waits for the next walk when it comes earlier, and
// a component destroyed while it waits is never started.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;

// Logs its Start, FixedUpdate and Update; its Start may run a hook first.
class Starter : public Component {
 public:
  explicit Starter(std::string id) : id_(std::move(id)) {}
  std::function<void()> onStart;
  void Start() override {
    if (gLog) gLog->push_back(id_ + ":Start");
    if (onStart) onStart();
  }
  void FixedUpdate() override {
    if (gLog) gLog->push_back(id_ + ":FixedUpdate");
  }
  void Update() override {
    if (gLog) gLog->push_back(id_ + ":Update");
  }

 private:
  std::string id_;
};

class StartWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    gLog = &log;
  }
  void TearDown() override {
    Engine::Reset();
    gLog = nullptr;
  }
  // An object with one starter, switched off before anything runs.
  Starter* Parked(const std::string& id) {
    auto* g = GameObject::Create(id);
    g->SetActive(false);
    return g->AddComponent<Starter>(id);
  }
  std::vector<std::string> log;
};

TEST_F(StartWalkTest, ObjectsActivatedInAnyOrderStartInCreationOrder) {
  Starter* a = Parked("a");
  Starter* b = Parked("b");
  Starter* c = Parked("c");
  Engine::Frame(0.02);  // a fixed step each frame
  EXPECT_TRUE(log.empty());
  c->gameObject()->SetActive(true);
  a->gameObject()->SetActive(true);
  b->setEnabled(false);
  b->gameObject()->SetActive(true);
  b->setEnabled(true);
  b->setEnabled(false);
  b->setEnabled(true);  // told more than once: still one Start
  Engine::Frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "b:Start", "c:Start", "a:FixedUpdate", "b:FixedUpdate",
                                           "c:FixedUpdate", "a:Update", "b:Update", "c:Update"}));
}

TEST_F(StartWalkTest, OneMadeReadyDuringTheWalkJoinsItOnlyWhenItComesLater) {
  Starter* early = Parked("early");
  Starter* trigger = GameObject::Create("trigger")->AddComponent<Starter>("trigger");
  Starter* later = Parked("later");
  trigger->onStart = [&] {
    early->gameObject()->SetActive(true);  // made before the trigger: the next walk
    later->gameObject()->SetActive(true);  // made after: this walk
  };
  Engine::Frame(0.02);
  // The frame's second walk (after the fixed steps) starts the earlier one.
  EXPECT_EQ(log, (std::vector<std::string>{"trigger:Start", "later:Start", "trigger:FixedUpdate",
                                           "later:FixedUpdate", "early:Start", "early:Update",
                                           "trigger:Update", "later:Update"}));
}

TEST_F(StartWalkTest, AComponentMadeDuringTheWalkStartsAtTheNextOne) {
  Starter* maker = GameObject::Create("maker")->AddComponent<Starter>("maker");
  maker->onStart = [&] { GameObject::Create("made")->AddComponent<Starter>("made"); };
  Engine::Frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"maker:Start", "maker:FixedUpdate", "made:Start", "maker:Update",
                                           "made:Update"}));
}

TEST_F(StartWalkTest, OneDestroyedWhileItWaitsIsNeverStarted) {
  Starter* gone = Parked("gone");
  Starter* killedInWalk = Parked("killed");
  Starter* killer = Parked("killer");
  Starter* kept = Parked("kept");
  Engine::Frame(0.02);
  // Told, then destroyed before any walk.
  gone->gameObject()->SetActive(true);
  Object::DestroyImmediate(gone->gameObject());
  // The killer comes after its victim in creation order, so the victim starts first; a later one
  // destroyed by a Start before the walk reaches it never starts.
  killer->onStart = [&] { Object::DestroyImmediate(kept->gameObject()); };
  killer->gameObject()->SetActive(true);
  kept->gameObject()->SetActive(true);
  killedInWalk->gameObject()->SetActive(true);
  Engine::Frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"killed:Start", "killer:Start", "killed:FixedUpdate",
                                           "killer:FixedUpdate", "killed:Update", "killer:Update"}));
}

TEST_F(StartWalkTest, ADisabledComponentOnAnActivatedObjectWaitsForItsEnable) {
  Starter* s = Parked("s");
  s->setEnabled(false);
  Engine::Frame(0.02);
  s->gameObject()->SetActive(true);
  for (int i = 0; i < 3; ++i) Engine::Frame(0.02);
  EXPECT_TRUE(log.empty());
  s->setEnabled(true);
  Engine::Frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"s:Start", "s:FixedUpdate", "s:Update"}));
  // Switched off and on again, it does not start a second time.
  log.clear();
  s->gameObject()->SetActive(false);
  s->gameObject()->SetActive(true);
  Engine::Frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"s:FixedUpdate", "s:Update"}));
}

}  // namespace
