/*
 * Keeps interface rectangles in step with other rectangles or with their own proportions.
 * NotchResizer and SpriteSegment act once in Start; the other helpers work in Update and so follow
 * later changes. TextBox works both ways: it pushes its rectangle onto the label and reports the
 * label's sizes, converted to its own scale, back to the layout.
 */
#include "screens/widgets/layout_widgets.h"

#include "engine/presentation/camera.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/texture_image.h"

namespace shamble {

namespace {

engine::RectTransform* RectOf(engine::Component& c) {
  return c.GetComponent<engine::RectTransform>();
}

}  // namespace

void MaintainRatio::Update() {
  engine::RectTransform* r = RectOf(*this);
  if (!r) return;
  if (useWidth) {
    // An x of 0 leaves the width to the anchors alone. The y equals the resulting height as long
    // as the vertical anchors coincide.
    r->sizeDelta = engine::Vector2{0, r->rectWidth()};
    return;
  }
  engine::Vector2 top = r->offsetMax();
  top.y = 0;
  r->setOffsetMax(top);
  const engine::RectTransform* parent = r->parentRect();
  const float available = (parent ? parent->rectWidth() : 0.0f) - 80.0f;
  const float height = r->rectHeight();
  if (available < height) {
    // In a parent 400 wide, 320 are available; a height of 360 is 40 too much, so the bottom
    // offset becomes 20 and the top one -20.
    const float excess = height - available;
    engine::Vector2 bottom = r->offsetMin();
    bottom.y = excess * 0.5f;
    r->setOffsetMin(bottom);
    top = r->offsetMax();
    top.y = -excess * 0.5f;
    r->setOffsetMax(top);
  }
  // Its width, with the anchors as they are, becomes its height.
  const float parentWidth = parent ? parent->rectWidth() : 0.0f;
  // `sizeDelta` counts what goes beyond the anchors' span: anchors covering half of a 400-wide
  // parent already give 200, so a height of 320 needs a delta of 120.
  const float anchored = parentWidth * (r->anchorMax.x() - r->anchorMin.x());
  r->sizeDelta = engine::Vector2{r->rectHeight() - anchored, r->sizeDelta.y()};
}

void MoveToTransform::Update() {
  if (!startTransform || !targetTransform) return;
  const engine::Vector3 from = startTransform->gameObject()->transform().position();
  const engine::Vector3 to = targetTransform->gameObject()->transform().position();
  // `t` is not clamped: 0 is the start, 1 the target, and values outside that range run past them.
  // From x 10 to 30, a `t` of 0.25 gives 15.
  gameObject()->transform().setPosition(from + (to - from) * t);
}

void NotchResizer::Start() {
  // A screen of exactly twice the width, such as 1080 by 2160, keeps its layout; 1080 by 2340 goes
  // on.
  if (engine::Screen::height() <= 2 * engine::Screen::width()) return;
  if (!containerToResize || !containerToMatch) return;
  auto* resized = containerToResize->GetComponent<engine::RectTransform>();
  auto* matched = containerToMatch->GetComponent<engine::RectTransform>();
  if (!resized || !matched) return;
  resized->setOffsetMax(matched->offsetMax());
  resized->anchorMax = matched->anchorMax.get();
  resized->anchorMin = matched->anchorMin.get();
  resized->anchoredPosition = matched->anchoredPosition.get();
}

void TextBox::OnEnable() {
  if (text) text->setEnabled(true);
  // Forces the next Update to place the label again, even if the rectangle has not changed since
  // the box was last enabled.
  seenVersion_ = ~0u;
}

void TextBox::OnDisable() {
  if (text) text->setEnabled(false);
}

void TextBox::Update() {
  engine::RectTransform* own = RectOf(*this);
  engine::TextLabel* label = text.get();
  // The version spares the work below while the rectangle stays as it was.
  if (!own || !label || own->version() == seenVersion_) return;
  seenVersion_ = own->version();
  engine::RectTransform* target = label->GetComponent<engine::RectTransform>();
  if (!target) return;
  const engine::Vector3 ownScale = gameObject()->transform().lossyScale();
  const engine::Vector3 labelScale = label->gameObject()->transform().lossyScale();
  const engine::Vector2 size = own->rectSize();
  target->pivot = own->pivot.get();
  // Converts the size from the box's scale to the label's, so both look equally large: 200 at
  // scale 1 becomes 400 for a label at scale 0.5. A label scale of 0 takes the size unconverted,
  // to avoid dividing by it.
  target->sizeDelta = engine::Vector2{labelScale.x != 0 ? size.x * ownScale.x / labelScale.x : size.x,
                                      labelScale.y != 0 ? size.y * ownScale.y / labelScale.y : size.y};
  label->gameObject()->transform().setRotation(gameObject()->transform().rotation());
  target->setCanvasPosition(own->canvasPosition());
  if (auto* fitter = GetComponent<engine::ContentSizeFitter>()) fitter->Apply();
  // Our own rectangle did not change by following.
  seenVersion_ = own->version();
}

void TextBox::CalculateLayoutInputHorizontal() {
  // The label works out its sizes here; the getters below just read and convert them.
  if (text) text->CalculateLayoutInputHorizontal();
}
void TextBox::CalculateLayoutInputVertical() {
  if (text) text->CalculateLayoutInputVertical();
}

// The reverse of the conversion in Update: a label width of 400 at scale 0.5 takes up 200 in a box
// at scale 1. A box scale of 0 gives 0 instead of a division by zero.
float TextBox::Width(float labelValue) const {
  const float own = gameObject()->transform().lossyScale().x;
  const float theirs = text ? text->gameObject()->transform().lossyScale().x : 0.0f;
  return own != 0 ? labelValue * (theirs / own) : 0.0f;
}
float TextBox::Height(float labelValue) const {
  const float own = gameObject()->transform().lossyScale().y;
  const float theirs = text ? text->gameObject()->transform().lossyScale().y : 0.0f;
  return own != 0 ? labelValue * (theirs / own) : 0.0f;
}
// Without a label this and the other size getters report 0, so the box asks the layout for no
// room.
float TextBox::minWidth() const {
  return text ? Width(text->minWidth()) : 0.0f;
}
float TextBox::preferredWidth() const {
  return text ? Width(text->preferredWidth()) : 0.0f;
}
float TextBox::flexibleWidth() const {
  return text ? Width(text->flexibleWidth()) : 0.0f;
}
float TextBox::minHeight() const {
  return text ? Height(text->minHeight()) : 0.0f;
}
float TextBox::preferredHeight() const {
  return text ? Height(text->preferredHeight()) : 0.0f;
}
float TextBox::flexibleHeight() const {
  return text ? Height(text->flexibleHeight()) : 0.0f;
}
int TextBox::layoutPriority() const {
  return text ? text->layoutPriority() : 0;
}

void SizeToChild::Update() {
  engine::RectTransform* r = RectOf(*this);
  // `offset` is the total extra, not the margin per side: a 100 by 40 child with an offset of 20
  // and 10 gives 120 by 50.
  if (r && child) r->sizeDelta = child->rectSize() + offset;
}

void CenterOn::Update() {
  engine::RectTransform* r = RectOf(*this);
  if (!r || !centerTransform) return;
  // A `rectMin` of -50 and a width of 100 give a centre of 0, so the position needs no correction;
  // a `rectMin` of 0 gives 50, which is added.
  const engine::Vector2 centre = centerTransform->rectMin() + centerTransform->rectSize() * 0.5f;
  r->anchoredPosition = centerTransform->anchoredPosition.get() + centre + offset;
}

void SpriteSegment::Start() {
  if (!texture) return;
  // Sprite::Segment refuses (one warning) a grid with a side below 1 or a cell outside it.
  auto sprite = engine::Sprite::Segment(texture, grid, coord);
  // On a refused grid or cell the image keeps the sprite it has.
  if (!sprite) return;
  if (auto* image = GetComponent<engine::TextureImage>()) image->sprite = sprite;
}

}  // namespace shamble
