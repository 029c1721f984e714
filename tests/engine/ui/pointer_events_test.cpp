// The pointer events an element receives for taps, drags, misses and several fingers; buttons.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

using Log = std::vector<std::string>;

// Feeds touches, mouse moves and scripts to the input and compares the events the elements get
// with an expected list. The recorders made by Recorder append "name:event" lines to the one
// shared log, so the order between elements is checked as well as the events themselves. Input
// calls only take effect in the next Frame(), which is why a frame follows the steps that must be
// seen apart. Tests about buttons and selection count calls instead of reading the log.
class PointerEventsTest : public UiTest {
 protected:
  EventRecorder* Recorder(GameObject* parent, const std::string& name, Vector2 centre, Vector2 size) {
    auto* img = AddImage(parent, name, centre, size);
    auto* r = img->gameObject()->AddComponent<EventRecorder>();
    // The recorder keeps a pointer to the fixture's log, so recorders must not be sent events
    // after the fixture is gone.
    r->log = &log;
    return r;
  }
  Log log;
};

TEST_F(PointerEventsTest, TapSendsEnterDownUpClickExit) {
  Recorder(canvasObject, "box", {500, 500}, {200, 200});
  Input::TouchDown(0, {500, 500});
  Frame();
  EXPECT_EQ(log, (Log{"box:enter", "box:down"}));
  // Lifting 5 away from the press still makes a click. The exit comes last because a lifted finger
  // is over nothing.
  Input::TouchUp(0, {505, 500});
  Frame();
  EXPECT_EQ(log, (Log{"box:enter", "box:down", "box:up", "box:click", "box:exit"}));
}

TEST_F(PointerEventsTest, LiftingElsewhereIsNoClick) {
  Recorder(canvasObject, "box", {500, 500}, {200, 200});
  Recorder(canvasObject, "other", {900, 900}, {100, 100});
  Input::TouchDown(0, {500, 500});
  Frame();
  Input::TouchMove(0, {900, 900});
  Frame();
  Input::TouchUp(0, {900, 900});
  Frame();
  // The box that took the press keeps the drag and gets the up even with the finger over "other",
  // which only sees enter and exit. Within the frame of the move, the exit and enter come before
  // the drag begins.
  EXPECT_EQ(log, (Log{"box:enter", "box:down", "box:exit", "other:enter", "box:begin-drag", "box:drag",
                      "box:up", "box:end-drag", "other:exit"}));
}

TEST_F(PointerEventsTest, DragStartsPastTheThresholdAndFollowsTheFinger) {
  Recorder(canvasObject, "box", {500, 500}, {400, 400});
  EventSystem::setDragThreshold(10);
  Input::TouchDown(0, {500, 500});
  Frame();
  Input::TouchMove(0, {505, 500});  // under the threshold: no drag yet
  Frame();
  EXPECT_EQ(log.size(), 2u);
  // Now 30 from the press and past the threshold of 10, so begin-drag and the first drag arrive in
  // the same frame.
  Input::TouchMove(0, {530, 500});
  Frame();
  Input::TouchMove(0, {560, 500});
  Frame();
  Input::TouchUp(0, {560, 500});
  Frame();
  // The lift is still over the box, which reaches to x = 700, so the click is sent even after a
  // drag.
  EXPECT_EQ(log, (Log{"box:enter", "box:down", "box:begin-drag", "box:drag", "box:drag", "box:up",
                      "box:click", "box:end-drag", "box:exit"}));
}

TEST_F(PointerEventsTest, EventsGoToTheFirstHandlerUpThePartsAndCountFingers) {
  auto* panel = Recorder(canvasObject, "panel", {500, 500}, {600, 600});
  // A plain image inside the panel: its hits belong to the panel.
  AddImage(panel->gameObject(), "icon", {300, 300}, {100, 100});
  Input::TouchDown(0, {500, 500});
  Input::TouchDown(1, {100, 100});
  Frame();
  EXPECT_EQ(log, (Log{"panel:enter", "panel:down"}));
  // The count covers all fingers that are down, including the one touching no element.
  EXPECT_EQ(panel->lastTouchCount, 2);
  EXPECT_EQ(EventSystem::touchCount(), 2);
  EXPECT_TRUE(Input::IsPointerOverUI(0));
  EXPECT_FALSE(Input::IsPointerOverUI(1));
}

