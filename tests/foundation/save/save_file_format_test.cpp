/*
 * Follows save data from a registry to JSON text, through the cipher to a file, and back into a
 * registry. WriteJson and Encode go out; Load, or Parse followed by Apply, comes in. A load
 * changes just the keys that are already registered, so the tests register defaults first, load
 * next and read the values back last. MergeTest feeds plain JSON past the cipher, while the tests
 * of damaged files go through it.
 */
#include "foundation/save/save_file_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "foundation/save/crypto_engine.h"

namespace shamble {
namespace {

using Json = SaveFileFormat::Json;
// Writing and reading have to use the same key. The last check of the damaged-file test loads with
// another one and expects a refusal.
constexpr const char* kKey = "t3qh-w5kd-r9cx2m";

// The expected texts carry at most 15 significant digits and keep a decimal point. 0.1f is
// 0.10000000149011612 as a double, which rounds to 0.100000001490116. The exponent form starts
// below 0.0001 and from 1e16 up. 0.0001f lands on the exponent side because the nearest float is
// slightly smaller than 0.0001.
TEST(SaveFileFormat, FloatTextTable) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {3.0f, "3.0"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {2.5f, "2.5"},
      {0.1f, "0.100000001490116"},
      {1e-5f, "9.99999974737875E-06"},
      {0.0001f, "9.99999974737875E-05"},
      {123456.0f, "123456.0"},
      {1e15f, "999999986991104.0"},  // 15 digits still print in full
      {1e16f, "1.00000002725642E+16"},
      {1e20f, "1.00000002004088E+20"},
      {-1.5f, "-1.5"},
      {std::numeric_limits<float>::infinity(), "0.0"},
      {-std::numeric_limits<float>::infinity(), "0.0"},
      {std::numeric_limits<float>::quiet_NaN(), "0.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveFileFormat::FormatFloat(c.value), c.text) << c.value;
}

// Nine significant digits are enough to tell any two floats apart, so the 15 digits of the text
// lose nothing. The list includes the smallest normal float, the smallest denormal and the largest
// float, where rounding would show first.
TEST(SaveFileFormat, FloatsReadBackAsTheSameFloat) {
  for (float f : {0.1f, 1e-5f, 3.14159274f, -1234.5678f, 1e30f, std::numeric_limits<float>::min(),
                  std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()}) {
    Json tree = Json::parse("{\"v\":" + SaveFileFormat::FormatFloat(f) + "}");
    // The point or exponent in the text makes the parser take the number as a float. A bare 3
    // would come back as an integer.
    ASSERT_TRUE(tree["v"].is_number_float()) << f;
    EXPECT_EQ(static_cast<float>(tree["v"].get<double>()), f);
  }
}

// Holds at least one key of each kind: int, long, float, bool, text and the three list kinds. The
// text list is registered first although the writer puts that group last, so a file in plain
// registration order would fail the order test.
SaveRegistry SampleRegistry() {
  SaveRegistry r;
  r.ForceSetListSaveData("EnabledOverrides", std::make_shared<std::vector<std::string>>());
  r.ForceSetSaveData("SessionCount", 1);
  r.ForceSetSaveData("Coins", 250);
  // 5000000000 does not fit in 32 bits (the top is 2147483647), so a long cut down to an int on
  // the way would show.
  r.ForceSetSaveDataLong("DL_LastCollectedTime", 5000000000);
  r.ForceSetSaveData("PlayTimeForLastRun", 3.0f);
  r.ForceSetSaveData("SFXEnabled", true);
  r.ForceSetSaveData("Name", "say \"hi\"");
  r.ForceSetListSaveData("Civilian",
                         std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{2, 1, 0}));
  r.ForceSetListSaveData("PREMIUM", std::make_shared<std::vector<std::int64_t>>());
  return r;
}

// Groups come out as int, long, float, bool, text, int list, long list, text list. Inside the int
// group SessionCount stays before Coins, as registered. The empty list PREMIUM still gets its key.
TEST(SaveFileFormat, WritesGroupsInOrderWithRegistrationOrderInside) {
  SaveRegistry r = SampleRegistry();
  std::string text = SaveFileFormat::WriteJson(r);
  Json tree = Json::parse(text);
  std::vector<std::string> keys;
  // This shows the order of the file only because Json keeps its members as they were read. A
  // sorted object would give Civilian first.
  for (const auto& [k, v] : tree.items()) keys.push_back(k);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"SessionCount", "Coins", "DL_LastCollectedTime", "PlayTimeForLastRun",
                                      "SFXEnabled", "Name", "Civilian", "PREMIUM", "EnabledOverrides"}));
  // Looks at the raw text, since a parsed 3 and a parsed 3.0 compare equal and would hide a lost
  // decimal.
  EXPECT_NE(text.find("\"PlayTimeForLastRun\": 3.0"), std::string::npos);
  EXPECT_EQ(tree["Name"], "say \"hi\"");
  EXPECT_EQ(tree["Civilian"], Json::parse("[2,1,0]"));
  EXPECT_EQ(tree["DL_LastCollectedTime"], 5000000000);
  EXPECT_NE(text.find('\n'), std::string::npos);  // pretty-printed
}

