// Copies of live interface elements (Templates::Instantiate of an object): a pressable copy of a
// button that runs the original's listeners, its children and labels, references into the copied
// tree, and every UI component's authored fields.
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

// Builds the originals on the canvas that UiTest provides, copies them with
// Templates::Instantiate, and then checks the copy and, where state could be shared, the original
// too.
class CopyTest : public UiTest {
 protected:
  // A button at `centre` with a caption label in a child, as the screens build them.
  Button* MakeButton(GameObject* parent, const std::string& name, Vector2 centre,
                     const std::string& caption) {
    auto* img = AddImage(parent, name, centre, {200, 100});
    img->setColor({0.2f, 0.4f, 0.6f, 1});
    auto* button = img->gameObject()->AddComponent<Button>();
    // Positions count from the parent's bottom left, so {100, 50} is the middle of the 200 x 100
    // button and the label covers it completely.
    auto* text = Rect(img->gameObject(), "ButtonText", {100, 50}, {200, 100});
    auto* label = text->gameObject()->AddComponent<TextLabel>();
    label->setText(caption);
    // The label lies on top of the button's image, so as a hit target it would be what RaycastTop
    // returns. Turned off, the hit goes to the image on the button's own object, which the last
    // check of the button test relies on.
    label->setRaycastTarget(false);
    return button;
  }
};

TEST_F(CopyTest, AButtonCopyIsPressableAndRunsTheOriginalsListeners) {
  Button* original = MakeButton(canvasObject, "Play", {300, 300}, "<b>Play</b>");
  int presses = 0;
  // The counter is captured by reference and the copy runs the same listener, so presses on the
  // original and on the copy add up in one number.
  original->onClick.Add([&] { ++presses; });
  auto* holder = Rect(canvasObject, "buttonHolder", {540, 960}, {1080, 1920})->gameObject();

  GameObject* copy = Templates::Instantiate(*original->gameObject(), holder);
  ASSERT_NE(copy, nullptr);
  // Placed elsewhere, as the tutorial puts its highlight over the element.
  copy->GetComponent<RectTransform>()->anchoredPosition = Vector2(700, 1500);
  // The label is shaped during a frame; the character count below is read after it.
  Frame();

  auto* copyButton = copy->GetComponent<Button>();
  ASSERT_NE(copyButton, nullptr);
  auto* caption = copy->FindChild("ButtonText");
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(caption->GetComponent<TextLabel>(), nullptr);
  EXPECT_EQ(caption->GetComponent<TextLabel>()->text(), "<b>Play</b>");
  EXPECT_GT(caption->GetComponent<TextLabel>()->characterCount(), 0) << "the copy's label is shaped";
  EXPECT_EQ(copy->GetComponent<Image>()->color().b, 0.6f);

  // The holder's canvas centre is (540, 960) with size 1080 x 1920: its bottom left is the origin.
  Tap({700, 1500});
  EXPECT_EQ(presses, 1) << "a tap on the copy runs the listener";
  Tap({300, 300});
  EXPECT_EQ(presses, 2) << "the original still works";

  // A listener added to the copy is its own.
  int copyOnly = 0;
  // Added after copying, so it must not find its way back into the original's list. The tap on the
  // original that follows raises presses to 3 and leaves copyOnly at 0.
  copyButton->onClick.Add([&] { ++copyOnly; });
  Tap({300, 300});
  EXPECT_EQ(copyOnly, 0);

  Object::Destroy(original->gameObject());
  // Lets the destruction take effect before the next tap, which shows that the copied listener
  // does not depend on the original button being alive.
  Frame();
  Tap({700, 1500});
  // The fourth press: one on the copy, two on the original, and this one on the copy. It also runs
  // the copy's own listener for the first time.
  EXPECT_EQ(presses, 4);
  EXPECT_EQ(copyOnly, 1);
  EXPECT_EQ(EventSystem::RaycastTop({700, 1500})->gameObject(), copy);
}

TEST_F(CopyTest, AScrollViewCopyScrollsItsOwnContent) {
  auto* view = AddImage(canvasObject, "view", {300, 300}, {200, 200});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  auto* content = Rect(view->gameObject(), "content", {100, 100}, {200, 600});
  scroll->content = content;
  auto* outsideView = Rect(canvasObject, "outside", {800, 800}, {100, 100});
  // Deliberately not a child of the view. Content lies inside the copied tree and the viewport
  // outside it, so the copy has to treat the two references differently.
  scroll->viewport = outsideView;
  int changes = 0;
  scroll->onValueChanged.Add([&](Vector2) { ++changes; });

  GameObject* copy = Templates::Instantiate(*view->gameObject(), canvasObject);
  auto* copyScroll = copy->GetComponent<ScrollRect>();
  ASSERT_NE(copyScroll, nullptr);
  EXPECT_FALSE(copyScroll->horizontal);
  // A reference into the copied tree is redirected to the matching object of the copy. If it still
  // pointed at the original's content, scrolling the copy would move the original.
  EXPECT_EQ(copyScroll->content.get(), copy->FindChild("content")->GetComponent<RectTransform>());
  EXPECT_EQ(copyScroll->viewport.get(), outsideView) << "outside the copied tree: kept";
  copyScroll->viewport = nullptr;
  copyScroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_EQ(changes, 1) << "the copy keeps the original's listener";
  // 100 is the y given to Rect above, so any other value means the copy scrolled the wrong
  // content.
  EXPECT_EQ(content->anchoredPosition->y, 100) << "the original's content did not move";
}

