// The reader's own tracking of known fields: every accessor counts its field as asked for, however the
// value turns out; a field nothing asked for is warned about once, when the reader ends.
#include "foundation/util/record_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "tests/support/unknown_fields.h"

using namespace shamble;
using engine::LogCapture;
using engine::LogLevel;
using engine::test_support::ExpectUnknownFieldWarnings;
using Json = nlohmann::ordered_json;

namespace {

enum class Colour { Red, Blue };

// An unlisted name gives nullopt, which is how "Green" in the value table below becomes a bad
// entry for the enum list accessor.
std::optional<Colour> ParseColour(std::string_view s) {
  if (s == "Red") return Colour::Red;
  if (s == "Blue") return Colour::Blue;
  return std::nullopt;
}

// Reads field "f" as a T.
template <class T>
void ReadAs(RecordReader& r) {
  // Value-initialised so that a refused read leaves a defined value behind, whatever T is.
  T v{};
  r.Read("f", v);
}

TEST(RecordReader, EveryAccessorCountsItsFieldAsKnownWhateverTheValue) {
  struct Case {
    const char* name;
    std::function<void(RecordReader&)> read;
  };
  const Case accessors[] = {
      {"bool", ReadAs<bool>},
      {"int", ReadAs<int>},
      {"int in range",
       [](RecordReader& r) {
         // With the range 0..3, both 7 and 99 are integers of the right kind but out of range, so
         // the field must count as known in that case too.
         int v = 0;
         r.Read("f", v, 0, 3);
       }},
      {"float", ReadAs<float>},
      {"text", ReadAs<std::string>},
      {"int list", ReadAs<std::vector<int>>},
      {"count",
       [](RecordReader& r) {
         int v = 0;
         r.ReadCount("f", v, 2);
       }},
      {"object", [](RecordReader& r) { r.Object("f"); }},
      {"array", [](RecordReader& r) { r.Array("f"); }},
      {"enum",
       [](RecordReader& r) {
         Colour c = Colour::Red;
         r.ReadEnum<Colour>("f", c, ParseColour);
       }},
      {"enum list",
       [](RecordReader& r) {
         std::vector<Colour> c;
         r.ReadEnumList<Colour>("f", c, ParseColour);
       }},
  };
  // Values of every kind: each accessor takes one or two and refuses the rest with an error.
  const char* values[] = {R"(true)",   R"(7)",      R"(99)",       R"(1.5)",
                          R"("Blue")", R"([1, 2])", R"({"a": 1})", R"(["Red", "Green"])",
                          R"(null)"};
  // Eleven accessors against nine values make 99 combinations; the trace names the pair that
  // failed.
  for (const Case& c : accessors)
    for (const char* v : values) {
      SCOPED_TRACE(std::string(c.name) + " of " + v);
      // Field "g" is the control: no accessor asks for it, so its warning shows that the reader
      // was reporting at all when "f" stayed quiet.
      const std::string record = std::string(R"({"f": )") + v + R"(, "g": 1})";
      ExpectUnknownFieldWarnings(
          [&](const Json& j) {
            // The reader lives inside the callback, so it ends, and gives its warnings, before the
            // callback returns. In the expectations below, a null text stands for a field that
            // must not be warned about.
            RecordReader r("test.json", j);
            r.WarnUnknownFieldsAtEnd();
            c.read(r);
          },
          {{record.c_str(), "f", nullptr}, {record.c_str(), "g", "test.json: unknown field \"g\" ignored"}});
    }
}

TEST(RecordReader, WarnsOnceAtItsEndAboutEachFieldNothingAskedFor) {
  LogCapture log;
  // Of the four fields, "speed" and "colour" get read and "sped" is the misspelling to report.
  // Nothing asks for "_note" either, yet the expected count of one leaves no room for a warning
  // about it.
  const Json record = Json::parse(R"({"speed": 2, "sped": 3, "_note": "a comment", "colour": "Red"})");
  {
    RecordReader r("test.json: thing", record);
    r.WarnUnknownFieldsAtEnd();
    float speed = 0;
    r.Read("speed", speed);
    // The repeated read here and the second request to warn further down must not change the
    // count: asking twice is the same as asking once.
    r.Read("speed", speed);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "nothing is warned about before the reader ends";
    r.WarnUnknownFieldsAtEnd();
    // Asked for after the call and still known.
    std::string colour;
    r.Read("colour", colour);
  }
  // Counted after the inner scope has closed, because the warnings come out as the reader is
  // destroyed.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "test.json: thing: unknown field \"sped\" ignored"));
}

TEST(RecordReader, OnlyAReaderAskedToWarnsAndNotAboutANonRecord) {
  LogCapture log;
  const Json stray = Json::parse(R"({"stray": 1})");
  { RecordReader quiet("test.json", stray); }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  const Json list = Json::parse("[1, 2]");
  {
    // An array has no named fields, so even a reader asked to warn has none to report; the single
    // error says the value is not a record.
    RecordReader r("test.json", list);
    r.WarnUnknownFieldsAtEnd();
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "only that it is not a record";
}

// A sub-record has its own reader: its fields are neither known nor warned about by the parent.
TEST(RecordReader, ASubRecordKeepsItsOwnKnownFields) {
  LogCapture log;
  // Both levels have a field "a". The inner one is read and the outer one is not, so sharing one
  // set of known names would hide the outer warning.
  const Json record = Json::parse(R"({"inner": {"a": 1, "b": 2}, "a": 3})");
  {
    RecordReader outer("test.json", record);
    outer.WarnUnknownFieldsAtEnd();
    if (const Json* in = outer.Object("inner")) {
      RecordReader inner("test.json: inner", *in);
      // Asking the outer reader to warn does not cover the inner one, so the request is made on
      // both. The inner reader ends first, at the close of the if block.
      inner.WarnUnknownFieldsAtEnd();
      int a = 0;
      inner.Read("a", a);
    }
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "test.json: inner: unknown field \"b\" ignored"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "test.json: unknown field \"a\" ignored"));
}

TEST(RecordReader, ARenamedReaderWarnsUnderItsNewName) {
  LogCapture log;
  const Json record = Json::parse(R"({"name": "Bob", "hat": 1})");
  {
    RecordReader r("list[3]", record);
    std::string name;
    r.Read("name", name);
    // The name is known only after the reader has been opened under its list position. Renaming
    // before the reader ends is enough, since the warning text uses the name held at that moment.
    r.Rename("list[3] (" + name + ")");
    r.WarnUnknownFieldsAtEnd();
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "list[3] (Bob): unknown field \"hat\" ignored"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace

namespace {

// A bounded read: a value of the right kind past the bound refuses the file (one error naming the
// field and the bound), one of the wrong kind is forgiven as in a plain read.
TEST(RecordReaderBounds, AValuePastItsBoundRefusesTheRecordAndKeepsTheDefault) {
  // The flags separate three outcomes: taken, refused for being past the bound, and neither, for a
  // missing field or a wrong kind. The bounds 0 and 100 are themselves accepted. The two 64-bit
  // extremes check that the comparison comes before any narrowing to int: the low 32 bits of
  // -9223372036854775808 are all zero, so cut down first it would pass as 0. The number 2e9 is
  // written as a float, so for an int field it is the wrong kind and is not refused.
  const struct {
    const char* json;
    bool taken, refused;
    int want;
  } ints[] = {
      {R"({"n": 7})", true, false, 7},
      {R"({"n": 0})", true, false, 0},
      {R"({"n": 100})", true, false, 100},
      {R"({"n": 101})", false, true, 5},
      {R"({"n": -1})", false, true, 5},
      {R"({"n": 2000000000})", false, true, 5},
      {R"({"n": 18446744073709551615})", false, true, 5},
      {R"({"n": -9223372036854775808})", false, true, 5},
      {R"({"n": "many"})", false, false, 5},
      {R"({"n": 2e9})", false, false, 5},
      {R"({})", false, false, 5},
  };
  for (const auto& c : ints) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    const Json j = Json::parse(c.json);
    RecordReader r("pools.json", j);
    // The default of 5 lies inside the bounds but matches no value in the table, so finding it
    // afterwards shows that nothing was written.
    int n = 5;
    EXPECT_EQ(r.ReadBounded("n", n, 0, 100), c.taken);
    EXPECT_EQ(n, c.want);
    EXPECT_EQ(r.refused(), c.refused);
    if (c.refused) {
      EXPECT_TRUE(log.Contains(LogLevel::Error, "pools.json: field \"n\": ")) << "names file and field";
      EXPECT_TRUE(log.Contains(LogLevel::Error, "is past its bound 0..100; the record is refused"));
    }
  }
  // An integer such as 50 is accepted for a float field, and the upper bound is inclusive: 50
  // passes and 50.5 is refused.
  const struct {
    const char* json;
    bool refused;
  } floats[] = {
      {R"({"v": 3.5})", false}, {R"({"v": 50})", false},  {R"({"v": 50.5})", true},
      {R"({"v": 2e9})", true},  {R"({"v": -0.5})", true}, {R"({"v": 1e400})", true},
  };
  for (const auto& c : floats) {
    SCOPED_TRACE(c.json);
    LogCapture log;
    Json j;
    try {
      j = Json::parse(c.json);
    } catch (const std::exception&) {
      continue;  // the parser itself refuses what no double holds
    }
    RecordReader r("speeds.json", j);
    // A default of 1 is within 0..50 and differs from the lower bound, so a value clamped to
    // either end would not be mistaken for one left alone.
    float v = 1;
    r.ReadBounded("v", v, 0.0f, 50.0f);
    EXPECT_EQ(r.refused(), c.refused);
    if (c.refused) {
      EXPECT_EQ(v, 1.0f);
    }
  }
}

}  // namespace