TEST(SaveFileFormat, EmptyRegistryIsAnEmptyObject) {
  EXPECT_EQ(SaveFileFormat::WriteJson(SaveRegistry{}), "{}");
}

// JSON has no way to write NaN. The writer puts 0.0 in its place, so one bad value costs that
// value and not the whole file, and the warning names the key.
TEST(SaveFileFormat, NonFiniteFloatIsWrittenAsZeroWithAWarning) {
  SaveRegistry r;
  r.ForceSetSaveData("Good", 1.5f);
  r.ForceSetSaveData("Bad", std::numeric_limits<float>::quiet_NaN());
  engine::LogCapture log;
  std::string text = SaveFileFormat::WriteJson(r);
  Json tree = Json::parse(text);  // the file stays readable
  EXPECT_EQ(tree["Bad"].get<double>(), 0.0);
  EXPECT_EQ(tree["Good"].get<double>(), 1.5);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"Bad\""));
}

// The byte 0xff occurs nowhere in valid UTF-8. The test fixes only that the file parses and Name
// is still a text, not what stands in for the bad byte.
TEST(SaveFileFormat, InvalidUtf8InATextDoesNotStopTheWrite) {
  SaveRegistry r;
  // The b is a separate literal because a hex escape takes every hex digit after it: "\xffb" would
  // be read as one number too large for a char.
  r.ForceSetSaveData("Name", std::string("a\xff") + "b");
  Json tree = Json::parse(SaveFileFormat::WriteJson(r));
  EXPECT_TRUE(tree["Name"].is_string());
}

// The fresh registry starts with values that differ from the sample's, so the checks pass only if
// the load really replaced them. It registers three of the sample's keys and leaves the others
// out.
TEST(SaveFileFormat, RoundTripsThroughTheCipher) {
  SaveRegistry r = SampleRegistry();
  std::string file;
  ASSERT_TRUE(SaveFileFormat::Encode(r, kKey, file));
  SaveRegistry fresh;
  fresh.ForceSetSaveData("Coins", 0);
  fresh.ForceSetSaveData("Name", "");
  // The literal picks the overload and with it the kind of the key: 0.0f registers a float, a
  // plain 0 would register an int.
  fresh.ForceSetSaveData("PlayTimeForLastRun", 0.0f);
  ASSERT_EQ(SaveFileFormat::Load(file, kKey, fresh), SaveFileFormat::ReadResult::Ok);
  EXPECT_EQ(fresh.GetIntSaveData("Coins", -1), 250);
  EXPECT_EQ(fresh.GetStringSaveData("Name", ""), "say \"hi\"");
  EXPECT_EQ(fresh.GetFloatSaveData("PlayTimeForLastRun", 0), 3.0f);
  EXPECT_FALSE(fresh.intValues.Contains("SessionCount"));  // unregistered: ignored
}

// A registry with defaults, a stored object, and what each key holds after the merge.
class MergeTest : public ::testing::Test {
 protected:
  // Runs the two halves of a load on plain text. A failed ASSERT_EQ leaves only this helper: Apply
  // is skipped, but the calling test carries on with its own checks.
  void Load(const std::string& stored) {
    Json root;
    ASSERT_EQ(SaveFileFormat::Parse(stored, root), SaveFileFormat::ReadResult::Ok);
    SaveFileFormat::Apply(root, r);
  }
  // The test framework builds a new fixture for each test, so this starts empty every time.
  SaveRegistry r;
};

