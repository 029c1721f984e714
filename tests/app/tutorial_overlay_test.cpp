// The tutorial's popup and overlay in the assembled game: paging with the tap-to-continue prompt, the
// highlighted copy and its press, the reward page, the time the steps hold, and the mended removal of
// highlights.
#include "engine/core/time.h"
#include "foundation/ports.h"
#include "foundation/time/time_scale_manager.h"
#include "line/ports.h"
#include "tests/app/tutorial_fixture.h"

namespace shamble {
namespace {

using test_support::TutorialGame;

// Most sets here end on a wait for "End", an event that no test sends, so the tutorial rests there
// and StepIndex() stays readable; with no tutorial running it would give -1.
class TutorialOverlay : public TutorialGame {
 protected:
  // Each tap costs two frames, one with the finger down and one after it lifts, so a check right
  // after a tap already sees two frames of progress.
  void TapPopup() { TapAt({540, 960}); }
  // Tolerates a missing prompt, so it can be polled from the first frame. An active prompt is not
  // enough: its animator must also have reached "Reveal", since earlier taps are dropped.
  bool PromptRevealed() const {
    engine::Animator* a = popup->tapToContinue.get();
    return a && a->gameObject()->activeInHierarchy() && a->GetCurrentAnimatorStateInfo(0).IsName("Reveal");
  }
};

TEST_F(TutorialOverlay, AThreePagePopupTurnsOnRevealedTapsAndReportsItsCloseOnceThePanelIsOff) {
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "ShowPopup", "descriptionKeys": ["P1", "P2", "P3"], "delay": false},
      {"kind": "WaitForEvent", "eventName": "End", "delay": false}]}]})");
  // With "delay" false the first step starts inside Use, so the popup is up before any frame has
  // run.
  EXPECT_TRUE(popup->showing());
  EXPECT_TRUE(overlay->IsOverlayUp());
  EXPECT_TRUE(foundationPorts().screens->IsTutorialOverlayUp());
  EXPECT_TRUE(TimeScaleManager::IsHeld(PauseReason::TutorialStep));
  // The main screen stops time as well, so a zero scale alone would not prove the step's own hold;
  // the IsHeld check by reason does.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  TapPopup();  // before the prompt is revealed: ignored
  EXPECT_EQ(popup->descriptionIndex, 0);
  // Round one goes from page 0 to 1 and round two from 1 to 2. The second tap of each round must
  // be lost; if it counted, a page would be skipped or the popup closed early.
  for (int page = 1; page <= 2; ++page) {
    ASSERT_TRUE(FramesUntil([&] { return PromptRevealed(); }));
    TapPopup();
    ASSERT_TRUE(FramesUntil([&] { return popup->descriptionIndex == page; }));
    TapPopup();  // during the turn or before the next reveal: ignored
  }
  EXPECT_EQ(popup->descriptionIndex, 2);
  EXPECT_TRUE(popup->Finished());
  // Finished() is already true on reaching the last page, before its prompt is revealed, so the
  // closing tap still has to wait for the reveal.
  ASSERT_TRUE(FramesUntil([&] { return PromptRevealed(); }));
  TapPopup();
  EXPECT_EQ(StepIndex(), 0) << "the close waits for the panel to be off";
  ASSERT_TRUE(FramesUntil([&] { return StepIndex() == 1; }));
  EXPECT_FALSE(popup->showing());
  EXPECT_FALSE(TimeScaleManager::IsHeld(PauseReason::TutorialStep));
}

TEST_F(TutorialOverlay, AMovementPopupHidesItsPromptOnTheLastPageAndTheLineDismissesIt) {
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "ShowPopup", "descriptionKeys": ["SWIPE"], "waitForInput": true, "dismissImmediate": true,
       "delay": false},
      {"kind": "WaitForEvent", "eventName": "End", "delay": false}]}]})");
  TutorialPort& line = *linePorts().tutorial;
  // With a single page the popup is on its last page from the start, so it is finished at once but
  // becomes ready only when the prompt has gone.
  EXPECT_FALSE(line.TutorialPopupReady());
  EXPECT_TRUE(line.TutorialPopupFinished());
  Seconds(1.3);
  EXPECT_TRUE(line.TutorialPopupReady()) << "the prompt hid after 1.2 s";
  EXPECT_FALSE(popup->screen->raycastTarget()) << "taps on the popup no longer count";
  TapPopup();
  EXPECT_EQ(StepIndex(), 0);
  // No frame runs between this call and the check, so the dismissal must close the popup and
  // advance the step within the call itself.
  line.TutorialPopupDismiss();
  EXPECT_EQ(StepIndex(), 1) << "closed at once";
}

