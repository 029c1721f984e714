// Rich-text shaping: tags, per-character quads, alignment, wrapping, and no shaping when nothing
// changed.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/font.h"
#include "tests/engine/allocation_counter.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

class LabelTest : public UiTest {
 protected:
  TextLabel* Label(const std::string& text, Vector2 size, TextAlign align) {
    auto* r = Rect(canvasObject, "label", {540, 960}, size);
    auto* l = r->gameObject()->AddComponent<TextLabel>();
    l->setFontSize(40);
    l->setAlignment(align);
    l->setText(text);
    Frame();
    return l;
  }
  static float Advance(char32_t c, float size = 40) { return Font::Advance(c, false) * size; }
};

TEST_F(LabelTest, TagsAreStrippedAndStyleTheirCharacters) {
  auto* l = Label("<b>H</b>i <color=#FF0000>x</color><size=20>y</size><foo>", {800, 200}, TextAlign::Left);
  std::u32string shown;
  for (int i = 0; i < l->characterCount(); ++i) shown += l->characterInfo(i).character;
  EXPECT_EQ(shown, U"Hi xy<foo>");
  EXPECT_TRUE(l->characterInfo(0).bold);
  EXPECT_FALSE(l->characterInfo(1).bold);
  EXPECT_FALSE(l->characterInfo(2).isVisible);
  EXPECT_FLOAT_EQ(l->characterInfo(3).color.r, 1);
  EXPECT_FLOAT_EQ(l->characterInfo(3).color.g, 0);
  EXPECT_FLOAT_EQ(l->characterInfo(4).fontSize, 20);
  EXPECT_FLOAT_EQ(l->characterInfo(4).color.g, 1);
  EXPECT_EQ(l->characterInfo(4).vertexIndex, 16);
}

TEST_F(LabelTest, QuadsRunLeftToRightFromTheLeftEdgeInCornerOrder) {
  auto* l = Label("AB", {800, 200}, TextAlign::TopLeft);
  ASSERT_EQ(l->characterCount(), 2);
  const auto& v = l->vertices();
  ASSERT_EQ(v.size(), 8u);
  // Rectangle space: origin at the centre pivot, so the left edge is x = -400.
  EXPECT_FLOAT_EQ(v[0].x, -400);
  EXPECT_FLOAT_EQ(v[1].x, -400);                   // top left
  EXPECT_GT(v[1].y, v[0].y);                       // top above bottom
  EXPECT_NEAR(v[2].x, -400 + Advance('A'), 1e-3);  // top right
  EXPECT_FLOAT_EQ(v[3].x, v[2].x);                 // bottom right
  EXPECT_FLOAT_EQ(v[3].y, v[0].y);
  EXPECT_FLOAT_EQ(v[4].x, v[2].x);  // B starts where A ends
  EXPECT_NEAR(v[1].y, 100, 1e-3);   // the first line's top is the rectangle's top
}

TEST_F(LabelTest, AlignmentCentresAndRightAlignsEachLine) {
  struct Case {
    TextAlign align;
    float left;
  };
  float w = Advance('W') * 2;
  const Case cases[] = {
      {TextAlign::Center, -w / 2}, {TextAlign::Right, 400 - w}, {TextAlign::BottomLeft, -400}};
  for (const auto& c : cases) {
    Engine::Reset();
    SetUp();
    auto* l = Label("WW", {800, 200}, c.align);
    EXPECT_NEAR(l->vertices()[0].x, c.left, 1e-3);
    if (c.align == TextAlign::BottomLeft) {
      EXPECT_NEAR(l->vertices()[0].y, -100, 1e-3);
    }
  }
}

