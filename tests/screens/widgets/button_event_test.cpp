// The buttons, pressed through the engine's hit test: the animated ButtonEvent fires once per click
// after its click animation and delay, the screen-link button reaches the router, and the pointer
// widgets pass their events on.
#include "screens/widgets/button_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "foundation/core/event_manager.h"
#include "screens/widgets/button_callback.h"
#include "screens/widgets/clickable_item.h"
#include "screens/widgets/ui_clickable_response_handler.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/foundation_port_doubles.h"

namespace shamble {
namespace {

using engine::Vector2;

constexpr Vector2 kAt{540, 960};

// Idle, and "Clicked" on its trigger; the click state lasts `clickLength` seconds.
std::shared_ptr<engine::AnimatorController> ButtonAnimations(float clickLength, bool reachesClicked = true) {
  auto c = std::make_shared<engine::AnimatorController>();
  for (const char* t : {"Pressed", "Released", "Clicked"})
    c->parameters.push_back({t, engine::AnimatorControllerParameterType::Trigger});
  engine::AnimatorLayerDesc layer;
  layer.states = {{"Idle", 1.0f, true}, {"Clicked", clickLength}, {"Pressed", 1.0f, true}};
  if (reachesClicked)
    layer.transitions.push_back({"", "Clicked", {{engine::AnimatorConditionMode::If, "Clicked"}}});
  layer.transitions.push_back({"Clicked", "Idle", {}, true, 1.0f});
  c->layers.push_back(layer);
  return c;
}

class ButtonTest : public engine::test_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    button = MakeButton("Button");
    button->onPress.Add([this] {
      ++fired;
      firedAt = engine::Time::realtimeSinceStartup();
    });
  }
  ButtonEvent* MakeButton(const std::string& name) {
    engine::Image* image = AddImage(canvasObject, name, kAt, {300, 150});
    return image->gameObject()->AddComponent<ButtonEvent>();
  }
  engine::Animator* Animate(float clickLength, bool reachesClicked = true) {
    auto* a = button->gameObject()->AddComponent<engine::Animator>();
    a->setController(ButtonAnimations(clickLength, reachesClicked));
    return a;
  }
  // Presses and lifts over the button (the click is sent in the second frame's UI step); returns the
  // real time of the click's frame.
  double Click() {
    engine::Input::TouchDown(0, kAt);
    Frame();
    engine::Input::TouchUp(0, kAt);
    Frame();
    return engine::Time::realtimeSinceStartup();
  }
  test_support::ScopedFoundationDoubles ports;
  ButtonEvent* button = nullptr;
  int fired = 0;
  double firedAt = -1;
};

TEST_F(ButtonTest, WithoutAnAnimatorAClickFiresOnceAfterTheDelayInRealTime) {
  engine::Time::setTimeScale(0.0f);  // buttons work while the game is paused
  const double clickedAt = Click();
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(button->interactable);
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(firedAt - clickedAt, 0.15, 1.0 / 60 + 1e-9);
  EXPECT_TRUE(button->interactable);
}

TEST_F(ButtonTest, ADoubleTapFiresOnce) {
  Click();
  Click();  // while the first one fires
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(fired, 1);
  Click();  // ready again
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(fired, 2);
}

