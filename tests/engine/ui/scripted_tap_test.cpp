// A scripted feed taps interface elements by path: through the ordinary hit test (a panel in front
// takes the touch), at the element's centre as laid out then; a path naming nothing or an element not
// active is one warning and no touch; a hold lifts after its seconds. The tree dump lists what a
// script can tap.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/log.h"
#include "engine/ui/ui_tree_dump.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

// Runs text feeds that tap or hold elements named by path, and checks what the button, the mouse
// state and the log show afterwards. SetUp builds /Card/Panel/Play with a caption and counts the
// button's clicks. Run loads a feed and plays two seconds; tests that must act or look midway load
// the feed themselves and step the frames. The last test reads the tree dump, which uses the same
// paths.
class ScriptedTapTest : public UiTest {
 protected:
  void SetUp() override {
    // The base has to run first, because canvasObject is used right after it.
    UiTest::SetUp();
    canvasObject->setName("Card");
    // The panel is centred and as large as the canvas, so positions inside it equal canvas
    // positions.
    auto* panel = Rect(canvasObject, "Panel", {540, 960}, {1080, 1920})->gameObject();
    play = Rect(panel, "Play", {540, 400}, {300, 120})->gameObject();
    play->AddComponent<Image>();
    auto* button = play->AddComponent<Button>();
    button->onClick.Add([this] { ++clicks; });
    auto* caption = Rect(play, "Caption", {150, 60}, {300, 120})->gameObject()->AddComponent<TextLabel>();
    // The quotes in the text are there for the tree dump, which has to escape them.
    caption->setText("PLAY \"now\"");
    // The caption covers the whole button; as it takes no hits, a tap lands on the button's own
    // image.
    caption->setRaycastTarget(false);
  }
  // Loads the feed and runs two seconds of frames.
  void Run(const std::string& feed) {
    std::string why;
    // A failed ASSERT_TRUE only returns from Run, so the calling test goes on to its own checks.
    ASSERT_TRUE(Input::LoadScriptText(feed, &why)) << why;
    Engine::RunFrames(120, 1.0 / 60.0);
  }
  GameObject* play = nullptr;
  int clicks = 0;
};

TEST_F(ScriptedTapTest, ATapByPathPressesTheButtonAtItsCentre) {
  EXPECT_EQ(UiLookup::PathOf(play), "/Card/Panel/Play");
  // The path has to lead back to the same object, since a script finds its target that way.
  EXPECT_EQ(UiLookup::FindUnderCanvas(UiLookup::PathOf(play)), play);
  Run("t=0.5 tap /Card/Panel/Play\n");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Input::mousePosition().x, 540.0f);
  EXPECT_EQ(Input::mousePosition().y, 400.0f);
}

TEST_F(ScriptedTapTest, APanelInFrontTakesTheTapAsAFingerWould) {
  // Added after the panel and so in front of it, covering Play completely. The script must not
  // send the click straight to the named element.
  auto* blocker = AddImage(canvasObject, "Blocker", {540, 400}, {600, 600});
  (void)blocker;
  Run("t=0.5 tap /Card/Panel/Play\n");
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptedTapTest, ThePositionIsTheOneAtTheTimeOfTheTap) {
  std::string why;
  ASSERT_TRUE(Input::LoadScriptText("t=0.5 tap /Card/Panel/Play\n", &why));
  Engine::RunFrames(10, 1.0 / 60.0);
  // Moved at about 0.17 s, before the tap is due at 0.5 s. A position taken when the feed was
  // loaded would miss the button.
  play->GetComponent<RectTransform>()->anchoredPosition = Vector2{200, 1500};
  Engine::RunFrames(60, 1.0 / 60.0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Input::mousePosition().x, 200.0f);
}

TEST_F(ScriptedTapTest, AMissingPathOrAnInactiveElementIsOneWarningAndNoTouch) {
  const char* feeds[] = {"t=0.2 tap /Card/Panel/Nothing\n", "t=0.2 tap /NoCanvas/Panel/Play\n",
                         "t=0.2 hold /Card/Nothing 0.5\n"};
  for (const char* feed : feeds) {
    SCOPED_TRACE(feed);
    // Made anew for each feed, so the single warning is counted per feed.
    LogCapture log;
    int touches = 0;
    std::string why;
    ASSERT_TRUE(Input::LoadScriptText(feed, &why));
    // Ninety frames are 1.5 s, beyond the end of the hold at 0.7 s. Touches are summed frame by
    // frame so that even a brief one is noticed.
    for (int i = 0; i < 90; ++i) {
      Engine::Frame(1.0 / 60.0);
      touches += Input::touchCount();
    }
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
  play->SetActive(false);
  LogCapture log;
  Run("t=0.2 tap /Card/Panel/Play\n");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("not active"));
  play->SetActive(true);
  EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptedTapTest, AHoldPressesForItsSecondsThenLifts) {
  std::string why;
  // The hold runs from 0.5 to 1.5 s. The key line falls due in the middle of it and must not cut
  // it short.
  ASSERT_TRUE(Input::LoadScriptText("t=0.5 hold /Card/Panel/Play 1.0\nt=0.7 key space\n", &why)) << why;
  Engine::RunFrames(45, 1.0 / 60.0);  // 0.75 s
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(play->GetComponent<Button>()->pressed());
  Engine::RunFrames(30, 1.0 / 60.0);  // 1.25 s
  EXPECT_TRUE(Input::GetMouseButton(0));
  Engine::RunFrames(30, 1.0 / 60.0);  // 1.75 s
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptedTapTest, MalformedTapsAreRefusedWithTheLine) {
  // In turn: no path, a path without its leading slash, no seconds, negative seconds and seconds
  // that are no number.
  const char* bad[] = {"t=1 tap\n", "t=1 tap Card/Play\n", "t=1 hold /Card/Play\n",
                       "t=1 hold /Card/Play -1\n", "t=1 hold /Card/Play soon\n"};
  for (const char* feed : bad) {
    std::string why;
    EXPECT_FALSE(Input::LoadScriptText(feed, &why)) << feed;
    EXPECT_NE(why.find("line 1"), std::string::npos) << why;
  }
  std::string why;
  // The path runs to the end of the line, blanks included. Loading does not ask whether the
  // element exists; that is settled when the tap falls due.
  EXPECT_TRUE(Input::LoadScriptText("t=1 tap /Card/Total Coins Container\n", &why)) << "names with blanks";
}

TEST_F(ScriptedTapTest, TheTreeDumpListsPathsStatesRectanglesAndTexts) {
  play->GetComponent<Button>()->interactable = false;
  Rect(canvasObject, "Hidden", {10, 10}, {4, 4})->gameObject()->SetActive(false);
  std::ostringstream out;
  // Card, Panel, Play, Caption and Hidden make five, so inactive elements are counted too.
  EXPECT_EQ(UiTreeDump::Write(out), 5);
  const std::string text = out.str();
  // The x and y are the lower left corner: 540 - 150 = 390 and 400 - 60 = 340. Play's line carries
  // the text of the caption below it, and the dash stands where "interactable" appears once the
  // button is switched on.
  EXPECT_NE(text.find("/Card/Panel/Play active - x=390 y=340 w=300 h=120 text=\"PLAY \\\"now\\\"\"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("/Card/Hidden inactive - x=8 y=8 w=4 h=4\n"), std::string::npos) << text;
  play->GetComponent<Button>()->interactable = true;
  std::ostringstream again;
  UiTreeDump::Write(again);
  EXPECT_NE(again.str().find("/Card/Panel/Play active interactable"), std::string::npos);
}

}  // namespace
}  // namespace engine::test_support