// Each kind has its own rule for what it accepts. An int takes the text "12" but not "lots", a
// float takes the integer 2, a bool takes the text "TRUE" in capitals, and a text does not take
// the number 3.
TEST_F(MergeTest, ScalarsTakeAcceptedValuesAndKeepDefaultsOtherwise) {
  r.ForceSetSaveData("Coins", 0);
  r.ForceSetSaveData("HighScore", 5);
  r.ForceSetSaveData("Volume", 1.0f);
  r.ForceSetSaveData("SFXEnabled", false);
  r.ForceSetSaveDataLong("Time", 9);
  r.ForceSetSaveData("Name", "default");
  Load(R"({"Coins":"12","HighScore":"lots","Volume":2,"SFXEnabled":"TRUE","Time":"5","Name":3,"Other":1})");
  EXPECT_EQ(r.GetIntSaveData("Coins", -1), 12);
  EXPECT_EQ(r.GetIntSaveData("HighScore", -1), 5);
  EXPECT_EQ(r.GetFloatSaveData("Volume", -1), 2.0f);
  EXPECT_TRUE(r.GetBoolSaveData("SFXEnabled", false));
  EXPECT_EQ(r.GetLongSaveData("Time", -1), 9);  // text is not accepted for a long
  EXPECT_EQ(r.GetStringSaveData("Name", ""), "default");
  EXPECT_FALSE(r.intValues.Contains("Other"));
  EXPECT_EQ(SaveFileFormat::WriteJson(r).find("Other"), std::string::npos);  // dropped from the next file
}

// A stored list is written over the registered one from the front. [5,6] over {0,0,0} gives
// {5,6,0}, and [5,6,7,8] over the same start grows it to four elements. One element of the wrong
// kind rejects its whole list, while the other lists still load.
TEST_F(MergeTest, ListsOverwriteInPlaceAppendAndKeepTheTail) {
  // The test keeps its own pointers to the lists it registers. The registry shares these objects,
  // so a merge that put new lists in their place would leave these at their old content.
  auto shorter = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{0, 0, 0});
  auto longer = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{0, 0, 0});
  auto mixed = std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{1, 1});
  auto names = std::make_shared<std::vector<std::string>>();
  auto times = std::make_shared<std::vector<std::int64_t>>(std::vector<std::int64_t>{1});
  r.ForceSetListSaveData("A", shorter);
  r.ForceSetListSaveData("B", longer);
  r.ForceSetListSaveData("C", mixed);
  r.ForceSetListSaveData("EnabledOverrides", names);
  r.ForceSetListSaveData("T", times);
  Load(R"({"A":[5,6],"B":[5,6,7,8],"C":[9,"x"],"EnabledOverrides":["Alien"],"T":[5000000000,2]})");
  EXPECT_EQ(*shorter, (std::vector<std::int32_t>{5, 6, 0}));
  EXPECT_EQ(*longer, (std::vector<std::int32_t>{5, 6, 7, 8}));
  EXPECT_EQ(*mixed, (std::vector<std::int32_t>{1, 1}));  // not even the first element is applied
  EXPECT_EQ(*names, (std::vector<std::string>{"Alien"}));
  EXPECT_EQ(*times, (std::vector<std::int64_t>{5000000000, 2}));
  EXPECT_EQ(r.GetListSaveData("A", nullptr), shorter);  // the same list objects, changed in place
}

