// The window's copy of its picture through a material (a camera's image pass), on any SDL renderer.
#pragma once

struct SDL_Renderer;

namespace engine {

class Material;

// Copies what `renderer` has drawn over the `width` x `height` pixels from its top left back onto
// itself through `material`: each colour multiplied by the material's "_Color" (or "_TintColor"),
// mixed with the unmodulated picture by that colour's alpha. A material with neither colour names no
// effect: a plain copy, so the picture stays as it is.
void BlitThroughMaterial(SDL_Renderer* renderer, const Material& material, int width, int height);

}  // namespace engine
