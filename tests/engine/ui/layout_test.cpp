// Layout groups, content size fitting and the scroll view over a grid; layout runs only when
// something changed.
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

// Checks layout groups, the size fitter and the scroll view by building rectangles on the
// fixture's canvas, running frames and comparing sizes and positions with sums worked out by hand.
// Centres passed to Rect count from the parent's lower left corner, with y pointing up. Tests
// change something, run a frame so that layout can happen, then read the result. BuildGrid sets
// scroll, content and grid, which CellCentre and the grid tests rely on; the other tests build
// their own objects and leave those pointers null.
class LayoutTest : public UiTest {
 protected:
  // A 400 x 300 scroll view whose content (pinned to the view's top left, 340 wide) holds a grid of
  // `cells` cells of 100 x 100 with 10 between them and 5 of padding all round.
  void BuildGrid(int cells) {
    auto* viewRect = Rect(canvasObject, "view", {500, 800}, {400, 300});
    viewRect->gameObject()->AddComponent<Image>();
    viewRect->gameObject()->AddComponent<Mask>();
    scroll = viewRect->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = GameObject::Create("content", viewRect->gameObject())->AddComponent<RectTransform>();
    // With both anchors and the pivot at the top left, a height set by the fitter extends the
    // content downwards and the first row stays where it is.
    content->anchorMin = Vector2(0, 1);
    content->anchorMax = Vector2(0, 1);
    content->pivot = Vector2(0, 1);
    // The width decides the columns: three need 5 + 3 * 100 + 2 * 10 + 5 = 330 and fit in 340, a
    // fourth would need 440. The height of 10 is only a start that the fitter replaces.
    content->sizeDelta = Vector2(340, 10);
    grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {10, 10};
    grid->padding = {5, 5, 5, 5};
    auto* fitter = content->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::Fit::PreferredSize;
    scroll->content = content;
    // The cells start at 30 x 30, so a width of 100 later on can only come from the grid.
    for (int i = 0; i < cells; ++i)
      Rect(content->gameObject(), "cell" + std::to_string(i), {0, 0}, {30, 30})
          ->gameObject()
          ->AddComponent<Image>();
    Frame();
  }
  // Needs BuildGrid first and an i below its cell count, because the lookup gives null for a name
  // that is not there and the result is used unchecked.
  Vector2 CellCentre(int i) {
    return UiLookup::GetTransform(content->gameObject(), "cell" + std::to_string(i))->LocalToScreen({0, 0});
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  GridLayoutGroup* grid = nullptr;
};

// Seven cells in three columns need three rows, the last holding only cell 6. Cell 3 therefore
// starts the second row, 100 + 10 below cell 0, and cell 6 the third, 220 below it.
TEST_F(LayoutTest, GridFillsRowsFromTheTopLeftAndTheFitterSizesTheContent) {
  BuildGrid(7);
  EXPECT_EQ(grid->columns(), 3);
  EXPECT_EQ(grid->rows(), 3);
  EXPECT_FLOAT_EQ(content->rectHeight(), 5 + 3 * 100 + 2 * 10 + 5);
  // The view's top left is (300, 950): the first cell's centre is 5 + 50 in from it.
  Vector2 c0 = CellCentre(0), c1 = CellCentre(1), c3 = CellCentre(3), c6 = CellCentre(6);
  EXPECT_NEAR(c0.x, 355, 1e-3);
  EXPECT_NEAR(c0.y, 895, 1e-3);
  EXPECT_NEAR(c1.x - c0.x, 110, 1e-3);
  EXPECT_NEAR(c3.x, c0.x, 1e-3);
  EXPECT_NEAR(c0.y - c3.y, 110, 1e-3);
  EXPECT_NEAR(c6.y, c0.y - 220, 1e-3);
  EXPECT_FLOAT_EQ(UiLookup::GetTransform(content->gameObject(), "cell0")->rectWidth(), 100);
}

TEST_F(LayoutTest, ScrollViewMovesTheGridAndStaysInBounds) {
  BuildGrid(12);
  // Content 440 high in a 300 high view, pinned at the top: scrolled to the top (1).
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
  Vector2 before = CellCentre(0);
  // No frame runs before the next check, so the setter has to move the content at once: 440 - 300
  // = 140 upwards from top to bottom.
  scroll->setVerticalNormalizedPosition(0);
  EXPECT_NEAR(CellCentre(0).y - before.y, 140, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4);
  // Dragging down past the top stops at the top.
  Vector2 at{500, 800};
  Input::TouchDown(0, at);
  Frame();
  // The drag of 200 is longer than the 140 there is to scroll, so reaching exactly 1 shows that
  // the movement is clamped.
  Input::TouchMove(0, at - Vector2(0, 200));
  Frame();
  Input::TouchUp(0, at - Vector2(0, 200));
  Frame();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);
  EXPECT_NEAR(CellCentre(0).y, before.y, 1e-3);
  // A cell scrolled out of the masked view takes no hits.
  EXPECT_EQ(EventSystem::RaycastTop(CellCentre(9)), nullptr);
  EXPECT_NE(EventSystem::RaycastTop(CellCentre(4)), nullptr);
}