// Each kind of damage has its own result, and none may touch the registry. Several rows put a
// valid "Coins": 1 before the damage, so a loader that applied values while still checking would
// turn the 7 into 1.
TEST(SaveFileFormat, DamagedFilesAreReportedAndChangeNothing) {
  SaveRegistry r;
  r.ForceSetSaveData("Coins", 7);
  // The result is dereferenced without a check, so encryption has to succeed with this key.
  auto encrypt = [](const std::string& plain) { return *CryptoEngine::Encrypt(plain, kKey); };
  struct Case {
    std::string file;
    SaveFileFormat::ReadResult result;
  };
  const Case cases[] = {
      {"", SaveFileFormat::ReadResult::Undecryptable},
      {"not base64!", SaveFileFormat::ReadResult::Undecryptable},
      {"AAAA", SaveFileFormat::ReadResult::Undecryptable},
      {encrypt("{\"Coins\": 1"), SaveFileFormat::ReadResult::NotJson},
      {encrypt("[1,2]"), SaveFileFormat::ReadResult::NotObject},
      {encrypt("\"text\""), SaveFileFormat::ReadResult::NotObject},
      {encrypt("{\"Coins\": \"\xff\"}"), SaveFileFormat::ReadResult::NotJson},  // not UTF-8
      // A damaged block that happens to read as JSON, inside a key name: no writer makes a control
      // character there.
      {encrypt("{\"Coins\": 1, \"Sess\\u0001Count\": 4}"), SaveFileFormat::ReadResult::BadKeyName},
      {encrypt("{\"Coins\": 1, \"Sess\x7f"
               "Count\": 4}"),
       SaveFileFormat::ReadResult::BadKeyName},
      {encrypt("{\"Coins\": 1, \"\\u001f\": 4}"), SaveFileFormat::ReadResult::BadKeyName},
      // Nested past the limit: refused before the parser recurses (the real save is 2 deep).
      {encrypt("{\"Zzz\": " + std::string(100000, '[') + std::string(100000, ']') + ", \"Coins\": 1}"),
       SaveFileFormat::ReadResult::TooDeep},
      {encrypt("{\"Zzz\": " + std::string(33, '[') + std::string(33, ']') + ", \"Coins\": 1}"),
       SaveFileFormat::ReadResult::TooDeep},
      {encrypt(std::string(200000, '{')), SaveFileFormat::ReadResult::TooDeep},
      // Over 1 MB: not even decrypted.
      {std::string(SaveFileFormat::kMaxFileBytes + 4, 'A'), SaveFileFormat::ReadResult::TooLarge},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SaveFileFormat::Load(c.file, kKey, r), c.result);
    // All rows share one registry, so a value that slipped in from any row is caught right after
    // it.
    EXPECT_EQ(r.GetIntSaveData("Coins", -1), 7);
  }
  // The file is intact here and only the key differs. The other key has the same length and
  // layout, so its form gives no reason to refuse it.
  EXPECT_EQ(SaveFileFormat::Load(encrypt("{\"Coins\": 1}"), "aaaa-bbbb-cccccc", r),
            SaveFileFormat::ReadResult::Undecryptable);
}

// Pins the allowed side of the depth limit: the object is level 1 and the 31 arrays are levels 2
// to 32. Coins comes after the nested value, so the loader also has to get past it.
TEST(SaveFileFormat, NestingUpToTheLimitStillLoads) {
  SaveRegistry r;
  r.ForceSetSaveData("Coins", 7);
  // An unknown property nested 31 deep inside the object (32 levels in all) is fine and ignored.
  const std::string deep = "{\"Old\": " + std::string(31, '[') + std::string(31, ']') + ", \"Coins\": 3}";
  EXPECT_EQ(SaveFileFormat::Load(*CryptoEngine::Encrypt(deep, kKey), kKey, r),
            SaveFileFormat::ReadResult::Ok);
  EXPECT_EQ(r.GetIntSaveData("Coins", -1), 3);
}

// Only control characters make a key name count as damage. Odd but printable names pass, and so
// does a backslash: the last name holds a backslash and a t, not a tab.
TEST(SaveFileFormat, UnknownPropertiesAreIgnoredWhateverTheirName) {
  const char* names[] = {"Legacy Key", "", "a/b", "5", "Sess%k!~ZCount", "\xc3\xa4rger", "tab\\there"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    SaveRegistry r;
    r.ForceSetSaveData("Coins", 0);
    Json stored = Json::object();
    // The unknown name goes in before Coins, so a loader that stopped at it would leave Coins at
    // 0.
    stored[name] = 1;
    stored["Coins"] = 12;
    engine::LogCapture log;
    EXPECT_EQ(SaveFileFormat::Load(*CryptoEngine::Encrypt(stored.dump(), kKey), kKey, r),
              SaveFileFormat::ReadResult::Ok);
    EXPECT_EQ(r.GetIntSaveData("Coins", -1), 12);
    // Ignoring a property is silent. A message here would appear at each start for a file that
    // still carries a key the game does not register.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Warning), 0);
  }
}