TEST_F(PointerEventsTest, MouseHoverSendsEnterAndExit) {
  Recorder(canvasObject, "a", {300, 300}, {100, 100});
  // The press starts on empty canvas, so "a" gets enter and exit as the finger passes but no down,
  // up or click.
  Input::TouchDown(0, {10, 10});
  Frame();
  Input::TouchMove(0, {300, 300});
  Frame();
  Input::TouchMove(0, {10, 10});
  Frame();
  EXPECT_EQ(log, (Log{"a:enter", "a:exit"}));
}

TEST_F(PointerEventsTest, ScriptedHoverWithoutAPressSendsOnlyEnterAndExit) {
  Recorder(canvasObject, "a", {300, 300}, {100, 100});
  std::string error;
  // Frames end every 1/60 s of real time; each line lands in the first frame at or after it.
  ASSERT_TRUE(
      Input::LoadScriptText("t=0    hover 10 10\n"
                            "t=0.05 hover 300 300\n"
                            "t=0.10 hover 320 290\n"
                            "t=0.15 hover 10 10\n"
                            "t=0.20 hover 300 300\n"
                            "t=0.25 leave\n",
                            &error))
      << error;
  // Twenty frames last 0.33 s, enough to pass the last line at 0.25 s. The move at 0.10 s stays
  // inside "a", which spans 250 to 350, and so adds no event.
  for (int i = 0; i < 20; ++i) {
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Frame 4 ends at about 0.067 s, after the hover at 0.05 s and well before the one at 0.15 s
    // that leaves "a".
    if (Time::frameCount() == 4) {
      EXPECT_TRUE(Input::IsPointerOverUI());  // over "a", no press
    }
  }
  EXPECT_EQ(log, (Log{"a:enter", "a:exit", "a:enter", "a:exit"}));
  EXPECT_FALSE(Input::mousePresent());
  EXPECT_FALSE(Input::IsPointerOverUI());
}

TEST_F(PointerEventsTest, PressAfterHoverProceedsAsATapAndTheMouseHoversOn) {
  Recorder(canvasObject, "a", {300, 300}, {100, 100});
  Recorder(canvasObject, "b", {600, 300}, {100, 100});
  // The button sits on the same object as the recorder, so one press has to serve both: the log
  // shows the events and clicks shows the button's reaction.
  auto* button = canvasObject->FindChild("a")->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Input::MouseHover({300, 300});
  Frame();
  EXPECT_EQ(log, (Log{"a:enter"}));
  Input::MouseDown({300, 300});
  Frame();
  Input::MouseUp({300, 300});
  Frame();
  // One more frame gives a late exit the chance to show up in the log.
  Frame();
  // No second enter at the press, and no exit at the lift while the mouse stays over it.
  EXPECT_EQ(log, (Log{"a:enter", "a:down", "a:up", "a:click"}));
  EXPECT_EQ(clicks, 1);
  Input::MouseHover({600, 300});
  Frame();
  EXPECT_EQ(log, (Log{"a:enter", "a:down", "a:up", "a:click", "a:exit", "b:enter"}));
  // A press that drags off the window and lifts there leaves as a touch does.
  log.clear();
  Input::MouseDown({600, 300});
  Frame();
  // The mouse leaves while the button is held. The press must survive this, since the moves after
  // it still have to reach "b" as a drag.
  Input::MouseLeave();
  Input::MouseMove({900, 1500});
  Frame();
  Input::MouseUp({900, 1500});
  Frame();
  Frame();
  // The exit was already sent when the pointer moved off "b", so the lift adds none, and there is
  // no click away from the element.
  EXPECT_EQ(log, (Log{"b:down", "b:exit", "b:begin-drag", "b:drag", "b:up", "b:end-drag"}));
}