// Sets fields on one panel and its children, copies the tree once and compares field by field.
// When a component gains an authored field, add it to both halves, with a value other than its
// default; otherwise a field that is not copied would pass unnoticed.
TEST_F(CopyTest, EveryInterfaceComponentKeepsItsFields) {
  auto* root = Rect(canvasObject, "panel", {540, 960}, {600, 400});
  root->anchorMin = Vector2(0.1f, 0.2f);
  root->anchorMax = Vector2(0.9f, 0.8f);
  root->pivot = Vector2(0, 1);
  GameObject* g = root->gameObject();
  auto* group = g->AddComponent<CanvasGroup>();
  group->alpha = 0.5f;
  group->interactable = false;
  group->blocksRaycasts = false;
  group->ignoreParentGroups = true;
  g->AddComponent<Mask>()->showMaskGraphic = false;
  auto* grid = g->AddComponent<GridLayoutGroup>();
  grid->cellSize = {50, 60};
  grid->spacing = {3, 4};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->padding.left = 7;
  grid->childAlignment = TextAlign::Center;
  auto* fitter = g->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::Fit::PreferredSize;

  auto* icon = AddImage(g, "icon", {0, 0}, {10, 10});
  icon->sprite = "Coin";
  icon->fillMethod = Image::FillMethod::Radial360;
  icon->setFillAmount(0.25f);
  icon->preserveAspect = true;
  icon->setRaycastTarget(false);
  icon->SetMaterialFloat("_filling", 0.75f);
  icon->setMaterial("brain");
  auto* element = icon->gameObject()->AddComponent<LayoutElement>();
  element->preferredWidthValue = 42;
  element->priority = 3;
  element->ignoreLayout = true;
  auto* rowObject = Rect(g, "row", {0, 0}, {10, 10})->gameObject();
  auto* row = rowObject->AddComponent<VerticalLayoutGroup>();
  row->spacing = 9;
  row->controlChildHeight = true;
  rowObject->AddComponent<RaycastTarget>()->setColor({0, 0, 0, 0});
  auto* label = Rect(g, "label", {0, 0}, {100, 50})->gameObject()->AddComponent<TextLabel>();
  label->setText("Hi");
  label->setFontSize(20);
  label->setAlignment(TextAlign::TopRight);
  label->setWordWrap(false);
  label->setRichText(false);
  label->setFontAsset("Bold SDF");

  // No Frame runs between the copy and the checks, so they see the fields as copied, before a
  // frame's layout could place or size the children.
  GameObject* copy = Templates::Instantiate(*g, canvasObject);
  ASSERT_NE(copy, nullptr);
  auto* r = copy->GetComponent<RectTransform>();
  EXPECT_EQ(r->anchorMin.get(), Vector2(0.1f, 0.2f));
  EXPECT_EQ(r->anchorMax.get(), Vector2(0.9f, 0.8f));
  EXPECT_EQ(r->pivot.get(), Vector2(0, 1));
  EXPECT_EQ(r->anchoredPosition.get(), root->anchoredPosition.get());
  // The anchors were changed after Rect had set the size, and sizeDelta is still expected to be
  // the authored 600 x 400.
  EXPECT_EQ(r->sizeDelta.get(), Vector2(600, 400));
  auto* cg = copy->GetComponent<CanvasGroup>();
  ASSERT_NE(cg, nullptr);
  EXPECT_EQ(cg->alpha, 0.5f);
  EXPECT_FALSE(cg->interactable);
  EXPECT_FALSE(cg->blocksRaycasts);
  EXPECT_TRUE(cg->ignoreParentGroups);
  ASSERT_NE(copy->GetComponent<Mask>(), nullptr);
  EXPECT_FALSE(copy->GetComponent<Mask>()->showMaskGraphic);
  auto* cgrid = copy->GetComponent<GridLayoutGroup>();
  ASSERT_NE(cgrid, nullptr);
  EXPECT_EQ(cgrid->cellSize, Vector2(50, 60));
  EXPECT_EQ(cgrid->spacing, Vector2(3, 4));
  EXPECT_EQ(cgrid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(cgrid->constraintCount, 3);
  EXPECT_EQ(cgrid->padding.left, 7);
  EXPECT_EQ(cgrid->childAlignment, TextAlign::Center);
  ASSERT_NE(copy->GetComponent<ContentSizeFitter>(), nullptr);
  EXPECT_EQ(copy->GetComponent<ContentSizeFitter>()->verticalFit, ContentSizeFitter::Fit::PreferredSize);

  auto* cicon = copy->FindChild("icon")->GetComponent<Image>();
  ASSERT_NE(cicon, nullptr);
  EXPECT_EQ(cicon->sprite, "Coin");
  EXPECT_EQ(cicon->fillMethod, Image::FillMethod::Radial360);
  EXPECT_EQ(cicon->fillAmount(), 0.25f);
  EXPECT_TRUE(cicon->preserveAspect);
  EXPECT_FALSE(cicon->raycastTarget());
  EXPECT_EQ(cicon->GetMaterialFloat("_filling"), 0.75f);
  EXPECT_EQ(cicon->material(), "brain");
  auto* celement = cicon->GetComponent<LayoutElement>();
  ASSERT_NE(celement, nullptr);
  EXPECT_EQ(celement->preferredWidthValue, 42);
  EXPECT_EQ(celement->priority, 3);
  EXPECT_TRUE(celement->ignoreLayout);
  GameObject* crow = copy->FindChild("row");
  EXPECT_NE(crow->GetComponent<VerticalLayoutGroup>(), nullptr) << "a column stays a column";
  // Asking for the other group type as well shows that the copy has the concrete component, not
  // merely some layout group.
  EXPECT_EQ(crow->GetComponent<HorizontalLayoutGroup>(), nullptr);
  EXPECT_EQ(crow->GetComponent<VerticalLayoutGroup>()->spacing, 9);
  EXPECT_TRUE(crow->GetComponent<VerticalLayoutGroup>()->controlChildHeight);
  ASSERT_NE(crow->GetComponent<RaycastTarget>(), nullptr);
  // The target was given a fully transparent colour; the copy must likewise take hits without
  // drawing.
  EXPECT_FALSE(crow->GetComponent<RaycastTarget>()->draws());
  auto* clabel = copy->FindChild("label")->GetComponent<TextLabel>();
  ASSERT_NE(clabel, nullptr);
  EXPECT_EQ(clabel->text(), "Hi");
  EXPECT_EQ(clabel->fontSize(), 20);
  EXPECT_EQ(clabel->alignment(), TextAlign::TopRight);
  EXPECT_FALSE(clabel->wordWrap());
  EXPECT_FALSE(clabel->richText());
  EXPECT_EQ(clabel->fontAsset(), "Bold SDF");
}

TEST_F(CopyTest, ACopiedGridLaysOutItsOwnCellsAndACopiedCanvasDraws) {
  auto* panel = Rect(canvasObject, "grid", {540, 960}, {300, 300});
  auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  // Four cells of 100 in a panel 300 wide give three columns, so the cell at index 3 starts the
  // second row. Their own position and size of 10 x 10 are placeholders that the grid replaces.
  for (int i = 0; i < 4; ++i) Rect(panel->gameObject(), "cell" + std::to_string(i), {0, 0}, {10, 10});
  Frame();
  GameObject* copy = Templates::Instantiate(*panel->gameObject(), canvasObject);
  Frame();
  EXPECT_EQ(copy->GetComponent<GridLayoutGroup>()->columns(), 3);
  // Both panels have the same parent and position, so equal canvas positions mean that the copied
  // grid placed its own fourth cell just as the original did.
  EXPECT_EQ(copy->GetChild(3)->GetComponent<RectTransform>()->canvasPosition(),
            panel->gameObject()->GetChild(3)->GetComponent<RectTransform>()->canvasPosition());

  canvas->sortingOrder = 4;
  // No parent is passed, so the copy of the canvas stands on its own instead of nesting inside the
  // original.
  GameObject* canvasCopy = Templates::Instantiate(*canvasObject);
  ASSERT_NE(canvasCopy->GetComponent<Canvas>(), nullptr);
  EXPECT_EQ(canvasCopy->GetComponent<Canvas>()->sortingOrder, 4);
  // The canvas must refer to the RectTransform on its own object; a pointer copied from the
  // original would tie its layout to the wrong rectangle.
  EXPECT_EQ(canvasCopy->GetComponent<Canvas>()->rect(), canvasCopy->GetComponent<RectTransform>());
  // The copied canvas is listed at once, without a Frame in between: the fixture's canvas and this
  // one make two.
  EXPECT_EQ(Canvas::All().size(), 2u);
}

}  // namespace
}  // namespace engine::test_support
