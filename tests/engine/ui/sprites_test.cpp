// The sprite size record read forgivingly, and the corners an image keeping its aspect is drawn at
// when its rectangle is turned.
#include "engine/ui/sprites.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

class SpritesTest : public UiTest {};

TEST_F(SpritesTest, RecordKeepsGoodEntriesAndLogsTheBadOnes) {
  LogCapture log;
  const auto j = nlohmann::ordered_json::parse(R"({"sizes": {
      "Wide": {"width": 300, "height": 100},
      "Zero": {"width": 0, "height": 10},
      "Text": {"width": "big", "height": 10},
      "Bare": 7}})");
  Resources::Put("sprites", j.get<SpriteSizes>());
  EXPECT_EQ(SpriteSizes::NativeSize("Wide"), Vector2(300, 100));
  EXPECT_FLOAT_EQ(SpriteSizes::Aspect("Wide"), 3.0f);
  for (const char* name : {"Zero", "Text", "Bare", "Unlisted"})
    EXPECT_FLOAT_EQ(SpriteSizes::Aspect(name), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains("sprites.json: sizes.Text"));

  const auto notATable = nlohmann::ordered_json::parse(R"([1, 2])");
  EXPECT_TRUE(notATable.get<SpriteSizes>().sizes.empty());
  EXPECT_TRUE(log.Contains("expected an object \"sizes\""));
}

TEST_F(SpritesTest, TheAuthoredRecordLoads) {
  LogCapture log;
  EXPECT_FLOAT_EQ(SpriteSizes::Aspect("Coin"), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SpritesTest, ATurnedRectangleShrinksAlongItsOwnSide) {
  SpriteSizes sizes;
  sizes.sizes["Wide"] = {200, 100};
  Resources::Put("sprites", sizes);
  auto* img = AddImage(canvasObject, "Img", {500, 500}, {100, 100});
  img->sprite = "Wide";
  img->preserveAspect = true;
  img->transform().setLocalEulerAngles({0, 0, 90});  // the rectangle's width now points up
  Frame();
  Vector2 c[4];
  img->GetDrawnScreenCorners(c);
  const float k = canvas->scaleFactor();
  // 100 along the turned width, 50 along the turned height, centred on the rectangle's centre.
  EXPECT_NEAR((c[3] - c[0]).magnitude(), 100 * k, 0.01f);
  EXPECT_NEAR((c[1] - c[0]).magnitude(), 50 * k, 0.01f);
  EXPECT_NEAR(((c[0] + c[2]) * 0.5f - Vector2(500, 500) * k).magnitude(), 0, 0.01f);
}

}  // namespace
}  // namespace engine::test_support
