// "N0" number text: digit groups, rounding half away from zero, the separator setting, the caller's
// buffer (too small, exact fit) and the label that shows it.
#include "engine/ui/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::test_support {
namespace {

TEST(NumberFormatTest, GroupsDigitsAndRoundsHalfAwayFromZero) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {-1234, "-1,234"},
      {-999, "-999"},
      {100000, "100,000"},
      {0.5, "1"},
      {1.5, "2"},
      {2.5, "3"},
      {-2.5, "-3"},
      {1234.49, "1,234"},
      {-0.4, "0"},
      {-0.0, "0"},
      {1e15, "1,000,000,000,000,000"},
      {std::nan(""), "NaN"},
      {INFINITY, "Infinity"},
      {-INFINITY, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberFormat::N0(c.value), c.text) << c.value;
}

TEST(NumberFormatTest, IntegersKeepEveryDigit) {
  EXPECT_EQ(NumberFormat::N0(12), "12");
  EXPECT_EQ(NumberFormat::N0(-1234567), "-1,234,567");
  // Past 2^53 a double would lose the last digit.
  EXPECT_EQ(NumberFormat::N0(std::int64_t{9007199254740993}), "9,007,199,254,740,993");
  EXPECT_EQ(NumberFormat::N0(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
  EXPECT_EQ(NumberFormat::N0(std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615");
  EXPECT_EQ(NumberFormat::N0(static_cast<unsigned char>(200)), "200");
}

TEST(NumberFormatTest, SeparatorIsASetting) {
  EXPECT_EQ(NumberFormat::N0(1234567, "."), "1.234.567");
  EXPECT_EQ(NumberFormat::N0(1234567, "\u00a0"), "1\u00a0234\u00a0567");
  EXPECT_EQ(NumberFormat::N0(1234567, ""), "1234567");
  EXPECT_EQ(NumberFormat::N0(1e300).size(), 301u + 100u);  // the largest values fit the room kept
}

TEST(NumberFormatTest, CallersBufferGetsTheTextOrNothing) {
  char buf[10];
  std::memset(buf, 'x', sizeof buf);
  // "1,234,567" is 9 characters: exactly fits with its NUL.
  EXPECT_EQ(NumberFormat::N0(buf, sizeof buf, 1234567), 9u);
  EXPECT_STREQ(buf, "1,234,567");
  // One more digit does not fit: no half-written number.
  EXPECT_EQ(NumberFormat::N0(buf, sizeof buf, 12345678), 0u);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(NumberFormat::N0(buf, 3, std::nan("")), 0u);
  EXPECT_EQ(NumberFormat::N0(nullptr, 0, 5), 0u);
}

class NumberLabelTest : public UiTest {};

TEST_F(NumberLabelTest, LabelShowsTheNumberAndKeepsItsStorage) {
  auto* label = Rect(canvasObject, "score", {540, 960}, {600, 100})->gameObject()->AddComponent<TextLabel>();
  label->setNumberN0(1234567);
  EXPECT_EQ(label->text(), "1,234,567");
  Frame();
  const long shaped = label->shapeCount();
  label->setNumberN0(1234567.2);  // the same text: nothing to shape again
  Frame();
  EXPECT_EQ(label->shapeCount(), shaped);
  label->setNumberN0(std::int64_t{1234567890123456});  // past the short-string room
  const char* storage = label->text().data();
  label->setNumberN0(-7654321098765, " ");
  EXPECT_EQ(label->text(), "-7 654 321 098 765");
  EXPECT_EQ(label->text().data(), storage);  // written into the text's own storage
  Frame();
  EXPECT_GT(label->shapeCount(), shaped);
}

}  // namespace
}  // namespace engine::test_support
