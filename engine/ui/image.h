// A sprite drawn in its rectangle, tinted by its colour, optionally filled only partly (bars and
// radial timers). Until art exists a sprite is a name and the window paints a coloured shape.
#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  std::string sprite;
  FillMethod fillMethod = FillMethod::None;
  // Share of the shape shown, 0..1 (from the left, the bottom, or clockwise from the top).
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = Mathf::Clamp01(f); }
  // On: the sprite is drawn in its native shape (SpriteSizes), as large as fits the rectangle and
  // centred in it; hits still take the whole rectangle.
  bool preserveAspect = false;

  // Where the image is drawn, in screen pixels: bottom left, top left, top right, bottom right.
  void GetDrawnScreenCorners(Vector2 out[4]) const;
  // Copying a live object (Templates::Instantiate): the same sprite, look and fill.
  Component* CloneTo(GameObject& copy) const override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine
