/*
 * Picks the picture to show from up to three sources; Source and sourceVersion must test them in
 * the same order, or the version would describe a different picture.
 */
#include "engine/ui/texture_image.h"

#include "engine/presentation/texture.h"

namespace engine {

bool TextureImage::Source(const Texture2D*& picture, int& x, int& y, int& w, int& h) const {
  if (renderTexture) {
    picture = &renderTexture->picture();
    x = y = 0;
    w = picture->width();
    h = picture->height();
    return true;
  }
  // A sprite without a texture is passed over in favour of the plain texture. One with an empty
  // rect is not: the result is then false.
  if (sprite && sprite->texture) {
    picture = sprite->texture.get();
    x = sprite->rect.x;
    y = sprite->rect.y;
    w = sprite->rect.width;
    h = sprite->rect.height;
    return w > 0 && h > 0;
  }
  if (texture) {
    picture = texture.get();
    x = y = 0;
    w = picture->width();
    h = picture->height();
    return true;
  }
  return false;
}

std::uint64_t TextureImage::sourceVersion() const {
  if (renderTexture) return renderTexture->version();
  if (sprite && sprite->texture) return sprite->texture->version();
  if (texture) return texture->version();
  return 0;
}

Component* TextureImage::CloneTo(GameObject& copy) const {
  auto* img = copy.AddComponent<TextureImage>();
  CopyGraphicTo(*img);
  // The pointers are shared, so both images show the same picture objects.
  img->renderTexture = renderTexture;
  img->sprite = sprite;
  img->texture = texture;
  return img;
}

}  // namespace engine
