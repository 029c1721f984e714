/*
 * Checks the nesting limit for JSON text and the parser that applies it. WithinDepth is tried on
 * texts with a given limit, then Parse is checked for its result codes and for what it leaves in
 * the output value.
 */
#include "engine/core/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Only depth is judged, not validity: 32 unclosed brackets would pass a limit of 32. Objects and
// arrays share one count, so {"a": [[1]]} has depth 3.
TEST(JsonText, DepthIsCountedOutsideStringsOnly) {
  struct Case {
    std::string text;
    int limit;
    bool within;
  };
  const Case cases[] = {
      {"1", 0, true},
      {"[]", 0, false},
      {"[]", 1, true},
      {"{\"a\": [[1]], \"b\": {}}", 3, true},
      {"{\"a\": [[1]], \"b\": {}}", 2, false},
      {"[\"[[[[[[\", \"{{{{\"]", 1, true},  // brackets inside strings do not count
      {"[\"\\\"[[[[\"]", 1, true},          // nor after an escaped quote
      {"[\"\\\\\", [[1]]]", 2, false},      // an escaped backslash ends the string
      {"]]]]]][[", 2, true},                // stray closers never lower the count below 0
      {std::string(100000, '['), 32, false},
      {std::string(32, '[') + std::string(32, ']'), 32, true},
      {std::string(33, '{'), 32, false},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonText::WithinDepth(c.text, c.limit), c.within) << c.text;
}

TEST(JsonText, ParseRefusesDeepTextBeforeParsingAndNeverThrows) {
  // Starts as a number, so the null check below shows that a refused text clears the old value.
  nlohmann::ordered_json out = 5;
  std::string error;
  EXPECT_EQ(JsonText::Parse("{\"Zzz\": " + std::string(100000, '[') + std::string(100000, ']') + "}", out),
            JsonText::Result::TooDeep);
  EXPECT_TRUE(out.is_null());
  EXPECT_EQ(JsonText::Parse("{\"a\": ", out, &error), JsonText::Result::Invalid);
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(out.is_null());
  ASSERT_EQ(JsonText::Parse("{\"b\": [1, {\"c\": 2}]}", out), JsonText::Result::Ok);
  EXPECT_EQ(out["b"][1]["c"], 2);
  nlohmann::json plain;
  // The text opens 41 brackets and closes one, yet the result is TooDeep, not Invalid: depth is
  // judged first.
  EXPECT_EQ(JsonText::Parse("[" + std::string(40, '[') + "]", plain), JsonText::Result::TooDeep);
}

}  // namespace
}  // namespace engine
