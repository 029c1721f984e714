// Finding UI objects by path, tag and component, and calling operations by name.
#include <gtest/gtest.h>

#include "engine/core/tags.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

// Exercises the lookups that find an object by path, tag or component, and the messages that call
// a handler by name. Lookups that find nothing give null and messages that reach nobody give a
// count of 0. The message test uses Brain, whose handlers record the calls in public fields.
class LookupTest : public UiTest {};

TEST_F(LookupTest, SlashPathsFindRectanglesUnderARoot) {
  auto* notch = Rect(canvasObject, "NotchPosition", {0, 0}, {10, 10})->gameObject();
  auto* header = Rect(notch, "Header", {0, 0}, {10, 10})->gameObject();
  Rect(header, "CoinsContainer", {0, 0}, {10, 10});
  // Made without a RectTransform, so Find returns it while GetTransform gives null.
  GameObject::Create("Plain", header);
  EXPECT_EQ(UiLookup::GetTransform(notch, "Header/CoinsContainer")->gameObject()->name(), "CoinsContainer");
  EXPECT_EQ(UiLookup::GetTransform(notch, "Header/Missing"), nullptr);
  EXPECT_EQ(UiLookup::GetTransform(notch, "Header/Plain"), nullptr);  // no rectangle
  EXPECT_NE(UiLookup::Find(notch, "Header/Plain"), nullptr);
  EXPECT_EQ(UiLookup::Find(notch, ""), notch);
  EXPECT_EQ(UiLookup::Find(nullptr, "Header"), nullptr);
}

TEST_F(LookupTest, TagAndActiveDescendants) {
  ASSERT_TRUE(Tags::Assign(*canvasObject, "UICanvas"));
  EXPECT_EQ(UiLookup::FindWithTag("UICanvas"), canvasObject);
  // The hidden button is created before the shown one, so a search that ignored the active state
  // would come to it first.
  auto* hidden = Rect(canvasObject, "hidden", {0, 0}, {1, 1})->gameObject();
  hidden->AddComponent<Button>();
  hidden->SetActive(false);
  EXPECT_EQ(UiLookup::InActiveDescendants<Button>(canvasObject), nullptr);
  auto* shown = Rect(canvasObject, "shown", {0, 0}, {1, 1})->gameObject()->AddComponent<Button>();
  EXPECT_EQ(UiLookup::InActiveDescendants<Button>(canvasObject), shown);
}

// Registers its handlers in the constructor, so a message can reach it as soon as it is added. The
// handlers capture this and are valid only while the component stays at its address.
class Brain : public Component, public MessageReceiver {
 public:
  int brains = 0;
  float timer = 0;
  Brain() {
    OnMessage("AddTutorialBrain", [this] { ++brains; });
    OnMessage("CountdownSetTimer", [this](float t) { timer = t; });
  }
};

TEST_F(LookupTest, MessagesCallEveryReceiverByNameAndNeedNone) {
  auto* g = GameObject::Create("g");
  auto* a = g->AddComponent<Brain>();
  auto* b = g->AddComponent<Brain>();
  EXPECT_EQ(UiMessages::Send(g, "AddTutorialBrain"), 2);
  EXPECT_EQ(a->brains + b->brains, 2);
  EXPECT_EQ(UiMessages::Send(g, "CountdownSetTimer", 3.5f), 2);
  EXPECT_FLOAT_EQ(a->timer, 3.5f);
  // An unknown name counts 0 receivers and is no failure.
  EXPECT_EQ(UiMessages::Send(g, "Nobody"), 0);
  auto* child = GameObject::Create("child", g);
  child->AddComponent<Brain>();
  // Broadcast also goes down to children: two receivers on g and one on the child make 3.
  EXPECT_EQ(UiMessages::Broadcast(g, "AddTutorialBrain"), 3);
  EXPECT_EQ(UiMessages::Send(nullptr, "AddTutorialBrain"), 0);
}

}  // namespace
}  // namespace engine::test_support
