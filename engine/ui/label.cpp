/*
 * Turns text with simple markup into positioned character quads, and measures it without building
 * them. Setters that find a new value call Changed, which marks both the mesh and the preferred
 * size stale; ShapeIfNeeded rebuilds when the label is dirty or its rectangle has a new size.
 * Building and measuring both run Shape, so they break lines by the same rules. Shape refills
 * chars_ and lineWidths_ either way, but touches vertices_ just when it writes quads.
 */
#include "engine/ui/label.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
constexpr int kStack = 8;

// Decodes one UTF-8 code point at text[i], advancing i; a broken byte reads as U+FFFD.
char32_t NextCodePoint(const std::string& text, size_t& i) {
  auto b = static_cast<unsigned char>(text[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F, so cp
  // goes 0x2, 0x82, 0x20AC.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so the next call decodes it as a character of its own.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return cp;
}

bool Is(const char* tag, int len, const char* name) {
  return static_cast<int>(std::strlen(name)) == len && std::strncmp(tag, name, len) == 0;
}

bool StartsWith(const char* tag, int len, const char* prefix) {
  int n = static_cast<int>(std::strlen(prefix));
  return len >= n && std::strncmp(tag, prefix, n) == 0;
}

Color NamedColor(const char* v, int len, Color fallback) {
  // Quotes are optional: "red" in quotes shrinks from 5 characters to 3 before the lookup.
  if (len > 0 && v[0] == '"' && v[len - 1] == '"' && len >= 2) {
    ++v;
    len -= 2;
  }
  if (len > 0 && v[0] == '#') return ColorFromHex(v, len, fallback);
  struct Named {
    const char* name;
    Color c;
  };
  static const Named names[] = {{"white", {1, 1, 1}},     {"black", {0, 0, 0}},
                                {"red", {1, 0, 0}},       {"green", {0, 1, 0}},
                                {"blue", {0, 0, 1}},      {"yellow", {1, 0.92f, 0.016f}},
                                {"orange", {1, 0.5f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}};
  for (const auto& n : names)
    if (Is(v, len, n.name)) return n.c;
  return fallback;
}

// Parses a number at v (len chars); false when it is not one.
bool Number(const char* v, int len, float& out, bool& percent) {
  percent = len > 0 && v[len - 1] == '%';
  if (percent) --len;
  if (len <= 0 || len > 15) return false;
  // The value sits inside the label's text with no terminator after it, so strtof needs this copy;
  // 15 characters plus the zero fill it.
  char buf[16];
  std::memcpy(buf, v, len);
  buf[len] = 0;
  char* end = nullptr;
  out = std::strtof(buf, &end);
  // The whole value must be used up, so "12px" is refused, as is a negative size.
  return end == buf + len && out >= 0;
}
}  // namespace

void TextLabel::Changed() {
  dirty_ = true;
  preferredDirty_ = true;
  if (gameObject()) UiSystem::MarkDirty(gameObject(), false);
}

void TextLabel::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  Changed();
}

// Reservations only grow. Text gets two bytes per character, and vertices four per character to
// match the quads, so text within these bounds can be reshaped without these buffers growing.
void TextLabel::ReserveText(int characters, int lines) {
  reservedCharacters_ = std::max(reservedCharacters_, characters);
  reservedLines_ = std::max(reservedLines_, lines);
  const auto n = static_cast<std::size_t>(std::max(reservedCharacters_, 0));
  text_.reserve(n * 2);
  chars_.reserve(n);
  vertices_.reserve(n * 4);
  // Four numbers per line (see Shape).
  lineWidths_.reserve(static_cast<std::size_t>(std::max(reservedLines_, 1)) * 4);
}

Component* TextLabel::CloneTo(GameObject& copy) const {
  auto* l = copy.AddComponent<TextLabel>();
  // Reserved room is asked for again because copying the text does not carry over the buffers'
  // capacity.
  if (reservedCharacters_ > 0 || reservedLines_ > 0) l->ReserveText(reservedCharacters_, reservedLines_);
  CopyGraphicTo(*l);
  l->text_ = text_;
  l->fontSize_ = fontSize_;
  l->align_ = align_;
  l->wrap_ = wrap_;
  l->rich_ = rich_;
  l->fontAsset_ = fontAsset_;
  l->Changed();
  return l;
}

void TextLabel::SetTextChars(std::string_view t) {
  if (t == text_) return;
  text_.assign(t.data(), t.size());  // keeps the text's storage
  Changed();
}
void TextLabel::setFontSize(float s) {
  if (s == fontSize_) return;
  fontSize_ = s;
  Changed();
}
void TextLabel::setAlignment(TextAlign a) {
  if (a == align_) return;
  align_ = a;
  Changed();
}
void TextLabel::setWordWrap(bool on) {
  if (on == wrap_) return;
  wrap_ = on;
  Changed();
}
void TextLabel::setRichText(bool on) {
  if (on == rich_) return;
  rich_ = on;
  Changed();
}

void TextLabel::OnEnable() {
  Graphic::OnEnable();
  Changed();
}

// A resized rectangle counts even when the text is unchanged, since wrapping and alignment depend
// on its size.
bool TextLabel::needsShaping() const {
  if (dirty_) return true;
  const RectTransform* r = GetComponent<RectTransform>();
  return r && !(r->rectSize() == shapedFor_);
}

void TextLabel::ShapeIfNeeded() {
  if (needsShaping()) ForceMeshUpdate();
}

void TextLabel::ForceMeshUpdate() {
  const RectTransform* r = GetComponent<RectTransform>();
  Vector2 size = r ? r->rectSize() : Vector2{0, 0};
  // Width 0 tells Shape not to wrap.
  Shape(wrap_ ? size.x : 0.0f, true);
  dirty_ = false;
  shapedFor_ = size;
  ++shapeCount_;
  ++vertexVersion_;
}

float TextLabel::preferredWidth() const {
  if (preferredDirty_) {
    preferred_.x = const_cast<TextLabel*>(this)->Shape(0.0f, false).x;
    // -1 marks the height as unknown, so preferredHeight measures it when asked.
    preferred_.y = -1;
    preferredDirty_ = false;
  }
  return preferred_.x;
}

float TextLabel::preferredHeight() const {
  // Called for its side effect: after a change it resets the stored height to -1, which the test
  // below relies on.
  preferredWidth();
  const RectTransform* r = GetComponent<RectTransform>();
  float w = wrap_ && r ? r->rectSize().x : 0.0f;
  // The height depends on the width the text wraps at.
  if (preferred_.y < 0 || w != preferredHeightWidth_) {
    preferred_.y = const_cast<TextLabel*>(this)->Shape(w, false).y;
    preferredHeightWidth_ = w;
  }
  return preferred_.y;
}

Vector2 TextLabel::Shape(float width, bool writeQuads) {
  chars_.clear();
  lineWidths_.clear();
  Color colors[kStack];
  float sizes[kStack];
  int colorDepth = 0, sizeDepth = 0, boldDepth = 0;
  colors[0] = color();
  sizes[0] = fontSize_;
  // Pass 1: characters with their style.
  for (size_t i = 0; i < text_.size();) {
    if (rich_ && text_[i] == '<') {
      size_t close = text_.find('>', i + 1);
      // A '<' with no '>' after it is shown as plain text.
      if (close != std::string::npos) {
        const char* tag = text_.data() + i + 1;
        int len = static_cast<int>(close - i - 1);
        bool known = true;
        float n = 0;
        bool percent = false;
        if (Is(tag, len, "b")) {
          ++boldDepth;
        } else if (Is(tag, len, "/b")) {
          if (boldDepth > 0) --boldDepth;
        } else if (Is(tag, len, "i") || Is(tag, len, "/i") || Is(tag, len, "u") || Is(tag, len, "/u") ||
                   Is(tag, len, "s") || Is(tag, len, "/s")) {
        } else if (StartsWith(tag, len, "color=")) {
          // An unknown colour repeats the current one and is still pushed while there is room, so
          // its closing tag has an entry to pop.
          Color c = NamedColor(tag + 6, len - 6, colors[colorDepth]);
          if (colorDepth + 1 < kStack) colors[++colorDepth] = c;
        } else if (Is(tag, len, "/color")) {
          if (colorDepth > 0) --colorDepth;
        } else if (StartsWith(tag, len, "alpha=") && len - 6 == 3 && tag[6] == '#') {
          // "#AA": the alpha as one hex byte, the colour kept.
          Color c = colors[colorDepth];
          // "80" gives 128/255, about 0.502. The result goes on the same stack as colours, so a
          // closing colour or alpha tag removes whichever was pushed last.
          c.a = static_cast<float>(std::strtol(std::string(tag + 7, 2).c_str(), nullptr, 16)) / 255.0f;
          if (colorDepth + 1 < kStack) colors[++colorDepth] = c;
        } else if (Is(tag, len, "/alpha")) {
          if (colorDepth > 0) --colorDepth;
        } else if (StartsWith(tag, len, "size=") && Number(tag + 5, len - 5, n, percent)) {
          // A percentage refers to the label's own font size, not the enclosing tag's: with font
          // size 40, "150%" gives 60 even inside another size tag.
          if (sizeDepth + 1 < kStack) sizes[++sizeDepth] = percent ? fontSize_ * n / 100.0f : n;
        } else if (Is(tag, len, "/size")) {
          if (sizeDepth > 0) --sizeDepth;
        } else {
          // Unknown tags, and sizes that are not numbers, are left in the text and shown
          // literally.
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    char32_t cp = NextCodePoint(text_, i);
    if (cp == '\r') continue;
    CharacterInfo ci;
    ci.character = cp;
    ci.isVisible = !(cp == ' ' || cp == '\n' || cp == '\t' || cp == 0xA0);
    ci.bold = boldDepth > 0;
    ci.fontSize = sizes[sizeDepth];
    ci.color = colors[colorDepth];
    ci.tinted = colorDepth > 0;
    // Spaces and newlines get four vertices too, so character k starts at vertex k * 4; pass 3
    // counts on this.
    ci.vertexIndex = static_cast<int>(chars_.size()) * 4;
    chars_.push_back(ci);
  }
  // Pass 2: lines. Each character's pen x goes into a vertex slot for now (x of its first vertex).
  const int count = static_cast<int>(chars_.size());
  if (writeQuads) vertices_.assign(static_cast<size_t>(count) * 4, Vector3{});
  float pen = 0, widest = 0, height = 0;
  int lineStart = 0, lastSpace = -1;
  auto advance = [&](int k) {
    const CharacterInfo& c = chars_[k];
    return c.character == '\n' ? 0.0f
                               : Font::Advance(c.character == '\t' ? U' ' : c.character, c.bold) * c.fontSize;
  };
  auto lineHeight = [&](float maxSize) {
    return (maxSize > 0 ? maxSize : fontSize_) * (Font::Ascent() + Font::Descent());
  };
  // Lines as [start, end) ranges kept in lineWidths_ as triples: start, end, width, max size.
  auto endLine = [&](int end, int next) {
    float w = 0, maxSize = 0;
    // Trailing blanks are left out of the width, so right-aligned or centred text lines up by its
    // last visible character. Their font size still counts towards the line's height.
    int lastShown = end;
    while (lastShown > lineStart && !chars_[lastShown - 1].isVisible) --lastShown;
    for (int k = lineStart; k < end; ++k) {
      if (k < lastShown) w += advance(k);
      maxSize = std::max(maxSize, chars_[k].fontSize);
    }
    lineWidths_.push_back(static_cast<float>(lineStart));
    lineWidths_.push_back(static_cast<float>(end));
    lineWidths_.push_back(w);
    lineWidths_.push_back(maxSize);
    widest = std::max(widest, w);
    height += lineHeight(maxSize);
    lineStart = next;
    lastSpace = -1;
    pen = 0;
    for (int k = lineStart; k < next; ++k) pen += advance(k);
  };
  for (int k = 0; k < count; ++k) {
    const CharacterInfo& c = chars_[k];
    if (c.character == '\n') {
      endLine(k + 1, k + 1);
      continue;
    }
    float a = advance(k);
    // Blanks may hang past the edge without causing a break. Requiring k > lineStart puts at least
    // one character on a line, even when a glyph is wider than the rectangle.
    if (width > 0 && c.isVisible && pen + a > width + 0.01f && k > lineStart) {
      if (lastSpace >= lineStart) {
        endLine(lastSpace + 1, lastSpace + 1);
        pen = 0;
        // Characters after the space move to the new line, so their advances are summed again.
        // With advances of 2 and width 9, "ab cde" breaks at d; c moves down and pen restarts at
        // 2.
        for (int j = lineStart; j < k; ++j) pen += advance(j);
      } else {
        endLine(k, k);
      }
    }
    if (!c.isVisible) lastSpace = k;
    pen += a;
  }
  // Empty text still yields one line, and a final newline adds an empty one, each as tall as the
  // label's font size.
  if (lineStart < count || count == 0 || (count > 0 && chars_[count - 1].character == '\n'))
    endLine(count, count);
  Vector2 used{widest, height};
  if (!writeQuads) return used;

  // Pass 3: quads, aligned in the rectangle.
  const RectTransform* r = GetComponent<RectTransform>();
  Vector2 mn = r ? r->rectMin() : Vector2{0, 0};
  Vector2 size = r ? r->rectSize() : used;
  // The alignment's number encodes a grid: the remainder by 3 picks left, centre or right, the
  // quotient top, middle or bottom.
  int col = static_cast<int>(align_) % 3, row = static_cast<int>(align_) / 3;
  float top = mn.y + size.y;
  // With y upwards, a rectangle from 0 to 100 and text 40 high, the text's top is at 100 for the
  // top row, 70 for the middle and 40 for the bottom.
  if (row == 1) top = mn.y + (size.y + height) * 0.5f;
  if (row == 2) top = mn.y + height;
  const float ascent = Font::Ascent(), descent = Font::Descent();
  for (size_t l = 0; l + 3 < lineWidths_.size(); l += 4) {
    int s = static_cast<int>(lineWidths_[l]), e = static_cast<int>(lineWidths_[l + 1]);
    float w = lineWidths_[l + 2], maxSize = lineWidths_[l + 3];
    if (maxSize <= 0) maxSize = fontSize_;
    // The line's largest size sets the baseline, so smaller characters beside it stand on the same
    // line.
    float baseline = top - ascent * maxSize;
    float x = mn.x + (col == 0 ? 0.0f : col == 1 ? (size.x - w) * 0.5f : size.x - w);
    for (int k = s; k < e; ++k) {
      const CharacterInfo& c = chars_[k];
      float a = advance(k);
      float y0 = baseline - descent * c.fontSize, y1 = baseline + ascent * c.fontSize;
      Vector3* v = &vertices_[static_cast<size_t>(k) * 4];
      v[0] = {x, y0, 0};
      v[1] = {x, y1, 0};
      v[2] = {x + a, y1, 0};
      v[3] = {x + a, y0, 0};
      x += a;
    }
    top -= lineHeight(maxSize);
  }
  return used;
}

}  // namespace engine
