/*
 * Writes the trees of the outermost canvases as text, one line per object. Write brings the layout
 * up to date first, because the printed rectangles come from it, then hands each canvas with no
 * canvas above it to Walk. Walk prints an object, recurses into its children and sums the line
 * counts, with one path buffer shared by the whole walk.
 */
#include "engine/ui/ui_tree_dump.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_lookup.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Its own label, or a button's caption below it.
const TextLabel* LabelOf(const GameObject& obj) {
  // Only a button borrows a label from below; a plain container prints no text, so a caption is
  // not repeated on its ancestors.
  if (auto* own = obj.GetComponent<TextLabel>()) return own;
  return obj.GetComponent<Button>() ? obj.GetComponentInChildren<TextLabel>(true) : nullptr;
}

int Walk(std::ostream& out, const GameObject& obj, std::string& path, int depth) {
  if (!obj.isPresent() || depth > 256) return 0;
  const std::size_t mark = path.size();
  path += "/" + obj.name();
  out << path << (obj.activeInHierarchy() ? " active" : " inactive");
  const Button* button = obj.GetComponent<Button>();
  out << (button && button->IsInteractable() ? " interactable" : " -");
  if (const RectTransform* r = obj.GetComponent<RectTransform>()) {
    // The corners may belong to a rotated rectangle, so the smallest and largest of the four give
    // its upright bounding box.
    Vector2 q[4];
    r->GetScreenCorners(q);
    const float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}),
                x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    const float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
                y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
    out << " x=" << std::lround(x0) << " y=" << std::lround(y0) << " w=" << std::lround(x1 - x0)
        << " h=" << std::lround(y1 - y0);
  } else {
    out << " no-rect";
  }
  if (const TextLabel* label = LabelOf(obj)) out << " text=" << UiTreeDump::Quoted(label->text());
  out << "\n";
  int lines = 1;
  for (int i = 0; i < obj.childCount(); ++i)
    if (const GameObject* c = obj.GetChild(i)) lines += Walk(out, *c, path, depth + 1);
  // Cuts this object's name off again, so the next sibling starts from the parent's path.
  path.resize(mark);
  return lines;
}

}  // namespace

int UiTreeDump::Write(std::ostream& out) {
  UiSystem::Layout();
  int lines = 0;
  std::string path;
  for (Canvas* c : Canvas::All()) {
    if (!c->isPresent() || !c->gameObject()) continue;
    // A canvas nested in another's tree is listed with that tree.
    bool nested = false;
    for (const GameObject* p = c->gameObject()->parent(); p && !nested; p = p->parent())
      nested = p->GetComponent<Canvas>() != nullptr;
    if (!nested) lines += Walk(out, *c->gameObject(), path, 0);
  }
  return lines;
}

// Rich-text tags are shown as written: the text is what the label holds.
std::string UiTreeDump::Quoted(const std::string& text) {
  std::string q = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') q += '\\';
    if (c == '\n') {
      q += "\\n";
      continue;
    }
    // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and they would
    // be dropped as control characters.
    if (static_cast<unsigned char>(c) < 0x20) continue;
    q += c;
  }
  return q + "\"";
}

}  // namespace engine
