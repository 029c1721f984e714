// Texture images, render textures and sprites cut from a grid: pixels where they were put, PNG bytes
// that read back the same way up, segments of the right cells, and bad grids or indices refused with
// one warning.
#include "engine/presentation/texture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

TEST(TextureTest, PixelsAreKeptRowsFromTheBottomAndPngReadsBackTheSameWayUp) {
  Texture2D t(4, 3);
  EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f) << "starts transparent";
  t.SetPixel(0, 0, {1, 0, 0, 1});  // bottom left
  t.SetPixel(3, 2, {0, 0, 1, 1});  // top right
  EXPECT_EQ(t.GetPixel(-1, 0).a, 0.0f);
  EXPECT_EQ(t.GetPixel(4, 0).a, 0.0f);
  t.SetPixel(9, 9, {1, 1, 1, 1});  // outside: nothing happens

  std::vector<std::uint8_t> png;
  ASSERT_TRUE(t.EncodeToPNG(png));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> rows(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rows.data(), 0, nullptr));
  ASSERT_EQ(image.width, 4u);
  ASSERT_EQ(image.height, 3u);
  // A PNG's first row is the top one.
  const std::uint8_t* topRight = &rows[(0 * 4 + 3) * 4];
  const std::uint8_t* bottomLeft = &rows[(2 * 4 + 0) * 4];
  EXPECT_EQ(topRight[2], 255);
  EXPECT_EQ(topRight[0], 0);
  EXPECT_EQ(bottomLeft[0], 255);
  EXPECT_EQ(bottomLeft[3], 255);
}

TEST(TextureTest, SizesAreKeptWithinReason) {
  EXPECT_EQ(Texture2D(0, -5).width(), 1);
  LogCapture log;
  Texture2D huge(1 << 30, 2);
  EXPECT_EQ(huge.width(), 8192);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(TextureTest, ABlockCopyIsCutToBothPictures) {
  Texture2D from(4, 4), to(3, 3);
  from.Fill({0, 1, 0, 1});
  to.CopyBlock(from, 2, 2, 4, 4, 1, 1);  // 2 x 2 of it exists in `from`, 2 x 2 room in `to`
  EXPECT_EQ(to.GetPixel(1, 1).g, 1.0f);
  EXPECT_EQ(to.GetPixel(2, 2).g, 1.0f);
  EXPECT_EQ(to.GetPixel(0, 0).a, 0.0f);
}

TEST(TextureTest, SpriteSegmentsAreCellsOfTheGridByIntegerDivision) {
  auto tex = Texture2D::Create(100, 40);
  tex->SetPixel(66, 20, {1, 0, 0, 1});
  struct Case {
    Vector2 grid, coord;
    int x, y, w, h;
  };
  const Case cases[] = {
      {{3, 1}, {0, 0}, 0, 0, 33, 40},         // 100 / 3 = 33
      {{3, 2}, {2, 1}, 66, 20, 33, 20},       // the top right cell
      {{3.7f, 2.2f}, {1, 0}, 33, 0, 33, 20},  // fractions of the grid are dropped
  };
  for (const auto& c : cases) {
    auto s = Sprite::Segment(tex, c.grid, c.coord);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->rect.x, c.x);
    EXPECT_EQ(s->rect.y, c.y);
    EXPECT_EQ(s->rect.width, c.w);
    EXPECT_EQ(s->rect.height, c.h);
    EXPECT_EQ(s->pivot.x, 0.0f);
    EXPECT_EQ(s->pivot.y, 0.0f);
  }
  auto cell = Sprite::Segment(tex, {3, 2}, {2, 1});
  EXPECT_EQ(cell->GetPixel(0, 0).r, 1.0f) << "its own (0, 0) is the texture's (66, 20)";
}

TEST(TextureTest, AGridWithoutCellsOrACellOutsideIsOneWarningAndNoSprite) {
  auto tex = Texture2D::Create(100, 40);
  const std::pair<Vector2, Vector2> bad[] = {{{0, 1}, {0, 0}},  {{3, 0}, {0, 0}},   {{0.5f, 0.5f}, {0, 0}},
                                             {{-2, 3}, {0, 0}}, {{NAN, 1}, {0, 0}}, {{3, 1}, {3, 0}},
                                             {{3, 1}, {-1, 0}}};
  for (const auto& [grid, coord] : bad) {
    LogCapture log;
    EXPECT_EQ(Sprite::Segment(tex, grid, coord), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  }
  LogCapture log;
  EXPECT_EQ(Sprite::Segment(nullptr, {1, 1}, {0, 0}), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(TextureTest, ARenderTextureIndexOutsideTheListIsOneWarning) {
  std::vector<RenderTexturePtr> list = {RenderTexture::Create(8, 8), nullptr, RenderTexture::Create(4, 4)};
  EXPECT_EQ(RenderTexture::Pick(list, 2, "Store")->width(), 4);
  for (int index : {-1, 1, 3, 1000}) {
    LogCapture log;
    EXPECT_EQ(RenderTexture::Pick(list, index, "Store"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("Store"));
  }
}

}  // namespace
}  // namespace engine
