// Glyph metrics of the game's font (DejaVu Sans), shared by text shaping and the window's drawing.
// Without the font file (or SDL2_ttf) every glyph gets a plain fixed advance.
#pragma once

namespace engine {

class Font {
 public:
  // Horizontal advance of a code point at font size 1.
  static float Advance(char32_t c, bool bold);
  // Height above and depth below the baseline at font size 1.
  static float Ascent();
  static float Descent();
  // The font file for the regular or bold face.
  static const char* FilePath(bool bold);
  // The size the metrics (and the window's glyph images) are taken at.
  static constexpr int kBaseSize = 64;
};

}  // namespace engine
