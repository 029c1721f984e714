/*
 * Pins the save format byte for byte and checks that SaveWriter, which is meant to be used
 * repeatedly, gives the same result each time. A registry is turned into JSON text, the text is
 * encrypted with a key, and the result is compared with stored constants, with the one-shot
 * functions of SaveFileFormat and CryptoEngine, or with a registry loaded back from it.
 * StoredValues() and the two constants after it belong together: a change to one needs a matching
 * change to the others. Random texts and lists of changing length cover what the fixed sample does
 * not.
 */
#include "foundation/save/save_writer.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "foundation/save/crypto_engine.h"
#include "foundation/save/save_file_format.h"
#include "foundation/save/save_manager.h"

namespace shamble {
namespace {

using Json = SaveFileFormat::Json;
// The stored file text below was encrypted with this key, so another key would no longer reproduce
// it.
constexpr const char* kKey = "t3qh-w5kd-r9cx2m";

// Every kind of value and the texts that need care: escapes, UTF-8, invalid UTF-8 (replaced), a NUL,
// a key that cannot be read back (left out), extreme numbers, floats with no JSON form, empty and
// missing lists.
SaveRegistry StoredValues() {
  // Registration order matters here: within each type the expected JSON lists the keys in the
  // order they are registered, with the types following one another as ints, longs, floats, bools,
  // strings and then the three kinds of list.
  SaveRegistry r;
  r.ForceSetSaveData("SessionCount", 3);
  r.ForceSetSaveData("Coins", std::numeric_limits<std::int32_t>::max());
  r.ForceSetSaveData("Debt", std::numeric_limits<std::int32_t>::min());
  r.ForceSetSaveData("Bell\x07", 1);  // not readable back: left out
  // Longs have a registration call of their own name, since a plain literal such as 0 would
  // otherwise pick the int overload. This value needs more than 32 bits, so narrowing it anywhere
  // on the way would show.
  r.ForceSetSaveDataLong("DL_LastCollectedTime", 5000000000);
  r.ForceSetSaveDataLong("Earliest", std::numeric_limits<std::int64_t>::min());
  r.ForceSetSaveDataLong("Latest", std::numeric_limits<std::int64_t>::max());
  // A whole float keeps its fraction in the text: 3.0, not 3, which sets it apart from an int.
  r.ForceSetSaveData("PlayTimeForLastRun", 3.0f);
  // Floats are written with up to fifteen significant digits of their exact value, not the
  // shortest form: 0.1f is really 0.10000000149011612, so the file holds 0.100000001490116.
  r.ForceSetSaveData("Tenth", 0.1f);
  // Very small and very large values switch to an exponent with a capital E, a sign and at least
  // two digits, as in 9.99999974737875E-06.
  r.ForceSetSaveData("Tiny", 1e-5f);
  r.ForceSetSaveData("Huge", -1e38f);
  // The sign of zero survives as -0.0, although -0.0f compares equal to 0.0f.
  r.ForceSetSaveData("NegativeZero", -0.0f);
  r.ForceSetSaveData("NotANumber", std::numeric_limits<float>::quiet_NaN());
  r.ForceSetSaveData("Smallest", std::numeric_limits<float>::denorm_min());
  r.ForceSetSaveData("SFXEnabled", true);
  r.ForceSetSaveData("AdRemove_Enabled", false);
  r.ForceSetSaveData("Plain", "Alien");
  r.ForceSetSaveData("Empty", "");
  r.ForceSetSaveData("Quoted", "say \"hi\" \\ back/slash");
  r.ForceSetSaveData("Controls", "\b\f\n\r\t\x01\x1f\x7f end");
  r.ForceSetSaveData("Unicode", "\xc3\xa4rger \xe2\x82\xac \xf0\x9f\xa7\x9f");
  // The literal is split because the letters b to f are hex digits and would be read as part of
  // the escape before them. In the output 0xff, the lone 0xc3 and the cut-off pair 0xe2 0x82
  // become one replacement character each, while the surrogate, the too-large code point and the
  // overlong form give one per byte: three, four and two.
  r.ForceSetSaveData("Broken", std::string("a\xff"
                                           "b\xc3"
                                           "c\xe2\x82"
                                           "d\xed\xa0\x80"
                                           "e\xf4\x90\x80\x80"
                                           "f\xc0\xaf"));
  // The length is passed because a string built from the bare literal would end at the NUL and
  // hold only "a".
  r.ForceSetSaveData("Nul", std::string("a\0b", 3));
  r.ForceSetSaveData("k\xc3\xa4y \"quoted\"", "name with a quote");
  r.ForceSetListSaveData("Civilian", std::make_shared<std::vector<std::int32_t>>(std::vector<std::int32_t>{
                                         2, 1, 0, -7, std::numeric_limits<std::int32_t>::min()}));
  // A list pointer without a vector is written as [], the same as the empty vector in the next
  // line, so the file does not tell the two apart.
  r.ForceSetListSaveData("NoList", IntList());
  r.ForceSetListSaveData("EmptyInts", std::make_shared<std::vector<std::int32_t>>());
  r.ForceSetListSaveData("PREMIUM", std::make_shared<std::vector<std::int64_t>>(std::vector<std::int64_t>{
                                        1700000000, -1, std::numeric_limits<std::int64_t>::max()}));
  r.ForceSetListSaveData("EmptyLongs", std::make_shared<std::vector<std::int64_t>>());
  r.ForceSetListSaveData("EnabledOverrides",
                         std::make_shared<std::vector<std::string>>(
                             std::vector<std::string>{"Alien", "", "tab\there", "\xc3\xa4", "x\xfey"}));
  r.ForceSetListSaveData("EmptyTexts", std::make_shared<std::vector<std::string>>());
  return r;
}

// What an earlier build of the game wrote for StoredValues(): saves written before and after a change
// of the writer must be the same bytes, and old ones must load.
const char* const kStoredValuesJson =
    "{\n"
    "    \"SessionCount\": 3,\n"
    "    \"Coins\": 2147483647,\n"
    "    \"Debt\": -2147483648,\n"
    "    \"DL_LastCollectedTime\": 5000000000,\n"
    "    \"Earliest\": -9223372036854775808,\n"
    "    \"Latest\": 9223372036854775807,\n"
    "    \"PlayTimeForLastRun\": 3.0,\n"
    "    \"Tenth\": 0.100000001490116,\n"
    "    \"Tiny\": 9.99999974737875E-06,\n"
    "    \"Huge\": -9.99999968028569E+37,\n"
    "    \"NegativeZero\": -0.0,\n"
    "    \"NotANumber\": 0.0,\n"
    "    \"Smallest\": 1.40129846432482E-45,\n"
    "    \"SFXEnabled\": true,\n"
    "    \"AdRemove_Enabled\": false,\n"
    "    \"Plain\": \"Alien\",\n"
    "    \"Empty\": \"\",\n"
    "    \"Quoted\": \"say \\\"hi\\\" \\\\ back/slash\",\n"
    "    \"Controls\": \"\\b\\f\\n\\r\\t\\u0001\\u001f\x7f end\",\n"
    "    \"Unicode\": \"\xc3\xa4rger \xe2\x82\xac \xf0\x9f\xa7\x9f\",\n"
    "    \"Broken\": \"a\xef\xbf\xbd"
    "b\xef\xbf\xbd"
    "c\xef\xbf\xbd"
    "d\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
    "e\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"
    "f\xef\xbf\xbd\xef\xbf\xbd\",\n"
    "    \"Nul\": \"a\\u0000b\",\n"
    "    \"k\xc3\xa4y \\\"quoted\\\"\": \"name with a quote\",\n"
    "    \"Civilian\": [2, 1, 0, -7, -2147483648],\n"
    "    \"NoList\": [],\n"
    "    \"EmptyInts\": [],\n"
    "    \"PREMIUM\": [1700000000, -1, 9223372036854775807],\n"
    "    \"EmptyLongs\": [],\n"
    "    \"EnabledOverrides\": [\"Alien\", \"\", \"tab\\there\", \"\xc3\xa4\", \"x\xef\xbf\xbdy\"],\n"
    "    \"EmptyTexts\": []\n"
    "}";
// This is kStoredValuesJson after encryption. Comparing it as a constant works because the same
// text and key give the same output on every call.
const char* const kStoredValuesFile =
    "Qi/moWEg9azgMyYTJi8j5hTLBV9RWtfGtEBd65khkDN6Qh8rpQiUMvfp8SIbrRjquAAu0SszJyhZY6yFmt2UdBU43p3Foymh"
    "saN+EjdtawY44B+EzYp+rjf2FnYfesAZISKGASF1qOyAvIk7zZhfBRfVqqcmgrjhCz8h4Gp6ieTF1JlQe6NUwyGMvoG/rqWC"
    "vMYQ5UcJ53HXhL6TDLWlfjAvFo4tXcyRduJ7Hb4gMwJoGWQEqMjT49+tk5IwX8i92L+45oCcPaUHvZvxAQlgrR02Pcl7Aht1"
    "F9WqpyaCuOGtrZC4v7I9+8TFK+61MCGIKv/7IqZRosI6XKszqYIsFqSWaQgAs9YmH30Smagjvcp1FSu5qcCXq/vRoAg3dH/+"
    "lew3Zf9qsIISc4gRhtxZAfRau3O5JlQuSnMi0zINNOrLHFvayGT8fGTXifdWpipUBf6YLWlmkL7/3YypvkvN6sjVBvALbNJP"
    "CquZ1AqB9vzZIxRjWrzg9hplwpoOFLLPw6hv1+VpFlKIW0B5qKjrzrWvRL4OeY3ZipB8RVltf4/WrnY19Xrlhx/0YXPRCXGV"
    "jxW9mkcwF7A2Ud3mUqK9ld8ttN9ostvi5VWZBGfEp5jdkJfdz5nTCawA1sVZqwR/t/bAeUolPvA4KFrhpLDKgxxhhq0fAXhT"
    "0TwGDqzZ/28D+vXkqhMjoI53n8RsyoaLeIr5UsW80dCu9Ii4FWERHqNIWKUxef+HefVcNX+4jqo3+Du52CLr7XmlDvGp1CFg"
    "m0NU7Hq1B5mWh3iD0km4/Kl6saEE2QrYMlj1fVex3zoyDEzAOxrDqEWkJ6csqaP7GCm1OxTHLo0Ntx91vqdzQHywYPGmlrbl"
    "DEXhw9beLotXCVkhupbDBEYN2qoc/9QgALMj7P93HBm+rhRk2FyleornaW93ZXFEHuh5PPI9XylBFtaQwVS3UyFxGiybu/vK"
    "0Uxoa+sL/R5ZfjhkwYM4GNqyDopexKcsLXprSUxoHi5J8OZ6pKIJFqEUmUGDyNUazfxfKaj7rsJwBwMucn9PnTyAmWtCCjoH"
    "73R3aLzk5HrpIC76CPcTJb0/WC7zP5tbAWUT+ZVwtup937Z0J+kSO8Cyft2NCE/SMPSEeWVxSKvntQsGbQAqMAZ1BfjnFJRg"
    "nhaxO7qBpQxCIndaRtw8NbnUoGtLO5j2CKyIAKdRAOuDlrSU4SaeEIxZJIzSct9zVKYy7fvKe9ASntoBHdkvUf2oVM5Bey1t"
    "B5BLkP4cJ/cg2OxLATwVLZC1oWlIE9Gk0yQyk3CPVRoz/ZWfASR1PpiY1iyAHIuFv07Imjbr8Gb1O1GNsv1/JQ==";

TEST(SaveWriter, WritesTheSameBytesAsEarlierBuilds) {
  engine::LogCapture log;  // the left-out key and the NaN are logged
  const SaveRegistry r = StoredValues();
  EXPECT_EQ(SaveFileFormat::WriteJson(r), kStoredValuesJson);
  SaveWriter writer;
  for (int write = 0; write < 3; ++write) {  // and again from the kept buffers
    ASSERT_TRUE(writer.Encode(r, kKey));
    EXPECT_EQ(writer.fileText(), kStoredValuesFile) << "write " << write;
  }
  // The one-shot function has to agree with the writer object, as both produce files that the same
  // Load reads.
  std::string file;
  ASSERT_TRUE(SaveFileFormat::Encode(r, kKey, file));
  EXPECT_EQ(file, kStoredValuesFile);
}

TEST(SaveWriter, AnEarlierBuildsFileLoadsAndIsWrittenBackUnchanged) {
  // The same keys holding other values: the file's values replace them all.
  SaveRegistry r;
  // The loop's range refers to a member of the temporary registry, which keeps that whole registry
  // alive until the loop ends. The key with the control character is registered here too, though
  // the file lacks it.
  for (const auto& [key, value] : StoredValues().intValues) r.ForceSetSaveData(key, 0);
  for (const auto& [key, value] : StoredValues().longValues) r.ForceSetSaveDataLong(key, 0);
  for (const auto& [key, value] : StoredValues().floatValues) r.ForceSetSaveData(key, 1.0f);
  for (const auto& [key, value] : StoredValues().boolValues) r.ForceSetSaveData(key, true);
  for (const auto& [key, value] : StoredValues().stringValues) r.ForceSetSaveData(key, "x");
  for (const auto& [key, value] : StoredValues().listIntValues)
    r.ForceSetListSaveData(key, std::make_shared<std::vector<std::int32_t>>());
  for (const auto& [key, value] : StoredValues().listLongValues)
    r.ForceSetListSaveData(key, std::make_shared<std::vector<std::int64_t>>());
  for (const auto& [key, value] : StoredValues().listStringValues)
    r.ForceSetListSaveData(key, std::make_shared<std::vector<std::string>>());
  engine::LogCapture log;
  ASSERT_EQ(SaveFileFormat::Load(kStoredValuesFile, kKey, r), SaveFileFormat::ReadResult::Ok);
  // Registered keys that the file does not hold, here the one left out on writing, cause no
  // warning.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
  EXPECT_EQ(r.GetIntSaveData("Debt", 0), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(r.GetLongSaveData("Earliest", 0), std::numeric_limits<std::int64_t>::min());
  // Nine significant digits are enough to restore a float, and the file carries fifteen, so even
  // the smallest denormal comes back exactly.
  EXPECT_EQ(r.GetFloatSaveData("Smallest", 0), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(r.GetStringSaveData("Quoted", ""), "say \"hi\" \\ back/slash");
  EXPECT_EQ(r.GetStringSaveData("Nul", ""), std::string("a\0b", 3));
  EXPECT_EQ(r.GetStringSaveData("k\xc3\xa4y \"quoted\"", ""), "name with a quote");
  EXPECT_EQ(*r.GetLongListSaveData("PREMIUM", nullptr),
            (std::vector<std::int64_t>{1700000000, -1, std::numeric_limits<std::int64_t>::max()}));
  // Written back: the same file (the replaced bytes and the NaN's 0.0 are what the file holds).
  SaveWriter writer;
  // Writing is stable after one round: replacement characters are valid UTF-8 and 0.0 is a plain
  // float, so neither changes again.
  ASSERT_TRUE(writer.Encode(r, kKey));
  EXPECT_EQ(writer.fileText(), kStoredValuesFile);
}

// The writer's own text escaping against the JSON library's, on random texts: mostly readable, with
// quotes, backslashes, control characters, UTF-8 sequences and broken ones mixed in.
TEST(SaveWriter, TextsAreQuotedAsTheJsonLibraryQuotesThem) {
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(42);
  // Neighbouring pieces can join: the lone 0xc3 followed by 0x80 is a valid two-byte character,
  // and 0xe2 0x82 followed by 0x80 a valid three-byte one. Escaping therefore has to judge the
  // whole text, not single pieces.
  const std::vector<std::string> pieces = {"a",
                                           "Z",
                                           " ",
                                           "\"",
                                           "\\",
                                           "/",
                                           "\n",
                                           "\t",
                                           "\x01",
                                           "\x1f",
                                           "\x7f",
                                           std::string(1, '\0'),
                                           "\xc3\xa4",
                                           "\xe2\x82\xac",
                                           "\xf0\x9f\xa7\x9f",
                                           "\xc3",
                                           "\xe2\x82",
                                           "\xff",
                                           "\xed\xa0\x80",
                                           "\xf4\x90\x80\x80",
                                           "\xc0\xaf",
                                           "\x80",
                                           "\xef\xbf\xbd"};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    // Takes 0 to 11 pieces, so empty texts occur as well.
    for (int n = static_cast<int>(random() % 12); n > 0; --n) text += pieces[random() % pieces.size()];
    SaveRegistry r;
    r.ForceSetSaveData("Text", text);
    // The same text is stored as a plain value and twice in a list, so both ways of writing a
    // string are compared.
    r.ForceSetListSaveData("Texts",
                           std::make_shared<std::vector<std::string>>(std::vector<std::string>{text, text}));
    // The arguments ask for compact output that leaves UTF-8 unescaped and replaces invalid bytes;
    // the library's default would throw on them.
    const std::string quoted = Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
    EXPECT_EQ(SaveFileFormat::WriteJson(r),
              "{\n    \"Text\": " + quoted + ",\n    \"Texts\": [" + quoted + ", " + quoted + "]\n}")
        << Json(text).dump(-1, ' ', true, Json::error_handler_t::replace);
  }
}

// One writer used again and again gives what a fresh one gives, as the registry grows and shrinks
// (the kept buffers hold nothing of an earlier write), and a refused key leaves nothing behind.
TEST(SaveWriter, AKeptWriterWritesWhatAFreshOneWrites) {
  SaveRegistry r;
  SaveManager::RegisterOwnKeys(r);
  auto list = std::make_shared<std::vector<std::int32_t>>();
  r.ForceSetListSaveData("Civilian", list);
  SaveWriter kept;
  // The steps from 300 to 2 and from 5000 to 0 would expose leftovers of a longer write. Sizes 7,
  // 8 and 9 move the text length in small steps: the list alone takes 21, 24 and 27 characters.
  for (int size : {0, 1, 7, 8, 9, 300, 2, 5000, 0, 64}) {
    SCOPED_TRACE(size);
    // The registry holds this same vector, so refilling it is enough and no new registration is
    // needed.
    list->assign(static_cast<std::size_t>(size), size);
    r.SetSaveData("Coins", size);
    SaveWriter fresh;
    ASSERT_TRUE(kept.Encode(r, kKey));
    ASSERT_TRUE(fresh.Encode(r, kKey));
    EXPECT_EQ(kept.fileText(), fresh.fileText());
    // The expected text is built in two separate steps, JSON first and then encryption, so the
    // kept and the fresh writer cannot both be wrong in the same way unnoticed.
    EXPECT_EQ(kept.fileText(), *CryptoEngine::Encrypt(SaveFileFormat::WriteJson(r), kKey));
    SaveRegistry back;
    // Only this list is registered in the target; other keys in the file do not keep Load from
    // returning Ok.
    back.ForceSetListSaveData("Civilian", std::make_shared<std::vector<std::int32_t>>());
    ASSERT_EQ(SaveFileFormat::Load(kept.fileText(), kKey, back), SaveFileFormat::ReadResult::Ok);
    EXPECT_EQ(*back.GetListSaveData("Civilian", nullptr), *list);
  }
  // The writer still holds the text of the last good write here. A refused key must empty it, so
  // that a caller who misses the false result cannot store an old save as the new one, and the
  // next valid key must work again.
  EXPECT_FALSE(kept.Encode(r, "short key"));
  EXPECT_TRUE(kept.fileText().empty());
  ASSERT_TRUE(kept.Encode(r, kKey));
  EXPECT_EQ(kept.fileText(), *CryptoEngine::Encrypt(SaveFileFormat::WriteJson(r), kKey));
}

}  // namespace
}  // namespace shamble
