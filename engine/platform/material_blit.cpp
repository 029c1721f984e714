#include "engine/platform/material_blit.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/presentation/material.h"

#ifdef SHAMBLE_HAVE_SDL2
#include <SDL.h>
#endif

namespace engine {

#ifdef SHAMBLE_HAVE_SDL2
namespace {
// The factor a channel is multiplied by: the tint's, faded towards 1 as its alpha falls.
Uint8 Factor(float tint, float alpha) {
  const float f = 1.0f - alpha + alpha * Mathf::Clamp01(tint);
  return static_cast<Uint8>(std::lround(255.0f * Mathf::Clamp01(f)));
}
}  // namespace

void BlitThroughMaterial(SDL_Renderer* renderer, const Material& material, int width, int height) {
  if (!renderer || width <= 0 || height <= 0) return;
  const bool main = material.HasProperty("_Color");
  if (!main && !material.HasProperty("_TintColor")) return;  // a plain copy of the picture onto itself
  const Color tint = material.GetColor(main ? "_Color" : "_TintColor");
  const float alpha = Mathf::Clamp01(tint.a);
  // Modulating blend: destination = destination x colour, the copy and the tint in one fill.
  SDL_BlendMode before = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer, &before);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_MOD);
  SDL_SetRenderDrawColor(renderer, Factor(tint.r, alpha), Factor(tint.g, alpha), Factor(tint.b, alpha), 255);
  const SDL_Rect all{0, 0, width, height};
  SDL_RenderFillRect(renderer, &all);
  SDL_SetRenderDrawBlendMode(renderer, before);
}
#else
void BlitThroughMaterial(SDL_Renderer*, const Material&, int, int) {}
#endif

}  // namespace engine
