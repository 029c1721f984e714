/*
 * Checks ExternalReference, a shared list of engine objects kept as a resource, together with
 * ReferenceSetter, the component that adds an object to it on enable and takes it out on disable.
 * Readers get entries by index and type. Setters and readers meet through the one registry
 * instance, which the fixture stores under a name for each test.
 */
#include "foundation/util/external_reference.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/ui.h"
#include "foundation/util/reference_setter.h"

using namespace shamble;

namespace {

// Stands in for a game camera.
class FakeCamera : public engine::Component {};

class ExternalReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    ExternalReference authored;
    // Room to reserve, not a number of entries: the list still starts empty.
    authored.numReferences = 4;
    registry = engine::Resources::Put("GameCameras", authored);
  }
  void TearDown() override { engine::Engine::Reset(); }

  ReferenceSetter* AddSetter(engine::GameObject* on, engine::Object* target) {
    auto* s = on->AddComponent<ReferenceSetter>();
    s->objectRef = target;
    s->externalReference = registry;
    // Adding the component enabled it before its fields were set, so it must go off and on again
    // to register the target.
    s->setEnabled(false);  // settings take hold on the next enable, as in a loaded scene
    s->setEnabled(true);
    return s;
  }
  ExternalReference* registry = nullptr;
};

TEST_F(ExternalReferenceTest, TwoSettersOfOneCameraListItOnceAndTheFirstDisableRemovesIt) {
  auto* cam = engine::GameObject::Create("cam")->AddComponent<FakeCamera>();
  auto* a = AddSetter(engine::GameObject::Create("a"), cam);
  AddSetter(engine::GameObject::Create("b"), cam);
  EXPECT_EQ(registry->Count(), 1);
  // The list keeps no count of how many setters named the camera: the first disable empties it
  // although the second setter is still enabled.
  a->setEnabled(false);
  EXPECT_EQ(registry->Count(), 0);
}

TEST_F(ExternalReferenceTest, SetterWithoutObjectRefRegistersItsOwnObject) {
  auto* g = engine::GameObject::Create("self");
  auto* s = g->AddComponent<ReferenceSetter>();
  s->externalReference = registry;
  s->setEnabled(false);
  s->setEnabled(true);
  ASSERT_EQ(registry->Count(), 1);
  EXPECT_EQ(registry->Get<engine::GameObject>(0), g);
  // Deactivating the object disables its setter, which removes the entry like a direct disable.
  g->SetActive(false);
  EXPECT_EQ(registry->Count(), 0);
}

TEST_F(ExternalReferenceTest, GetAllKeepsPositionsOfOtherKindsAsNone) {
  auto* cam = engine::GameObject::Create("cam")->AddComponent<FakeCamera>();
  auto* label = engine::GameObject::Create("label")->AddComponent<engine::TextLabel>();
  registry->Add(cam);
  registry->Add(label);
  auto cams = registry->GetAll<FakeCamera>();
  // The label's slot comes back as null instead of being skipped, so an index in this result means
  // the same as in the registry.
  ASSERT_EQ(cams.size(), 2u);
  EXPECT_EQ(cams[0], cam);
  EXPECT_EQ(cams[1], nullptr);
  EXPECT_EQ(registry->Get<engine::Component>(1), label);  // a base type matches too
}

TEST_F(ExternalReferenceTest, RemoveOfAnUnlistedObjectIsFalseAndABadIndexIsAnError) {
  auto* cam = engine::GameObject::Create("cam")->AddComponent<FakeCamera>();
  auto* other = engine::GameObject::Create("other")->AddComponent<FakeCamera>();
  registry->Add(cam);
  // An object that was not listed gives false and leaves the other entries alone.
  EXPECT_FALSE(registry->Remove(other));
  EXPECT_EQ(registry->Count(), 1);
  engine::LogCapture log;
  // With one entry, 0 is the only valid index; 1 is just past the end and -1 just below, and each
  // logs its own error.
  EXPECT_EQ(registry->Get<FakeCamera>(1), nullptr);
  EXPECT_EQ(registry->Get<FakeCamera>(-1), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
  EXPECT_GE(registry->References().capacity(), 4u);
}

TEST_F(ExternalReferenceTest, AuthoredRecordReadsItsCapacity) {
  engine::Resources::PutText("SomeRegistry", R"({"numReferences": 3})");
  ExternalReference* r = engine::Resources::Load<ExternalReference>("SomeRegistry");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->numReferences, 3);
  EXPECT_EQ(r->Count(), 0);
  // A second load returns the same instance, so whoever loads the registry by name sees the same
  // entries.
  EXPECT_EQ(engine::Resources::Load<ExternalReference>("SomeRegistry"), r);  // shared by identity
}

}  // namespace
