/*
 * Copies images and works out the screen corners a sprite is drawn at, shrinking and centring it
 * within its rectangle when its native shape must be kept.
 */
#include "engine/ui/image.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"

namespace engine {

Component* Image::CloneTo(GameObject& copy) const {
  auto* img = copy.AddComponent<Image>();
  CopyGraphicTo(*img);
  img->sprite = sprite;
  img->fillMethod = fillMethod;
  img->fillAmount_ = fillAmount_;
  img->preserveAspect = preserveAspect;
  return img;
}

void Image::GetDrawnScreenCorners(Vector2 out[4]) const {
  const RectTransform* r = rect();
  if (!r) {
    for (int i = 0; i < 4; ++i) out[i] = {0, 0};
    return;
  }
  r->GetScreenCorners(out);
  if (!preserveAspect) return;
  // The rectangle's sides as vectors (it may be turned); one of them shrinks to the sprite's shape.
  const Vector2 across = out[3] - out[0], up = out[1] - out[0];
  const float w = across.magnitude(), h = up.magnitude();
  // A flat rectangle keeps its corners, as the ratios below would divide by zero.
  if (w <= 0 || h <= 0) return;
  const float aspect = SpriteSizes::Aspect(sprite);
  float sx = 1, sy = 1;
  // For a 200 by 100 rectangle and aspect 1, sx is 0.5, and the sprite starts a quarter of the
  // width in.
  if (w / h > aspect)
    sx = h * aspect / w;
  else
    sy = w / aspect / h;
  const Vector2 origin = out[0] + across * ((1 - sx) * 0.5f) + up * ((1 - sy) * 0.5f);
  out[0] = origin;
  out[1] = origin + up * sy;
  out[2] = origin + across * sx + up * sy;
  out[3] = origin + across * sx;
}

}  // namespace engine