TEST_F(LayoutTest, AScrollViewWhoseContentWasDestroyedDoesNothing) {
  BuildGrid(12);
  // The test does not clear scroll->content, so the scroll view itself has to cope with the
  // content being gone, in the getter, the setter and the drag that follow.
  Object::Destroy(content->gameObject());
  Frame();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  scroll->setVerticalNormalizedPosition(0.5f);
  Input::TouchDown(0, {500, 800});
  Frame();
  // A move of 100 over the view would normally start a drag; without content, dragging() must stay
  // false.
  Input::TouchMove(0, {500, 700});
  Frame();
  Input::TouchUp(0, {500, 700});
  Frame();
  EXPECT_FALSE(scroll->dragging());
}

TEST_F(LayoutTest, HiddenChildrenLeaveTheRowAndAnUnchangedCanvasIsNotLaidOutAgain) {
  auto* row = Rect(canvasObject, "row", {500, 500}, {600, 100});
  auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 20;
  h->padding.left = 10;
  auto* fitter = row->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::Fit::PreferredSize;
  auto* a = Rect(row->gameObject(), "a", {0, 0}, {50, 40});
  auto* b = Rect(row->gameObject(), "b", {0, 0}, {70, 40});
  auto* c = Rect(row->gameObject(), "c", {0, 0}, {30, 40});
  Frame();
  EXPECT_FLOAT_EQ(row->rectWidth(), 10 + 50 + 20 + 70 + 20 + 30);
  // Taking the difference of two positions leaves out where the row itself sits: half of a, the
  // gap, b, the gap and half of c make 150.
  EXPECT_NEAR(c->canvasPosition().x - a->canvasPosition().x, 25 + 20 + 70 + 20 + 15, 1e-3);
  // Only differences of this counter are compared, so its value at this point does not matter.
  long passes = UiSystem::layoutPasses();
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(UiSystem::layoutPasses(), passes);
  // Hiding b takes out its width of 70 and one gap of 20, so the row shrinks from 200 to 110. That
  // has to settle in a single pass, although the fitter changes the row's own size during it.
  b->gameObject()->SetActive(false);
  Frame();
  EXPECT_EQ(UiSystem::layoutPasses(), passes + 1);
  EXPECT_FLOAT_EQ(row->rectWidth(), 10 + 50 + 20 + 30);
  EXPECT_NEAR(c->canvasPosition().x - a->canvasPosition().x, 25 + 20 + 15, 1e-3);
}

TEST_F(LayoutTest, FitterSizesALabelToItsText) {
  auto* r = Rect(canvasObject, "label", {500, 500}, {10, 10});
  auto* label = r->gameObject()->AddComponent<TextLabel>();
  // With wrapping off, the starting width of 10 gives the text no reason to break into lines.
  label->setWordWrap(false);
  label->setText("Hello");
  auto* fitter = r->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::Fit::PreferredSize;
  Frame();
  EXPECT_NEAR(r->rectWidth(), label->preferredWidth(), 1e-3);
  EXPECT_GT(r->rectWidth(), 50);
  float w = r->rectWidth();
  // Nothing but the text changes here, so the text alone has to cause the next layout.
  label->setText("Hello, world");
  Frame();
  EXPECT_GT(r->rectWidth(), w);
}

TEST_F(LayoutTest, ResizingAPanelReshapesTheStretchedLabelInIt) {
  auto* panel = Rect(canvasObject, "panel", {500, 500}, {800, 100});
  auto* text = GameObject::Create("text", panel->gameObject())->AddComponent<RectTransform>();
  text->Stretch();
  auto* label = text->gameObject()->AddComponent<TextLabel>();
  // Left alignment ties the first vertex to the label's left edge, which is half the width from
  // the centre: -400 for 800, then -200 for 400. Centred text would not show the edge moving.
  label->setAlignment(TextAlign::Left);
  label->setText("Hi");
  Frame();
  EXPECT_NEAR(label->vertices()[0].x, -400, 1e-3);
  // Only the panel is changed. The label has to notice that its stretched rectangle became
  // narrower and place its glyphs again.
  panel->sizeDelta = Vector2(400, 100);
  Frame();
  EXPECT_NEAR(label->vertices()[0].x, -200, 1e-3);
}

TEST_F(LayoutTest, ALongerTextGrowsTheFittedColumnAroundIt) {
  auto* column = Rect(canvasObject, "column", {500, 1000}, {300, 10});
  column->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
  column->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::Fit::PreferredSize;
  Rect(column->gameObject(), "top", {0, 0}, {300, 50});
  auto* text = Rect(column->gameObject(), "text", {0, 0}, {300, 10});
  auto* label = text->gameObject()->AddComponent<TextLabel>();
  label->setText("one");
  // Two fitters are nested: the text's height follows its lines and the column's height follows
  // the text. Only one frame runs before the checks, so the inner size has to be known when the
  // outer one is summed.
  text->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::Fit::PreferredSize;
  Frame();
  float oneLine = text->rectHeight();
  EXPECT_GT(oneLine, 20);
  EXPECT_NEAR(column->rectHeight(), 50 + 10 + oneLine, 1e-3);
  // The label wraps at its width of 300, and this text has to take at least three lines to pass
  // the check of 2.5 times one line.
  label->setText("one two three four five six seven eight nine ten");
  Frame();
  EXPECT_GT(text->rectHeight(), oneLine * 2.5f);
  EXPECT_NEAR(column->rectHeight(), 50 + 10 + text->rectHeight(), 1e-3);
}

}  // namespace
}  // namespace engine::test_support
