// An image that shows a picture in its rectangle: a render texture (what a camera draws, such as a
// store offer's character), a texture image, or a sprite cut from one; tinted by its colour. Headless
// it only keeps what it shows.
#pragma once
#include <memory>

#include "engine/ui/graphic.h"

namespace engine {

class RenderTexture;
class Texture2D;
class Sprite;

class TextureImage : public Graphic {
 public:
  // What is shown, the first set of: the render texture, the sprite, the texture.
  std::shared_ptr<RenderTexture> renderTexture;
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Texture2D> texture;

  // The picture shown and the part of it (pixels from its bottom left); false when nothing is set.
  bool Source(const Texture2D*& picture, int& x, int& y, int& w, int& h) const;
  // A number that changes when the picture shown does (the window uploads it again then).
  std::uint64_t sourceVersion() const;

  Component* CloneTo(GameObject& copy) const override;
};

}  // namespace engine