TEST(SaveFileFormat, KeysOfAnyReadableNameRoundTripByTheirExactName) {
  // Names that a path lookup would misread ("a/b" nested, "0" positional) are looked up as they are.
  const char* names[] = {"Legacy Key", "a/b", "0", "\xc3\xa4rger", "Bad key!"};
  SaveRegistry written;
  // Takes the first position with a value of its own. If "0" were looked up by position it would
  // give 100 instead of its own 3.
  written.ForceSetSaveData("First", 100);
  int value = 1;
  // The names get 1 to 5, so a value that lands under the wrong name is noticed.
  for (const char* name : names) written.ForceSetSaveData(name, value++);
  std::string file;
  ASSERT_TRUE(SaveFileFormat::Encode(written, kKey, file));
  SaveRegistry read;
  read.ForceSetSaveData("First", 0);
  for (const char* name : names) read.ForceSetSaveData(name, 0);
  ASSERT_EQ(SaveFileFormat::Load(file, kKey, read), SaveFileFormat::ReadResult::Ok);
  value = 1;
  for (const char* name : names) EXPECT_EQ(read.GetIntSaveData(name, -1), value++) << name;
}

// The writer leaves such a key out, logs an error and writes the rest. Written as it is, the bell
// character would make the next load return BadKeyName and lose the whole save for one key. The
// registry itself keeps both values.
TEST(SaveFileFormat, AKeyNameTheFileCouldNotReadBackIsKeptButNotWritten) {
  engine::LogCapture log;
  SaveRegistry r;
  r.ForceSetSaveData("Coins", 5);
  r.ForceSetSaveData("Bell\x07", 1);
  r.ForceSetSaveData(std::string("bad\xff"), 2);
  EXPECT_EQ(r.GetIntSaveData("Bell\x07", -1), 1);  // registering works
  std::string file;
  ASSERT_TRUE(SaveFileFormat::Encode(r, kKey, file));
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
  SaveRegistry again;
  again.ForceSetSaveData("Coins", 0);
  EXPECT_EQ(SaveFileFormat::Load(file, kKey, again), SaveFileFormat::ReadResult::Ok);  // not damaged
  EXPECT_EQ(again.GetIntSaveData("Coins", -1), 5);
}

// Encode checks the size before it hands out a file that Load would refuse as TooLarge. 200000
// numbers of 13 digits are 2.6 million characters before separators and encryption, well over the
// 1 MB limit.
TEST(SaveFileFormat, ARegistryTooLargeToReadBackIsNotWritten) {
  engine::LogCapture log;
  SaveRegistry r;
  r.ForceSetListSaveData("Huge", std::make_shared<std::vector<std::int64_t>>(200000, 1234567890123));
  std::string file;
  EXPECT_FALSE(SaveFileFormat::Encode(r, kKey, file));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "nothing was written"));
}

