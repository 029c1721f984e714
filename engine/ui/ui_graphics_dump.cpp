/*
 * Brings the layout up to date, then walks each live canvas's object tree depth first, writing a
 * line for each image or label that would show. Alpha and the clip box go down the recursion by
 * value, so one branch cannot affect its siblings. The path is a single shared string that each
 * visit extends and then cuts back. An object's own lines come before its children's.
 */
#include "engine/ui/ui_graphics_dump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/presentation/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree_dump.h"

namespace engine {

namespace {

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Boxes that do not overlap come out of Cut with x1 below x0 or y1 below y0, so inverted counts
  // as empty too.
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};

Box ScreenBox(const RectTransform& r) {
  Vector2 q[4];
  r.GetScreenCorners(q);
  // Taking the extremes of all four corners gives a rotated rectangle its upright enclosing box.
  return {std::min({q[0].x, q[1].x, q[2].x, q[3].x}), std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
          std::max({q[0].x, q[1].x, q[2].x, q[3].x}), std::max({q[0].y, q[1].y, q[2].y, q[3].y})};
}

Box Cut(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Clamping keeps the result within two hex digits; 0.5 becomes 127.5 and rounds to 128.
int Byte(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Whether the shaped text shows a character (blanks and line breaks do not).
bool ShowsText(TextLabel& label) {
  // Visibility is read from the shaped characters, so shaping has to come first.
  label.ShapeIfNeeded();
  for (int i = 0; i < label.characterCount(); ++i)
    if (label.characterInfo(i).isVisible) return true;
  return false;
}

void Line(std::ostream& out, const char* kind, const std::string& path, const Box& b, const Color& c,
          float alpha) {
  char buf[128];
  // Width is rounded from the exact difference: edges 0.4 and 10.6 print x=0 w=10, not 11.
  std::snprintf(buf, sizeof buf, " x=%ld y=%ld w=%ld h=%ld colour=%02x%02x%02x%02x", std::lround(b.x0),
                std::lround(b.y0), std::lround(b.x1 - b.x0), std::lround(b.y1 - b.y0), Byte(c.r), Byte(c.g),
                Byte(c.b), Byte(c.a * alpha));
  out << kind << " " << path << buf;
}

// The same walk as the window's painter: groups multiply alpha, masks cut what lies below them.
int Walk(std::ostream& out, const GameObject& obj, std::string& path, float alpha, bool clipped, Box clip,
         int depth) {
  if (!obj.activeSelf() || !obj.isPresent() || depth > 256) return 0;
  const std::size_t mark = path.size();
  path += "/" + obj.name();
  const RectTransform* r = obj.GetComponent<RectTransform>();
  const CanvasNodeLook look = LookOfCanvasNode(obj, alpha);
  alpha = look.alpha;
  const bool drawOwn = look.drawOwn;
  if (look.masks) {
    // The outermost mask sets the clip; each nested one can only narrow it.
    clip = clipped ? Cut(clip, ScreenBox(*r)) : ScreenBox(*r);
    clipped = true;
  }
  int lines = 0;
  // Once alpha reaches zero or the clip is empty, the whole subtree is skipped, children included.
  if (alpha > 0.0f && !(clipped && clip.empty())) {
    if (r && drawOwn) {
      Box box = ScreenBox(*r);
      if (clipped) box = Cut(box, clip);
      for (auto& c : obj.components()) {
        Component* comp = c.get();
        if (comp->destroyPending() || !comp->enabled() || box.empty()) continue;
        if (auto* img = dynamic_cast<const Image*>(comp)) {
          if (img->color().a <= 0.0f) continue;
          Line(out, "image", path, box, img->color(), alpha);
          out << "\n";
          ++lines;
        } else if (auto* label = dynamic_cast<TextLabel*>(comp)) {
          if (label->color().a <= 0.0f || !ShowsText(*label)) continue;
          Line(out, "label", path, box, label->color(), alpha);
          out << " text=" << UiTreeDump::Quoted(label->text()) << "\n";
          ++lines;
        }
      }
    }
    for (int i = 0; i < obj.childCount(); ++i)
      if (const GameObject* c = obj.GetChild(i))
        lines += Walk(out, *c, path, alpha, clipped, clip, depth + 1);
  }
  // Drops this object's step, so the next sibling starts from the parent's path.
  path.resize(mark);
  return lines;
}

}  // namespace

int UiGraphicsDump::Write(std::ostream& out) {
  UiSystem::Layout();
  out << "screen w=" << Screen::width() << " h=" << Screen::height() << "\n";
  // The screen line counts as the first.
  int lines = 1;
  std::string path;
  for (Canvas* c : Canvas::All()) {
    if (!c->isPresent() || !c->isActiveAndEnabled() || !c->gameObject()) continue;
    lines += Walk(out, *c->gameObject(), path, 1.0f, false, Box{}, 0);
  }
  return lines;
}

}  // namespace engine