TEST_F(ButtonTest, WithAnAnimatorItFiresOnlyOnceTheClickStateHasStartedAndTheDelayPassed) {
  engine::Animator* a = Animate(0.5f);
  button->eventDelay = 0.0f;
  Frame();  // the button's start: the animator goes to real time
  EXPECT_EQ(a->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  std::int64_t enteredClicked = -1;
  a->stateEntered.Add([&enteredClicked](int, const std::string& state) {
    if (state == "Clicked") enteredClicked = engine::Time::frameCount();
  });
  Click();
  // With no delay, it fires as soon as it reads the animator in "Clicked" (the frame after the
  // animator's step entered it at the latest), and never before.
  std::int64_t firedIn = -1;
  for (int i = 0; i < 10 && fired == 0; ++i) {
    Frame();
    if (fired) firedIn = engine::Time::frameCount();
    if (enteredClicked < 0) {
      EXPECT_EQ(fired, 0);
    }
  }
  EXPECT_EQ(fired, 1);
  ASSERT_GE(enteredClicked, 0);
  EXPECT_LE(firedIn - enteredClicked, 1);
  EXPECT_EQ(a->currentStateName(0), "Clicked");
  // A button whose animation never reaches "Clicked" never fires.
  engine::Object::DestroyImmediate(a);
  button->animator = Animate(0.5f, false);
  fired = 0;
  Click();
  engine::Engine::RunSeconds(1.0);
  EXPECT_EQ(fired, 0);
}

TEST_F(ButtonTest, AButtonHiddenWhileFiringDoesNotFireAndIsReadyWhenItShowsAgain) {
  Click();
  button->gameObject()->SetActive(false);
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(fired, 0);
  button->gameObject()->SetActive(true);
  EXPECT_TRUE(button->interactable);
  Click();
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(fired, 1);
  // Disabling the component alone does the same.
  Click();
  button->setEnabled(false);
  button->setEnabled(true);
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(button->interactable);
}

TEST_F(ButtonTest, PressAndReleaseDriveTheAnimatorAndAnEnterWithoutAPressDoesNothing) {
  engine::Animator* a = Animate(0.5f);
  Frame();
  engine::Input::MouseHover(kAt);
  Frame();
  EXPECT_FALSE(a->GetBool("Pressed"));
  EXPECT_FALSE(button->isFocused);
  engine::Input::MouseLeave();
  Frame();
  engine::Input::TouchDown(0, kAt);
  Frame();
  EXPECT_TRUE(button->isFocused);
  EXPECT_TRUE(a->GetBool("Pressed"));
  // Dragged off and back on while held.
  engine::Input::TouchMove(0, {10, 10});
  Frame();
  EXPECT_TRUE(a->GetBool("Released"));
  engine::Input::TouchUp(0, {10, 10});
  Frame();
  EXPECT_FALSE(button->isFocused);
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(fired, 0) << "lifted away from the button: no click";
  // A button that is not interactable takes no press.
  button->interactable = false;
  engine::Input::TouchDown(0, kAt);
  Frame();
  EXPECT_FALSE(button->isFocused);
  engine::Input::TouchUp(0, kAt);
  engine::Engine::RunSeconds(0.5);
  EXPECT_EQ(fired, 0);
}

TEST_F(ButtonTest, AScreenLinkButtonSendsItsKeyToTheRouterAndAnEmptyOneNothing) {
  std::vector<std::string> routed;
  ports.screens.fn.GoToMainScreen = [&routed] {
    routed.push_back("Main@" + std::to_string(engine::Time::frameCount()));
  };
  ports.screens.fn.ShowStoreDialog = [&routed] { routed.push_back("Store"); };
  engine::Image* image = AddImage(canvasObject, "Link", {200, 200}, {100, 100});
  auto* uiButton = image->gameObject()->AddComponent<engine::Button>();
  auto* link = image->gameObject()->AddComponent<ButtonCallback>();
  Tap({200, 200});
  EXPECT_TRUE(routed.empty());
  link->screenLink = "NoSuchKey";
  Tap({200, 200});
  EXPECT_TRUE(routed.empty());
  link->screenLink = "Store";
  Tap({200, 200});
  EXPECT_EQ(routed, std::vector<std::string>{"Store"});
  // With delay, one frame after the click.
  link->screenLink = "Main";
  link->delay = true;
  routed.clear();
  uiButton->Press();
  const auto pressedIn = engine::Time::frameCount();
  EXPECT_TRUE(routed.empty());
  Frame();
  EXPECT_EQ(routed, std::vector<std::string>{"Main@" + std::to_string(pressedIn + 1)});
}

class Responder : public UIAnim {
 public:
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(engine::PointerEventData&) override { log->push_back("down"); }
  void OnPointerUp(engine::PointerEventData&) override { log->push_back("up"); }
  void OnPointerEnter(engine::PointerEventData&) override { log->push_back("enter"); }
  void OnPointerExit(engine::PointerEventData&) override { log->push_back("exit"); }
};

TEST_F(ButtonTest, AClickableItemPassesItsPointerEventsOnAndClicksOnlyWhileEnabled) {
  std::vector<std::string> log;
  engine::Image* image = AddImage(canvasObject, "Item", {200, 200}, {100, 100});
  auto* responder = image->gameObject()->AddComponent<Responder>();
  responder->log = &log;
  auto* item = image->gameObject()->AddComponent<ClickableItem>();
  int clicks = 0;
  item->OnClickedEvent.Add([&clicks] { ++clicks; });
  Tap({200, 200});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(engine::EventSystem::selectedGameObject(), image->gameObject());
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "down", "up", "exit"}));
  item->SetEnabled(false);
  log.clear();
  Tap({200, 200});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.size(), 4u) << "the responders still hear a disabled item";
  EXPECT_FALSE(responder->IsInSelectedState());
  responder->OnSelected();
  EXPECT_TRUE(responder->IsInSelectedState());
}

class Pages : public engine::Component, public CollectionPaging {
 public:
  int previous = 0, next = 0;
  void OnPreviousCollectionSelected() override { ++previous; }
  void OnNextCollectionSelected() override { ++next; }
};

TEST_F(ButtonTest, TheCollectionsResponderKeepsItsFocusAndPagesOnSwipesOnlyWhileEnabled) {
  engine::Image* image = AddImage(canvasObject, "SwipeArea", {200, 200}, {100, 100});
  auto* pages = engine::GameObject::Create("Collection")->AddComponent<Pages>();
  auto* handler = image->gameObject()->AddComponent<UIClickableResponseHandler>();
  handler->collectionScript = pages;
  image->gameObject()->AddComponent<ClickableItem>();
  engine::Input::TouchDown(0, {200, 200});
  Frame();
  EXPECT_TRUE(handler->IsFocused());
  engine::Input::TouchMove(0, {10, 10});
  Frame();
  EXPECT_FALSE(handler->IsFocused()) << "an exit while focused is a release";
  engine::Input::TouchUp(0, {10, 10});
  Frame();
  EventManager::TriggerEvent("SwipeRight");
  EventManager::TriggerEvent("SwipeLeft");
  EventManager::TriggerEvent("SwipeLeft");
  EXPECT_EQ(pages->previous, 1);
  EXPECT_EQ(pages->next, 2);
  // Its listeners go with it when it is hidden and when it is destroyed.
  image->gameObject()->SetActive(false);
  EventManager::TriggerEvent("SwipeLeft");
  EXPECT_EQ(pages->next, 2);
  image->gameObject()->SetActive(true);
  engine::Object::DestroyImmediate(image->gameObject());
  EXPECT_EQ(EventManager::Instance()->ListenerCount("SwipeLeft"), 0u);
}

}  // namespace
}  // namespace shamble