// A stored value of the wrong kind, or too large for its type, keeps the key's default and logs one
// warning that names the key and not the value.
TEST_F(MergeTest, WrongKindsKeepTheDefaultWithOneWarningNamingTheKey) {
  // A row registers one key with a default, gives the raw JSON to store under it, and checks that
  // the default is still there.
  struct Case {
    const char* what;
    std::function<void(SaveRegistry&)> registerKey;
    const char* stored;
    std::function<bool(const SaveRegistry&)> keptDefault;
  };
  // The number rows sit just past their limits: 2147483648 and -2147483649 are one outside the int
  // range, 9223372036854775808 is one above the top of a long, and 1e300 is far over the largest
  // float, about 3.4e38. 4294967296 is 2 to the power of 32 and would turn into 0 if cut to 32
  // bits.
  const Case cases[] = {
      {"a bool stored as 0.5", [](SaveRegistry& x) { x.ForceSetSaveData("SFXEnabled", true); }, "0.5",
       [](const SaveRegistry& x) { return x.GetBoolSaveData("SFXEnabled", false) == true; }},
      {"an int too large for 32 bits", [](SaveRegistry& x) { x.ForceSetSaveData("Coins", 4); }, "2147483648",
       [](const SaveRegistry& x) { return x.GetIntSaveData("Coins", -1) == 4; }},
      {"an int below 32 bits", [](SaveRegistry& x) { x.ForceSetSaveData("Coins", 4); }, "-2147483649",
       [](const SaveRegistry& x) { return x.GetIntSaveData("Coins", -1) == 4; }},
      {"an int as a fraction", [](SaveRegistry& x) { x.ForceSetSaveData("Coins", 4); }, "12.5",
       [](const SaveRegistry& x) { return x.GetIntSaveData("Coins", -1) == 4; }},
      {"a long too large for 64 bits", [](SaveRegistry& x) { x.ForceSetSaveDataLong("Time", 9); },
       "9223372036854775808", [](const SaveRegistry& x) { return x.GetLongSaveData("Time", -1) == 9; }},
      {"a float too large for a float", [](SaveRegistry& x) { x.ForceSetSaveData("Volume", 1.0f); }, "1e300",
       [](const SaveRegistry& x) { return x.GetFloatSaveData("Volume", -1) == 1.0f; }},
      {"a text stored as a number", [](SaveRegistry& x) { x.ForceSetSaveData("Name", "n"); }, "3",
       [](const SaveRegistry& x) { return x.GetStringSaveData("Name", "") == "n"; }},
      {"a null", [](SaveRegistry& x) { x.ForceSetSaveData("Coins", 4); }, "null",
       [](const SaveRegistry& x) { return x.GetIntSaveData("Coins", -1) == 4; }},
      {"an int list with a too large element",
       [](SaveRegistry& x) {
         // The arguments are a count and a value: two elements that are both 1.
         x.ForceSetListSaveData("Alien", std::make_shared<std::vector<std::int32_t>>(2, 1));
       },
       "[1, 4294967296]",
       [](const SaveRegistry& x) {
         return *x.GetListSaveData("Alien", nullptr) == std::vector<std::int32_t>{1, 1};
       }},
      {"a text list given as a text",
       [](SaveRegistry& x) {
         x.ForceSetListSaveData("EnabledOverrides", std::make_shared<std::vector<std::string>>());
       },
       "\"Alien\"",
       [](const SaveRegistry& x) { return x.GetStringListSaveData("EnabledOverrides", nullptr)->empty(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The key is looked up in the registry below, so each row has to start without the key of the
    // row before.
    r = SaveRegistry();
    c.registerKey(r);
    // Takes the name from the first map that holds something, so a row must register exactly one
    // key. Long lists have no branch here: a row for one would need its own, as the last branch
    // reads the text lists without checking for an entry.
    const std::string key = r.intValues.size()       ? r.intValues.begin()->first
                            : r.longValues.size()    ? r.longValues.begin()->first
                            : r.floatValues.size()   ? r.floatValues.begin()->first
                            : r.boolValues.size()    ? r.boolValues.begin()->first
                            : r.stringValues.size()  ? r.stringValues.begin()->first
                            : r.listIntValues.size() ? r.listIntValues.begin()->first
                                                     : r.listStringValues.begin()->first;
    engine::LogCapture log;
    Load("{\"" + key + "\": " + c.stored + "}");
    EXPECT_TRUE(c.keptDefault(r));
    ASSERT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"" + key + "\""));
    // The stored text may not turn up in any captured message, not even by chance. For the row
    // that stores 3, a message with a 3 in it fails.
    EXPECT_FALSE(log.Contains(c.stored));
  }
  // An absent key is no warning.
  r = SaveRegistry();
  r.ForceSetSaveData("Coins", 4);
  engine::LogCapture log;
  Load("{}");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

// Four blanks of indentation become two. The rule covers the whole text and not just line starts,
// so blanks between words shrink as well. A single blank has no partner and stays.
TEST(SaveFileFormat, InspectionTextHalvesPairsOfBlanks) {
  EXPECT_EQ(SaveFileFormat::InspectionText("{\n    \"a\": 1\n}"), "{\n  \"a\": 1\n}");
  EXPECT_EQ(SaveFileFormat::InspectionText("a   b"), "a  b");  // three blanks: one pair, one left
  EXPECT_EQ(SaveFileFormat::InspectionText(" "), " ");
}

}  // namespace
}  // namespace shamble
