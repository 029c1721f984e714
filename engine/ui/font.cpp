/*
 * Measures glyph advances, ascent and descent through SDL2_ttf at kBaseSize and scales them to
 * size 1, so callers multiply by their own font size. Advance, Ascent and Descent share one
 * Metrics object, set up on first use, which caches an advance once it is measured. If the library
 * or the regular font file cannot be opened, plain metrics stand in.
 */
#include "engine/ui/font.h"

#include <unordered_map>

#include "engine/core/log.h"

#ifdef SHAMBLE_HAVE_SDL2_TTF
#include <SDL_ttf.h>
#endif

namespace engine {

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr float kPlainAdvance = 0.6f;

struct Metrics {
  bool tried = false;
  bool loaded = false;
  float ascent = 0.76f, descent = 0.24f;
  float ascii[2][128] = {};
  std::unordered_map<char32_t, float> other[2];
#ifdef SHAMBLE_HAVE_SDL2_TTF
  TTF_Font* fonts[2] = {nullptr, nullptr};
#endif
};

Metrics& M() {
  static Metrics m;
  if (m.tried) return m;
  // Set before loading starts, so a failure is not retried and logged again on later calls.
  m.tried = true;
  // -1 means not measured yet; 0 would not do, since a newline can measure 0.
  for (auto& face : m.ascii)
    for (float& a : face) a = -1;
#ifdef SHAMBLE_HAVE_SDL2_TTF
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Warning(std::string("Text: the font library did not start (") + TTF_GetError() + "); plain metrics");
    return m;
  }
  m.fonts[0] = TTF_OpenFont(kRegular, Font::kBaseSize);
  m.fonts[1] = TTF_OpenFont(kBold, Font::kBaseSize);
  if (!m.fonts[0]) {
    Log::Warning(std::string("Text: cannot open ") + kRegular + "; plain metrics");
    return m;
  }
  // Without the bold file, bold text uses the regular face's advances.
  if (!m.fonts[1]) m.fonts[1] = m.fonts[0];
  m.loaded = true;
  m.ascent = static_cast<float>(TTF_FontAscent(m.fonts[0])) / Font::kBaseSize;
  m.descent = static_cast<float>(-TTF_FontDescent(m.fonts[0])) / Font::kBaseSize;
#endif
  return m;
}

float Measure(Metrics& m, char32_t c, int face) {
#ifdef SHAMBLE_HAVE_SDL2_TTF
  if (m.loaded) {
    int minx, maxx, miny, maxy, advance = 0;
    // An advance of 40 pixels at size 64 gives 0.625; a failed lookup falls through to the plain
    // value.
    if (TTF_GlyphMetrics32(m.fonts[face], static_cast<Uint32>(c), &minx, &maxx, &miny, &maxy, &advance) == 0)
      return static_cast<float>(advance) / Font::kBaseSize;
  }
#endif
  return c == '\n' ? 0.0f : kPlainAdvance;
}
}  // namespace

float Font::Advance(char32_t c, bool bold) {
  Metrics& m = M();
  int face = bold ? 1 : 0;
  if (c < 128) {
    float& a = m.ascii[face][c];
    if (a < 0) a = Measure(m, c, face);
    return a;
  }
  auto it = m.other[face].find(c);
  if (it != m.other[face].end()) return it->second;
  float a = Measure(m, c, face);
  m.other[face].emplace(c, a);
  return a;
}

float Font::Ascent() {
  return M().ascent;
}
float Font::Descent() {
  return M().descent;
}
const char* Font::FilePath(bool bold) {
  return bold ? kBold : kRegular;
}

}  // namespace engine