TEST_F(PointerEventsTest, TouchesStayAsTheyWereWhileTheMouseHovers) {
  Recorder(canvasObject, "a", {300, 300}, {100, 100});
  Recorder(canvasObject, "b", {600, 300}, {100, 100});
  Input::MouseHover({300, 300});
  Frame();
  // A second finger taps "b": its own enter and exit; the hover on "a" is left alone.
  Input::TouchDown(1, {600, 300});
  Frame();
  Input::TouchUp(1, {600, 300});
  Frame();
  Frame();
  EXPECT_EQ(log, (Log{"a:enter", "b:enter", "b:down", "b:up", "b:click", "b:exit"}));
}

TEST_F(PointerEventsTest, ButtonClicksOnlyWhileInteractable) {
  auto* b = AddImage(canvasObject, "b", {500, 500}, {200, 100})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  // Add returns an id, kept here because Remove needs it at the end.
  auto id = b->onClick.Add([&] { ++clicks; });
  Tap({500, 500});
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  Tap({500, 500});
  EXPECT_EQ(clicks, 1);
  // Switched back on so that the group on the canvas, a parent of the button, is the only thing
  // blocking the next tap.
  b->interactable = true;
  auto* group = canvasObject->AddComponent<CanvasGroup>();
  group->interactable = false;
  Tap({500, 500});
  EXPECT_EQ(clicks, 1);
  // With the group interactable again, only the removed listener can keep the count at 1.
  group->interactable = true;
  b->onClick.Remove(id);
  Tap({500, 500});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, DraggingTheScrollViewTakesTheClickFromTheButtonInIt) {
  auto* view = AddImage(canvasObject, "view", {500, 500}, {400, 400});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  auto* content = Rect(view->gameObject(), "content", {200, 200}, {400, 1000});
  scroll->content = content;
  scroll->horizontal = false;
  auto* button =
      AddImage(content->gameObject(), "button", {200, 500}, {200, 100})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  // Content and button are both centred on the view, so this point is (500, 500). It is read from
  // the transform because scrolling moves the button.
  Vector2 at = button->GetComponent<RectTransform>()->LocalToScreen({0, 0});
  Input::TouchDown(0, at);
  Frame();
  EXPECT_TRUE(button->pressed());
  // A move of 60 begins a drag, which the scroll view takes over. The button loses its pressed
  // state at that moment, not at the lift.
  Input::TouchMove(0, at + Vector2(0, 60));
  Frame();
  EXPECT_FALSE(button->pressed());
  Input::TouchUp(0, at + Vector2(0, 60));
  Frame();
  EXPECT_EQ(clicks, 0);
  // Ends any movement left over from the drag, so the button is still at the position read for the
  // tap below.
  scroll->StopMovement();
  Tap(button->GetComponent<RectTransform>()->LocalToScreen({0, 0}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, AnElementDestroyedWhilePressedGetsNothingMore) {
  auto* r = Recorder(canvasObject, "box", {500, 500}, {200, 200});
  Input::TouchDown(0, {500, 500});
  Frame();
  // Destroyed between press and lift: no up, click or exit may be sent to it afterwards.
  Object::Destroy(r->gameObject());
  Frame();
  Input::TouchUp(0, {500, 500});
  Frame();
  EXPECT_EQ(log, (Log{"box:enter", "box:down"}));
}

TEST_F(PointerEventsTest, SelectionFollowsThePress) {
  struct Selectable : Component, SelectHandler, DeselectHandler {
    int selected = 0, deselected = 0;
    void OnSelect() override { ++selected; }
    void OnDeselect() override { ++deselected; }
  };
  auto* s = AddImage(canvasObject, "s", {500, 500}, {200, 200})->gameObject()->AddComponent<Selectable>();
  Tap({500, 500});
  EXPECT_EQ(EventSystem::selectedGameObject(), s->gameObject());
  // The second tap hits no element, and pressing empty canvas clears the selection.
  Tap({50, 50});
  EXPECT_EQ(EventSystem::selectedGameObject(), nullptr);
  EXPECT_EQ(s->selected, 1);
  EXPECT_EQ(s->deselected, 1);
}

}  // namespace
}  // namespace engine::test_support
