// The rich-text label: text with tags (<b>, <i>, <color=#RRGGBB>, <size=N> or <size=N%>, <alpha=#AA>),
// shaped into one quad per character that animated text may read and move.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/number_format.h"

namespace engine {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// One shaped character: its code point, whether it shows, and where its quad's four vertices start.
struct CharacterInfo {
  char32_t character = 0;
  bool isVisible = false;
  bool bold = false;
  int materialReferenceIndex = 0;
  int vertexIndex = 0;
  float fontSize = 0;
  // The colour of a <color> or <alpha> tag (tinted), else the label's colour when it was shaped.
  Color color;
  bool tinted = false;
};

class TextLabel : public Graphic, public LayoutSource {
 public:
  const std::string& text() const { return text_; }
  // Shaping happens again only when the text differs.
  void setText(std::string t);
  // The same from characters, keeping the text's storage: no allocation once the text has had room
  // for as many characters (rollers and countdowns put their texts together in a buffer of their own).
  void setTextView(std::string_view t) { SetTextChars(t); }
  // The text as a number in "N0" (digit groups, no decimals; NumberFormat), for scores and prices
  // that change every frame: no allocation once the text has had room for as many characters.
  template <class T>
  void setNumberN0(T value, std::string_view separator = ",") {
    char buf[NumberFormat::kMaxN0];
    SetTextChars(std::string_view(buf, NumberFormat::N0(buf, sizeof buf, value, separator)));
  }
  // Keeps room for a text of `characters` characters on up to `lines` lines (and twice as many bytes
  // of text, for tags and letters of more than one byte): shaping a text that fits, set with
  // setTextView, allocates nothing. For labels whose text changes in play (banners, counters); a copy
  // keeps the same room.
  void ReserveText(int characters, int lines = 4);
  float fontSize() const { return fontSize_; }
  void setFontSize(float s);
  TextAlign alignment() const { return align_; }
  void setAlignment(TextAlign a);
  bool wordWrap() const { return wrap_; }
  void setWordWrap(bool on);
  bool richText() const { return rich_; }
  void setRichText(bool on);
  // The font asset by name (affordable or not prices swap it); the window draws every one in DejaVu.
  const std::string& fontAsset() const { return fontAsset_; }
  void setFontAsset(std::string f) { fontAsset_ = std::move(f); }

  // Shapes now: fresh quads (moved vertices go back to their places).
  void ForceMeshUpdate();
  // Shapes only if the text, its style or the rectangle's size changed since the last shaping (the
  // layout pass and the window call this).
  void ShapeIfNeeded();
  // Characters of the shaped text, tags removed (line breaks and spaces count, invisible).
  int characterCount() const { return static_cast<int>(chars_.size()); }
  const CharacterInfo& characterInfo(int i) const { return chars_[i]; }
  // Four vertices per character in order bottom left, top left, top right, bottom right, in the
  // label's rectangle space (origin at the pivot). Write them and call UpdateVertexData to show them.
  std::vector<Vector3>& vertices() { return vertices_; }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  // The window draws the vertices as they are now (until the next shaping replaces them).
  void UpdateVertexData() { ++vertexVersion_; }
  unsigned vertexVersion() const { return vertexVersion_; }
  // How many times the text was shaped (a label that does not change is not shaped again).
  long shapeCount() const { return shapeCount_; }
  bool needsShaping() const;

  float minWidth() const override { return 0; }
  float preferredWidth() const override;
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float preferredHeight() const override;
  float flexibleHeight() const override { return -1; }
  int layoutPriority() const override { return 0; }

  // When enabled on an active object: shaping and layout are due.
  void OnEnable() override;
  // Copying a live object (Templates::Instantiate): the same text, style and look (shaped afresh).
  Component* CloneTo(GameObject& copy) const override;

 private:
  void Changed();
  void SetTextChars(std::string_view t);
  // Shapes into chars_/vertices_ for a rectangle `width` wide (no wrapping at width <= 0); returns
  // the size the text takes.
  Vector2 Shape(float width, bool writeQuads);
  std::string text_;
  float fontSize_ = 36;
  TextAlign align_ = TextAlign::Center;
  bool wrap_ = true;
  bool rich_ = true;
  std::string fontAsset_;
  std::vector<CharacterInfo> chars_;
  std::vector<Vector3> vertices_;
  std::vector<float> lineWidths_;
  bool dirty_ = true;
  Vector2 shapedFor_{-1, -1};
  mutable Vector2 preferred_{-1, -1};
  mutable bool preferredDirty_ = true;
  mutable float preferredHeightWidth_ = -1;
  unsigned vertexVersion_ = 0;
  long shapeCount_ = 0;
  int reservedCharacters_ = 0, reservedLines_ = 0;
};

}  // namespace engine