TEST_F(LabelTest, LongTextWrapsAtSpacesAndLineBreaksStartNewLines) {
  float word = Advance('m') * 4 + Advance(' ');
  auto* l = Label("mmmm mmmm mmmm\nz", {word * 2 + 1, 400}, TextAlign::TopLeft);
  ASSERT_EQ(l->characterCount(), 16);
  const auto& v = l->vertices();
  float line1 = v[0].y, line2 = v[4 * 10].y, line3 = v[4 * 15].y;
  EXPECT_FLOAT_EQ(v[4 * 5].y, line1);  // the second word fits on the first line
  EXPECT_LT(line2, line1);             // the third word wraps
  EXPECT_FLOAT_EQ(v[4 * 10].x, v[0].x);
  EXPECT_LT(line3, line2);  // after the line break
}

TEST_F(LabelTest, ShapesOnlyWhenChangedAndKeepsMovedVerticesUntilThen) {
  auto* l = Label("wave", {800, 200}, TextAlign::Center);
  long shaped = l->shapeCount();
  for (int i = 0; i < 5; ++i) Frame();
  l->setText("wave");
  Frame();
  EXPECT_EQ(l->shapeCount(), shaped);
  const float original = l->vertices()[0].y;
  l->vertices()[0].y = original + 12;
  unsigned version = l->vertexVersion();
  l->UpdateVertexData();
  EXPECT_GT(l->vertexVersion(), version);
  Frame();
  EXPECT_FLOAT_EQ(l->vertices()[0].y, original + 12);
  // Forcing a rebuild puts the quads back (animated text starts each step from them).
  l->ForceMeshUpdate();
  EXPECT_FLOAT_EQ(l->vertices()[0].y, original);
  l->vertices()[0].y = original + 12;
  l->setText("waves");
  Frame();
  EXPECT_EQ(l->shapeCount(), shaped + 2);
  EXPECT_FLOAT_EQ(l->vertices()[0].y, original);
  // A resized rectangle shapes again.
  l->GetComponent<RectTransform>()->sizeDelta = Vector2(300, 200);
  Frame();
  EXPECT_EQ(l->shapeCount(), shaped + 3);
}

// A label whose text changes in play (a banner's message) reshapes in the room it keeps: a longer
// text than any before, wrapped on more lines, costs the heap nothing, and a copy keeps the room.
TEST_F(LabelTest, ALabelWithRoomShapesLongerTextsThatFitWithoutAllocating) {
  auto* l = Label("", {400, 400}, TextAlign::Center);
  l->ReserveText(96, 8);
  GameObject* copy = Templates::Instantiate(*l->gameObject(), canvasObject);
  auto* c = copy->GetComponent<TextLabel>();
  ASSERT_NE(c, nullptr);
  Frame();
  const std::string texts[] = {"SHORT", "A MESSAGE THAT IS LONGER THAN THE LAST",
                               "AND A MESSAGE LONGER STILL, ON SEVERAL LINES <b>WITH TAGS</b> AT THE END"};
  for (TextLabel* label : {l, c}) {
    for (const std::string& text : texts) {
      const long shaped = label->shapeCount();
      long allocations = 0;
      {
        CountAllocations count;
        label->setTextView(text);
        Frame();
        allocations = count.count();
      }
      EXPECT_EQ(allocations, 0) << text;
      EXPECT_EQ(label->shapeCount(), shaped + 1);
    }
    EXPECT_EQ(label->text(), texts[2]);
    EXPECT_GT(label->vertices().size(), 4u * 60);
  }
  // The last text takes more than one line in a rectangle 400 wide.
  EXPECT_LT(l->vertices()[4 * 60].y, l->vertices()[0].y);
}

TEST_F(LabelTest, BrokenTextShowsReplacementCharactersInsteadOfFailing) {
  auto* l = Label(std::string("a\xC3") + "<color=nothing>b</color><size=x>", {800, 200}, TextAlign::Left);
  ASSERT_GE(l->characterCount(), 3);
  EXPECT_EQ(l->characterInfo(1).character, U'\uFFFD');
  EXPECT_EQ(l->characterInfo(2).character, U'b');
}

}  // namespace
}  // namespace engine::test_support
