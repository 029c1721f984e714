// The reader's own tracking of known fields: every accessor counts its field as asked for, however the
// value turns out; a field nothing asked for is warned about once, when the reader ends.
#include "foundation/util/record_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"

using namespace shamble;
using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

enum class Colour { Red, Blue };

std::optional<Colour> ParseColour(std::string_view s) {
  if (s == "Red") return Colour::Red;
  if (s == "Blue") return Colour::Blue;
  return std::nullopt;
}

int UnknownWarnings(const LogCapture& log, const std::string& field) {
  int n = 0;
  for (const auto& line : log.lines())
    if (line.level == LogLevel::Warning &&
        line.text.find("unknown field \"" + field + "\"") != std::string::npos)
      ++n;
  return n;
}

// Reads `field` of `record` with one accessor, on a reader that warns at its end.
void ReadWith(const Json& record, const std::function<void(RecordReader&)>& read) {
  RecordReader r("test.json", record);
  r.WarnUnknownFieldsAtEnd();
  read(r);
}

TEST(RecordReader, EveryAccessorCountsItsFieldAsKnownWhateverTheValue) {
  struct Case {
    const char* name;
    std::function<void(RecordReader&)> read;
  };
  const Case accessors[] = {
      {"bool",
       [](RecordReader& r) {
         bool v = false;
         r.Read("f", v);
       }},
      {"int",
       [](RecordReader& r) {
         int v = 0;
         r.Read("f", v);
       }},
      {"int in range",
       [](RecordReader& r) {
         int v = 0;
         r.Read("f", v, 0, 3);
       }},
      {"float",
       [](RecordReader& r) {
         float v = 0;
         r.Read("f", v);
       }},
      {"text",
       [](RecordReader& r) {
         std::string v;
         r.Read("f", v);
       }},
      {"int list",
       [](RecordReader& r) {
         std::vector<int> v;
         r.Read("f", v);
       }},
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
  for (const Case& c : accessors)
    for (const char* v : values) {
      LogCapture log;
      ReadWith(Json::parse(std::string(R"({"f": )") + v + R"(, "g": 1})"), c.read);
      EXPECT_EQ(UnknownWarnings(log, "f"), 0) << c.name << " of " << v;
      EXPECT_EQ(UnknownWarnings(log, "g"), 1) << c.name << " of " << v;
    }
}

TEST(RecordReader, WarnsOnceAtItsEndAboutEachFieldNothingAskedFor) {
  LogCapture log;
  const Json record = Json::parse(R"({"speed": 2, "sped": 3, "_note": "a comment", "colour": "Red"})");
  {
    RecordReader r("test.json: thing", record);
    r.WarnUnknownFieldsAtEnd();
    float speed = 0;
    r.Read("speed", speed);
    r.Read("speed", speed);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "nothing is warned about before the reader ends";
    r.WarnUnknownFieldsAtEnd();
    // Asked for after the call and still known.
    std::string colour;
    r.Read("colour", colour);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "test.json: thing: unknown field \"sped\" ignored"));
  EXPECT_EQ(UnknownWarnings(log, "_note"), 0);
  EXPECT_EQ(UnknownWarnings(log, "colour"), 0);
}

TEST(RecordReader, OnlyAReaderAskedToWarnsAndNotAboutANonRecord) {
  LogCapture log;
  const Json stray = Json::parse(R"({"stray": 1})");
  { RecordReader quiet("test.json", stray); }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  const Json list = Json::parse("[1, 2]");
  {
    RecordReader r("test.json", list);
    r.WarnUnknownFieldsAtEnd();
  }
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "only that it is not a record";
}

// A sub-record has its own reader: its fields are neither known nor warned about by the parent.
TEST(RecordReader, ASubRecordKeepsItsOwnKnownFields) {
  LogCapture log;
  const Json record = Json::parse(R"({"inner": {"a": 1, "b": 2}, "a": 3})");
  {
    RecordReader outer("test.json", record);
    outer.WarnUnknownFieldsAtEnd();
    if (const Json* in = outer.Object("inner")) {
      RecordReader inner("test.json: inner", *in);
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
    r.Rename("list[3] (" + name + ")");
    r.WarnUnknownFieldsAtEnd();
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "list[3] (Bob): unknown field \"hat\" ignored"));
  EXPECT_EQ(UnknownWarnings(log, "name"), 0);
}

}  // namespace