TEST_F(TutorialOverlay, APopupEndsOnAHighlightedCopyWhosePressRunsTheButtonAndClosesIt) {
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "ShowPopup", "descriptionKeys": ["PRESS"], "buttonPath": "TestButton", "delay": false},
      {"kind": "WaitForEvent", "eventName": "End", "delay": false}]}]})");
  engine::GameObject* copy = overlay->highlightedCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), overlay->buttonHolder.get());
  Seconds(1.3);
  TapPopup();  // beside the copy: nothing
  EXPECT_EQ(StepIndex(), 0);
  // The target is the midpoint of two opposite screen corners of the copy itself, so the tap lands
  // wherever the overlay has put it.
  TapAt(Centre(copy));
  ASSERT_TRUE(FramesUntil([&] { return StepIndex() == 1; }));
  EXPECT_EQ(pressed, 1) << "the copy does what the button does";
  // Polled separately because the copy may outlast the step change; in a HighlightButton step the
  // holder is already empty when the step completes.
  ASSERT_TRUE(FramesUntil([&] { return overlay->buttonHolder->childCount() == 0; }));
}

TEST_F(TutorialOverlay, AHighlightStepCompletesOnThePressOnceTheHighlightIsIdle) {
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "HighlightButton", "buttonPath": "TestButton", "delay": false},
      {"kind": "WaitForEvent", "eventName": "End", "delay": false}]}]})");
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_NE(overlay->highlightedCopy(), nullptr);
  TapAt({100, 100});  // the overlay takes it
  EXPECT_EQ(pressed, 0);
  TapAt(Centre(overlay->highlightedCopy()));
  ASSERT_TRUE(FramesUntil([&] { return StepIndex() == 1; }));
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(overlay->buttonHolder->childCount(), 0);
  EXPECT_FALSE(TimeScaleManager::IsHeld(PauseReason::TutorialStep));
}

// The old highlight is set directly on the overlay while step 0 merely waits for "Go", so its
// pending removal belongs to no step.
TEST_F(TutorialOverlay, ARemovalThatAnOldHighlightLeftNeitherCompletesANewStepNorDestroysItsCopy) {
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "WaitForEvent", "eventName": "Go", "delay": false},
      {"kind": "HighlightButton", "buttonPath": "TestButton", "delay": false},
      {"kind": "WaitForEvent", "eventName": "End", "delay": false}]}]})");
  // A popup's highlight whose removal is still waiting for the highlight to go idle.
  overlay->SetButton(engine::UiLookup::Find(notch, "TestButton"), false);
  Frames(30);
  overlay->RemoveButton();
  ASSERT_TRUE(overlay->removing());
  manager->Event("Go");  // the highlight step sets its own highlight
  engine::GameObject* copy = overlay->highlightedCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(overlay->removing()) << "the new highlight cancels the old removal";
  // Gives a leftover removal time to fire. If it did, it would move the index to 2 or destroy the
  // new copy, which the next three checks would catch.
  Frames(60);
  EXPECT_EQ(StepIndex(), 1) << "nobody pressed";
  EXPECT_EQ(overlay->highlightedCopy(), copy);
  EXPECT_EQ(overlay->buttonHolder->childCount(), 1);
  // A removal for no step's highlight never completes the step.
  manager->ButtonPressed(nullptr);
  EXPECT_EQ(StepIndex(), 1);
}

