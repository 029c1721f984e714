/*
 * Checks the conversion rules of Utils: path lookup in a JSON tree, the typed readers and the
 * vector writer, enum names, midnights, date conversion and random text. The table-driven cases
 * wrap a JSON literal as the value of "v", read it through ParseJson and compare both the returned
 * flag and the output. Outputs mostly start with a leftover value, so a failed read is seen to
 * overwrite it with zero, empty or null instead of leaving it alone. The date and random cases
 * first set shared engine state, the local offset and the random seed.
 */
#include "foundation/common/utils.h"

#include <gtest/gtest.h>

#include <cctype>

#include "engine/services/device_clock.h"
#include "engine/services/random.h"

namespace shamble {
namespace {

using Json = Utils::Json;

// A path is split at "/", and each segment picks a child by name or by position. "a/b/1" goes from
// "a" to its list "b" and then to element 1, which is 20.
TEST(UtilsPath, FollowsNamesAndPositions) {
  Json tree = Json::parse(R"({"a":{"b":[10,20]},"n":null,"s":"x"})");
  const Json* out = nullptr;
  ASSERT_TRUE(Utils::GetJsonData(tree, "a/b/1", out));
  EXPECT_EQ(*out, 20);
  ASSERT_TRUE(Utils::GetJsonData(tree, "a/0/0", out));  // position 0 of the object "a" is "b"
  EXPECT_EQ(*out, 10);
  ASSERT_TRUE(Utils::GetJsonData(tree, "2", out));  // the top object by position
  EXPECT_EQ(*out, "x");
  // "1" reaches "n", whose value is null: that counts as nothing found.
  for (const char* failing : {"a/b/2", "a/c", "a/b/-1", "s/0", "s/x", "n", "1", "", "a//b", "a/b/1/0"}) {
    // The failures cover a position past the end (2 in a list of two), an unknown name, a negative
    // position, a step into text or a number, and an empty segment that matches no name.
    SCOPED_TRACE(failing);
    EXPECT_FALSE(Utils::GetJsonData(tree, failing, out));
    // On the first pass the pointer still refers to "x" from the lookup above, so this shows that
    // a failure clears it.
    EXPECT_EQ(out, nullptr);
  }
}

// "/x" is read as the two names "" and "x". A leading slash therefore does not stand for the root:
// it needs a member whose name is empty.
TEST(UtilsPath, EmptySegmentsAreNames) {
  Json tree = Json::parse(R"({"":{"x":1}})");
  const Json* out = nullptr;
  ASSERT_TRUE(Utils::GetJsonData(tree, "/x", out));
  EXPECT_EQ(*out, 1);
}

// The reader table: value stored under "v", whether it is accepted, and what comes out.
TEST(UtilsReaders, IntCoercion) {
  struct Case {
    const char* json;
    bool ok;
    std::int32_t value;
  };
  // Text is trimmed and may carry a sign, but it has to be a whole number without separators. A
  // JSON number written as 12.0 is refused even though its value is integral, and values outside
  // 32 bits are refused instead of being wrapped.
  const Case cases[] = {
      {"12", true, 12},
      {"\"12\"", true, 12},
      {"\" -7 \"", true, -7},
      {"\"+3\"", true, 3},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"12.0", false, 0},
      {"\"12.5\"", false, 0},
      {"\"1,000\"", false, 0},
      {"true", false, 0},
      {"[1]", false, 0},
      {"\"\"", false, 0},
      {"5000000000", false, 0},
      {"\"2147483648\"", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // The literal is spliced in unquoted, so the quotes inside a case decide whether the reader
    // meets text or a number.
    Json tree = Json::parse(std::string("{\"v\":") + c.json + "}");
    // 99 is no expected value, so a reader that returned without writing would be noticed in
    // accepted and rejected rows alike.
    std::int32_t out = 99;
    EXPECT_EQ(Utils::ParseJson(tree, "v", out), c.ok);
    EXPECT_EQ(out, c.value);
  }
}

TEST(UtilsReaders, BoolCoercion) {
  struct Case {
    const char* json;
    bool ok;
    bool value;
  };
  // Case does not matter in boolean text, but blanks do: " true" is refused here, while the
  // integer reader accepts " -7 ". The number 1 is not taken as true.
  const Case cases[] = {
      {"true", true, true},        {"false", true, false},    {"\"TRUE\"", true, true},
      {"\"False\"", true, false},  {"\"yes\"", false, false}, {"1", false, false},
      {"\" true\"", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Json tree = Json::parse(std::string("{\"v\":") + c.json + "}");
    // Starting from true makes the rejected rows prove that false is written on failure.
    bool out = true;
    EXPECT_EQ(Utils::ParseJson(tree, "v", out), c.ok);
    EXPECT_EQ(out, c.value);
  }
}

TEST(UtilsReaders, DoubleAndFloatCoercion) {
  struct Case {
    const char* json;
    bool ok;
    double value;
  };
  // Commas are dropped before the number is read, so " -1,234.5e1 " becomes -1234.5e1, which is
  // -12345. Text whose value exceeds the range of a double, such as 1e400, is refused instead of
  // giving infinity.
  const Case cases[] = {
      {"2", true, 2.0},
      {"2.5", true, 2.5},
      {"5000000000", true, 5e9},
      {"18446744073709551615", true, 18446744073709551615.0},
      {"\"2.5\"", true, 2.5},
      {"\" -1,234.5e1 \"", true, -12345.0},
      {"\"+.5\"", true, 0.5},
      {"\"5.\"", true, 5.0},
      {"\"1e400\"", false, 0},
      {"\"2,5\"", true, 25.0},  // "," is a thousands separator, never the decimal point
      {"\"abc\"", false, 0},
      {"\"1e\"", false, 0},
      {"\".\"", false, 0},
      {"\"NaN\"", false, 0},
      {"\"Infinity\"", false, 0},
      {"true", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Json tree = Json::parse(std::string("{\"v\":") + c.json + "}");
    double d = 7;
    EXPECT_EQ(Utils::ParseJson(tree, "v", d), c.ok);
    EXPECT_EQ(d, c.value);
    // The float reader must accept and refuse exactly the same rows; its result is the double
    // value narrowed.
    float f = 7;
    EXPECT_EQ(Utils::ParseJson(tree, "v", f), c.ok);
    EXPECT_EQ(f, static_cast<float>(c.value));
  }
}

TEST(UtilsReaders, LongAndTextCoercion) {
  Json tree = Json::parse(R"({"a":5,"b":5000000000,"c":"5","d":-9223372036854775808,"e":9223372036854775808,
                              "f":1.0,"s":"x","t":5})");
  std::int64_t l = 1;
  EXPECT_TRUE(Utils::ParseJson(tree, "a", l));
  EXPECT_EQ(l, 5);
  EXPECT_TRUE(Utils::ParseJson(tree, "b", l));
  EXPECT_EQ(l, 5000000000);
  EXPECT_TRUE(Utils::ParseJson(tree, "d", l));
  EXPECT_EQ(l, INT64_MIN);
  // The 64-bit reader is stricter than the 32-bit one: it refuses the text "5". "e" is one above
  // the largest 64-bit signed value, and "f" is refused for being written as 1.0.
  for (const char* rejected : {"c", "e", "f", "missing"}) {
    SCOPED_TRACE(rejected);
    EXPECT_FALSE(Utils::ParseJson(tree, rejected, l));
    // The first pass enters with INT64_MIN left from "d", so zero here means the output was reset.
    EXPECT_EQ(l, 0);
  }
  std::string s = "old";
  EXPECT_TRUE(Utils::ParseJson(tree, "s", s));
  EXPECT_EQ(s, "x");
  EXPECT_FALSE(Utils::ParseJson(tree, "t", s));  // a number is no text
  EXPECT_EQ(s, "");
}

// A list read that fails keeps the elements before the offending one: [1,"x",3] returns false and
// leaves {1}, with 3 not taken. Callers must check the flag, since a non-empty list does not mean
// success. Reusing one vector also shows that earlier contents are dropped.
TEST(UtilsReaders, ListsStopAtTheFirstElementOfAnotherKind) {
  Json tree =
      Json::parse(R"({"l":[5,5000000000],"m":[1,"x",3],"i":[1,2],"j":[1,2.0],"s":["a","b"],"t":["a",1],
                              "o":{"0":1}})");
  std::vector<std::int64_t> longs;
  EXPECT_TRUE(Utils::ParseJson(tree, "l", longs));
  EXPECT_EQ(longs, (std::vector<std::int64_t>{5, 5000000000}));
  EXPECT_FALSE(Utils::ParseJson(tree, "m", longs));
  EXPECT_EQ(longs, (std::vector<std::int64_t>{1}));

  std::vector<std::int32_t> ints;
  EXPECT_TRUE(Utils::ParseJson(tree, "i", ints));
  EXPECT_EQ(ints, (std::vector<std::int32_t>{1, 2}));
  EXPECT_FALSE(Utils::ParseJson(tree, "j", ints));
  EXPECT_EQ(ints, (std::vector<std::int32_t>{1}));
  EXPECT_FALSE(Utils::ParseJson(tree, "l", ints));  // 5000000000 is no 32-bit integer
  EXPECT_EQ(ints, (std::vector<std::int32_t>{5}));

  std::vector<std::string> texts;
  EXPECT_TRUE(Utils::ParseJson(tree, "s", texts));
  EXPECT_EQ(texts, (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(Utils::ParseJson(tree, "t", texts));
  EXPECT_EQ(texts, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(Utils::ParseJson(tree, "o", texts));  // an object is no array
  EXPECT_TRUE(texts.empty());
}

TEST(UtilsReaders, VectorTextAndWriter) {
  // The raw string needs the delimiter j because the value "(1.5,2)" contains a closing bracket
  // followed by a quote, which would end a plain raw string.
  Json tree = Json::parse(R"j({"a":"(1.5,2)","b":"1,2,3","c":"1,2,3,4","d":"1,x","e":"7"})j");
  engine::Vector3 v;
  EXPECT_TRUE(Utils::ParseJson(tree, "a", v));
  // Brackets are optional and two components are enough: the missing z becomes 0. One or four
  // components are refused.
  EXPECT_EQ(v, engine::Vector3(1.5f, 2, 0));
  EXPECT_TRUE(Utils::ParseJson(tree, "b", v));
  EXPECT_EQ(v, engine::Vector3(1, 2, 3));
  for (const char* bad : {"c", "d", "e"}) {
    v = engine::Vector3(9, 9, 9);
    EXPECT_FALSE(Utils::ParseJson(tree, bad, v)) << bad;
    EXPECT_EQ(v, engine::Vector3());
  }
  // The writer uses the short form of each float, so 0.1f comes out as 0.1 without trailing
  // digits.
  EXPECT_EQ(Utils::WriteJson(engine::Vector3(1.5f, -2, 0.1f)), Json("1.5,-2,0.1"));
  EXPECT_EQ(Utils::WriteJson(engine::Vector3(1e20f, 0, 0)), Json("1E+20,0,0"));
}

TEST(UtilsEnum, NamesNumbersAndFlags) {
  const Utils::EnumMember members[] = {{"None", 0}, {"Human", 1}, {"Coin", 2}, {"Powerup", 4}};
  int out = -1;
  EXPECT_TRUE(Utils::ParseEnum(std::string_view("Coin"), members, out));
  EXPECT_EQ(out, 2);
  // Names joined by commas are combined as flags: Human 1 with Powerup 4 gives 5.
  EXPECT_TRUE(Utils::ParseEnum(std::string_view("Human, Powerup"), members, out));
  EXPECT_EQ(out, 5);
  // A number is accepted even if no member has that value; 12 is returned as it stands.
  EXPECT_TRUE(Utils::ParseEnum(std::string_view("12"), members, out));
  EXPECT_EQ(out, 12);
  for (const char* bad : {"coin", "", "Coin,", "Dog"}) {
    out = -1;
    EXPECT_FALSE(Utils::ParseEnum(std::string_view(bad), members, out)) << bad;
    EXPECT_EQ(out, 0);
  }
}

TEST(UtilsTime, Midnights) {
  struct Case {
    std::int64_t t;
    std::int64_t next;
  };
  // The result is strictly later than the input: 86400 is itself a midnight and yields 172800,
  // while -1, one second before the epoch, yields 0.
  for (auto c : {Case{0, 86400}, Case{86399, 86400}, Case{86400, 172800}, Case{-1, 0}}) {
    EXPECT_EQ(Utils::NextMidnight(c.t), c.next) << c.t;
  }
  EXPECT_EQ(Utils::NextLocalMidnight(0, 2.0), 79200);
  EXPECT_EQ(Utils::NextLocalMidnight(0, -5.5), 106200);
}

TEST(UtilsTime, DateTimeConversionsCountFromTheEpochInUniversalTime) {
  // 10:00 on 1970-01-02 in a zone one hour ahead is 09:00 UTC; universal readings stand as they are.
  engine::DeviceClock::SetFixedLocalOffset(3600);
  // 122400 is one day (86400) plus ten hours (36000). A zone ahead of UTC subtracts its offset,
  // and a zone behind adds it.
  DateTime local = DateTime::FromCalendar(1970, 1, 2, 10, 0, 0, DateTimeKind::Local);
  EXPECT_DOUBLE_EQ(Utils::ConvertDateTimeToSeconds(local), 122400.0 - 3600);
  engine::DeviceClock::SetFixedLocalOffset(-5 * 3600);
  EXPECT_DOUBLE_EQ(Utils::ConvertDateTimeToSeconds(local), 122400.0 + 5 * 3600);
  // The fixed offset is shared state, so it is dropped here before later tests run.
  engine::DeviceClock::SetFixedLocalOffset(std::nullopt);
  EXPECT_DOUBLE_EQ(
      Utils::ConvertDateTimeToSeconds(DateTime::FromCalendar(1970, 1, 2, 10, 0, 0, DateTimeKind::Universal)),
      122400.0);
  DateTime back = Utils::ConvertSecondsToDateTime(122400);
  EXPECT_EQ(back.kind(), DateTimeKind::Universal);
  EXPECT_EQ(back.Hour(), 10);
  EXPECT_EQ(back.Day(), 2);
}

TEST(UtilsRandom, LettersAndDigitsOnly) {
  // A fixed seed makes the draw repeatable, and 1000 characters are enough for both "z" and "9" to
  // be expected. An upper bound that is one too low would lose one of them.
  engine::Random::InitState(7);
  EXPECT_EQ(Utils::RandomString(0), "");
  std::string s = Utils::RandomString(1000);
  ASSERT_EQ(s.size(), 1000u);
  bool sawZ = false, saw9 = false;
  for (char c : s) {
    EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << c;
    sawZ |= c == 'z';
    saw9 |= c == '9';
  }
  EXPECT_TRUE(sawZ && saw9);  // both ends of the alphabet are drawn
}

}  // namespace
}  // namespace shamble