// "showRewardAtStep" counts pages from zero, so with pages A and B the value 1 keeps the reward
// hidden on A and shows it on B. The second popup names no page and shows its reward on its only
// one.
TEST_F(TutorialOverlay, ARewardShowsOnItsPageWhenItsPathHasAHandlerAndItsMessageGoesOnce) {
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "ShowPopup", "descriptionKeys": ["A", "B"], "showRewardAtStep": 1, "rewardPath": "Probe",
       "delay": false},
      {"kind": "ShowPopup", "descriptionKeys": ["C"], "rewardPath": "Probe", "rewardMessagePath": "Probe",
       "rewardMessage": "Count"}]}]})");
  EXPECT_FALSE(popup->rewardLabel->gameObject()->activeSelf());
  // The icon showed on every page, over the first page's text.
  EXPECT_FALSE(popup->rewardIcon->gameObject()->activeSelf()) << "the icon shows without its reward";
  ASSERT_TRUE(FramesUntil([&] { return PromptRevealed(); }));
  TapPopup();
  ASSERT_TRUE(FramesUntil([&] { return popup->descriptionIndex == 1; }));
  EXPECT_TRUE(popup->rewardLabel->gameObject()->activeSelf()) << "no message path: the reward still shows";
  EXPECT_TRUE(popup->rewardIcon->gameObject()->activeSelf());
  // The probe offers 1234, and the label groups the thousands.
  EXPECT_EQ(popup->rewardLabel->text(), "1,234");
  EXPECT_EQ(probe->messages, 0);
  ASSERT_TRUE(FramesUntil([&] { return PromptRevealed(); }));
  TapPopup();
  // The second popup keeps the default delay, so the index reaches 1 before that step has started;
  // showing() is needed too, or the message count could be read too early.
  ASSERT_TRUE(FramesUntil([&] { return StepIndex() == 1 && popup->showing(); }));
  EXPECT_EQ(probe->messages, 1);
  EXPECT_TRUE(popup->rewardLabel->gameObject()->activeSelf());
}

// "Plain" differs from "Nowhere": the object exists but carries only a RectTransform, so there is
// nothing to press. Steps 0 to 3 must all give way for the run to reach "End".
TEST_F(TutorialOverlay, APathNamingNothingIsLeftOutSoNoTutorialHangs) {
  engine::LogCapture log;
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "ShowPopup", "descriptionKeys": ["X"], "buttonPath": "Nowhere/Button", "rewardPath": "Nowhere",
       "delay": false},
      {"kind": "HighlightButton", "buttonPath": "Nowhere", "delay": false},
      {"kind": "HighlightButton", "buttonPath": "Plain", "delay": false},
      {"kind": "SendUIMessage", "buttonPath": "Nowhere", "messageName": "Count", "delay": false},
      {"kind": "WaitForEvent", "eventName": "End", "delay": false}]}]})");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Nowhere"));
  Seconds(1.3);
  TapPopup();  // no button to press: a tap closes it
  ASSERT_TRUE(FramesUntil([&] { return manager->WaitingForEvent("End"); }));
  EXPECT_FALSE(TimeScaleManager::IsHeld(PauseReason::TutorialStep)) << "every step that held time let it go";
}

// Two holds overlap here, one for the main screen and one for the step. Ending the step may drop
// only its own.
TEST_F(TutorialOverlay, APopupStepEndingBehindTheMainScreenLeavesTheWorldStopped) {
  Use(R"({"tutorials": [{"name": "T", "steps": [
      {"kind": "ShowPopup", "descriptionKeys": ["X"], "dismissImmediate": true, "delay": false},
      {"kind": "WaitForEvent", "eventName": "End", "delay": false}]}]})");
  ASSERT_TRUE(TimeScaleManager::IsHeld(PauseReason::MainScreen)) << "booted on the main screen";
  Seconds(1.3);
  TapPopup();
  // No polling is needed: with "dismissImmediate" the step has moved on within the tap's two
  // frames.
  EXPECT_EQ(StepIndex(), 1);
  EXPECT_FALSE(TimeScaleManager::IsHeld(PauseReason::TutorialStep));
  // Still zero because the main screen's hold remains; a step that simply set the scale back to
  // one on ending would fail here.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace shamble
