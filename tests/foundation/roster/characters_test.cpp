/*
 * Checks the character numbers and names, the fallback rules of CharacterVars, and the roster that
 * reads, indexes and switches on those records. The first tests work on plain values, while the
 * fixtures reset the engine around each test because the loaded roster and the asset directory are
 * shared state. A roster comes from Load, which reads the asset directory and hands out a shared
 * pointer, or from FromJson, which builds a separate value from JSON made in the test. Initialize
 * has to run before CharactersDict is used. In the save tests it also runs before the save manager
 * is created, so that the saved names reach the records.
 */
#include "foundation/roster/characters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "foundation/roster/characters_data_object.h"
#include "foundation/save/save_manager.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/unknown_fields.h"

using namespace shamble;
using engine::LogCapture;
using engine::LogLevel;
using Json = nlohmann::ordered_json;

namespace {

// The values the rest of the game relies on; these names are save keys and never change.
const std::pair<int, const char*> kKnownNames[] = {
    {0, "Civilian"},    {1, "Grandma"},        {2, "Grandpa"},
    {3, "Cop"},         {7, "Bodybuilder"},    {8, "Detectorist"},
    {10, "SurferMale"}, {11, "SurferFemale"},  {12, "Yoga"},
    {14, "Reporter"},   {15, "CameraMale"},    {16, "Dino"},
    {17, "Shark"},      {18, "SunbatherMale"}, {19, "SunbatherFemale"},
    {20, "Pirate"},     {21, "LifeguardMale"}, {22, "LifeguardFemale"},
    {23, "NudistMale"}, {24, "Mermaid"},       {26, "Diver"},
    {27, "JoggerMale"}, {28, "JoggerFemale"},  {30, "SnorkelFemale"},
    {32, "Alien"},      {35, "TouristMale"},   {36, "TouristFemale"},
    {46, "Clown"},      {50, "Hula"},          {51, "NudistFemale"},
    {4, "Swat"},        {5, "Navy"},           {6, "Soldier"},
};

// Pins number and name in both directions. A round trip alone would still pass if two members
// traded numbers, and then old saves would point at the wrong character.
TEST(CharactersTest, KnownMembersHaveTheirValues) {
  for (auto [value, name] : kKnownNames) {
    EXPECT_STREQ(CharacterName(static_cast<Characters>(value)), name) << value;
    auto parsed = ParseCharacter(name);
    // An ASSERT, because the next line dereferences the optional; a failed parse ends the test
    // here.
    ASSERT_TRUE(parsed) << name;
    EXPECT_EQ(static_cast<int>(*parsed), value) << name;
  }
}

// Walks 0 to kCharacterCount - 1 without gaps, so a number without a name fails here even if it is
// absent from kKnownNames.
TEST(CharactersTest, EveryMemberRoundTripsAndNamesAreDistinct) {
  std::set<std::string> seen;
  for (int i = 0; i < kCharacterCount; ++i) {
    const std::string name = CharacterName(static_cast<Characters>(i));
    ASSERT_FALSE(name.empty()) << i;
    // insert returns false in second when the name is already in the set, which would mean two
    // characters share one save key.
    EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
    auto back = ParseCharacter(name);
    ASSERT_TRUE(back) << name;
    EXPECT_EQ(static_cast<int>(*back), i);
  }
  // Ties the count to the last member: NudistFemale is 51, so the count is 52. A member appended
  // after it needs both the count and this line changed.
  EXPECT_EQ(static_cast<int>(Characters::NudistFemale), kCharacterCount - 1);
}

TEST(CharactersTest, OutOfRangeAndUnknownNames) {
  EXPECT_FALSE(IsValidCharacter(-1));
  // The count itself is the first number outside the range, so a check written with <= instead of
  // < fails here.
  EXPECT_FALSE(IsValidCharacter(kCharacterCount));
  EXPECT_TRUE(IsValidCharacter(0));
  EXPECT_TRUE(IsValidCharacter(51));
  // Out of range gives an empty string and not null: EXPECT_STREQ treats null and "" as different.
  EXPECT_STREQ(CharacterName(static_cast<Characters>(52)), "");
  EXPECT_STREQ(CharacterName(static_cast<Characters>(-1)), "");
  EXPECT_FALSE(ParseCharacter("alien"));  // names are case-sensitive
  EXPECT_FALSE(ParseCharacter("Alien "));
  EXPECT_FALSE(ParseCharacter(""));
}

// ---- CharacterVars override rule ----

TEST(CharacterVarsTest, OverrideAppliesOnlyWithSwitchAndPositiveValue) {
  // The argument of each Or getter is the shared tuning value, and the result is either that or
  // the character's own field. Here 3 is the tuning and 4 the override, so the result shows which
  // one was chosen.
  CharacterVars v;
  v.initialSpeed = 4;
  EXPECT_FLOAT_EQ(v.InitialSpeedOr(3), 3);  // switch off
  v.overrideZombieVars = true;
  EXPECT_FLOAT_EQ(v.InitialSpeedOr(3), 4);
  v.initialSpeed = 0;
  EXPECT_FLOAT_EQ(v.InitialSpeedOr(3), 3);  // an override of 0 falls back
  // The switch is still on at this point, so it is the negative value alone that sends the getter
  // back to 5.
  v.maxSpeed = -1;
  EXPECT_FLOAT_EQ(v.MaxSpeedOr(5), 5);

  // Party points when locked override when non-zero, negative too.
  v.partyPointsWhenLocked = -2;
  EXPECT_EQ(v.PartyPointsWhenLockedOr(1), -2);
  v.partyPointsWhenLocked = 0;
  EXPECT_EQ(v.PartyPointsWhenLockedOr(1), 1);
  // With the switch off even a non-zero value is ignored: 3 is stored, yet the tuning's 1 comes
  // back.
  v.overrideZombieVars = false;
  v.partyPointsWhenLocked = 3;
  EXPECT_EQ(v.PartyPointsWhenLockedOr(1), 1);
}

// The minimum of 0.3 belongs to the fallback path. A tuning of 0.1 becomes 0.3 and 0.5 passes
// through, while an authored 0.1 is returned as it is.
TEST(CharacterVarsTest, SpeedSpreadFloorOnlyWithoutOverride) {
  CharacterVars v;
  v.speedDelta = 0.1f;
  EXPECT_FLOAT_EQ(v.SpeedDeltaOr(0.1f), 0.3f);  // the tuning's spread is raised to 0.3
  EXPECT_FLOAT_EQ(v.SpeedDeltaOr(0.5f), 0.5f);
  // The spread follows the human switch, not the zombie switch that governs the line speeds above.
  v.overrideHumanVars = true;
  EXPECT_FLOAT_EQ(v.SpeedDeltaOr(0.5f), 0.1f);  // the character's own spread, unchanged
  // An own spread of 0 counts as not set even with the switch on, so the getter takes the tuning's
  // 0.1 and raises it to 0.3.
  v.speedDelta = 0;
  EXPECT_FLOAT_EQ(v.SpeedDeltaOr(0.1f), 0.3f);
}

// The bonus list holds one step per level and the result is the running total: level 2 gives 5 + 3
// = 8, level 4 gives 5 + 3 + 2 + 1 = 11, and level 0 adds nothing.
TEST(CharacterVarsTest, PartyPointsSumUpToTheLevel) {
  CharacterVars v;
  v.partyPointsBonus = {5, 3, 2, 1};
  EXPECT_EQ(v.PartyPointsForLevel(1), 5);
  EXPECT_EQ(v.PartyPointsForLevel(2), 8);
  EXPECT_EQ(v.PartyPointsForLevel(4), 11);
  EXPECT_EQ(v.PartyPointsForLevel(0), 0);
  v.partyPointsBonus = {5};
  EXPECT_EQ(v.PartyPointsForLevel(2), 5);  // indices past the end are skipped
  v.partyPointsBonus.clear();
  EXPECT_EQ(v.PartyPointsForLevel(3), 0);
}

// ---- the roster ----

class RosterTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Engine::Reset(); }
  // Runs even when an ASSERT ends a test body early, so a test that pointed the asset directory
  // elsewhere does not pass that on to the next one.
  void TearDown() override {
    engine::Resources::SetAssetDir("");
    engine::Engine::Reset();
  }

  // The inner braces hold a name and a value, which the JSON library turns into an object with one
  // member, not into an array.
  static Json Record(const std::string& name) { return Json{{"character", name}}; }
  // One record per character, at the index equal to its number, with nothing but the name set. All
  // other fields keep their defaults, so a test knows that any other value it finds is one it put
  // there.
  static Json FullRoster() {
    Json list = Json::array();
    for (int i = 0; i < kCharacterCount; ++i)
      list.push_back(Record(CharacterName(static_cast<Characters>(i))));
    return Json{{"characterVarsList", list}};
  }
};

TEST_F(RosterTest, ShippedRosterHasEveryCharacterInOrder) {
  // Created before Load so that messages logged while the file is read are counted.
  LogCapture cap;
  CharactersDataObject* roster = CharactersDataObject::Load();
  ASSERT_NE(roster, nullptr);
  EXPECT_EQ(cap.Count(LogLevel::Error), 0);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  // The sizes are asserted, not just expected, because the loop below indexes both lists up to
  // kCharacterCount.
  ASSERT_EQ(roster->charactersList.size(), static_cast<size_t>(kCharacterCount));
  ASSERT_EQ(roster->characterVarsList.size(), static_cast<size_t>(kCharacterCount));
  roster->Initialize();
  const auto& dict = roster->CharactersDict();
  ASSERT_EQ(dict.size(), static_cast<size_t>(kCharacterCount));
  for (int i = 0; i < kCharacterCount; ++i) {
    const auto c = static_cast<Characters>(i);
    EXPECT_EQ(roster->charactersList[i], c);
    // Compares addresses: the dictionary points into characterVarsList and holds no copies.
    // Resizing that vector after Initialize could therefore leave the pointers dangling.
    ASSERT_EQ(dict.at(c), &roster->characterVarsList[i]) << CharacterName(c);
    const CharacterVars& v = *dict.at(c);
    // The template name is built from the character's name, so Alien needs "Alien_Body"; renaming
    // one side alone breaks the pair.
    EXPECT_EQ(v.bodyTemplate, std::string(CharacterName(c)) + "_Body");
    // Every character the player can own is worth something at level 1.
    ASSERT_FALSE(v.partyPointsBonus.empty()) << CharacterName(c);
    EXPECT_GT(v.partyPointsBonus[0], 0) << CharacterName(c);
    // An initial speed of 0 falls back to the tuning and has nothing to compare. A record that
    // does set one must set a top speed as well, since a maxSpeed of 0 would fail the check.
    if (v.overrideZombieVars && v.initialSpeed > 0) {
      EXPECT_GE(v.maxSpeed, v.initialSpeed) << CharacterName(c);
    }
  }
  // A few authored traits the play relies on.
  EXPECT_TRUE(roster->Vars(Characters::Civilian)->enabled);
  EXPECT_FALSE(roster->Vars(Characters::Alien)->enabled);  // sold in the store
  EXPECT_TRUE(roster->Vars(Characters::Detectorist)->HasAttribute(SpecialZombieTypes::CoinSpawner));
  EXPECT_TRUE(roster->Vars(Characters::Yoga)->HasAttribute(SpecialZombieTypes::LimboDancer));
  // The armed characters need a range and a cooldown above 0 in the human role and a range for the
  // zombie role.
  for (Characters armed : {Characters::Cop, Characters::Swat, Characters::Navy, Characters::Soldier}) {
    const CharacterVars& v = *roster->Vars(armed);
    EXPECT_GT(v.shootRange, 0) << CharacterName(armed);
    EXPECT_GT(v.shootCooldown, 0) << CharacterName(armed);
    EXPECT_GT(v.zombieShootRange, 0) << CharacterName(armed);
  }
  const auto& jogger = *roster->Vars(Characters::JoggerMale);
  const auto& grandma = *roster->Vars(Characters::Grandma);
  // Both sides get the same fallback, so two records without overrides would tie at 1.5 and fail
  // the strict comparison. The difference has to be authored.
  EXPECT_GT(jogger.HumanSpeedOr(1.5f), grandma.HumanSpeedOr(1.5f));
  EXPECT_GT(jogger.InitialSpeedOr(3), grandma.InitialSpeedOr(3));
  // The record is shared by identity.
  EXPECT_EQ(CharactersDataObject::Load(), roster);
}

// A panicking human at the top of its speed roll must stay slower than a line at full speed, even one
// headed by the slowest character: otherwise a fast human flees every line for its whole panic and can
// never be caught.
TEST_F(RosterTest, PanickingHumansStayCatchableByEveryLine) {
  CharactersDataObject* roster = CharactersDataObject::Load();
  ASSERT_NE(roster, nullptr);
  // Starts far above any real speed so that the first authored top speed replaces it.
  float slowestTopSpeed = 1e9f;
  for (const CharacterVars& v : roster->characterVarsList)
    if (v.overrideZombieVars && v.maxSpeed > 0) slowestTopSpeed = std::min(slowestTopSpeed, v.maxSpeed);
  // Fails if no record sets a top speed. Without this the loop below would compare against 1e9 and
  // pass without testing anything.
  ASSERT_LT(slowestTopSpeed, 1e9f);
  for (int i = 0; i < kCharacterCount; ++i) {
    const CharacterVars& v = roster->characterVarsList[i];
    if (!v.overrideHumanVars) continue;  // the shared human tuning decides
    // The worst case of the roll: with a speed of 1.5, a spread of 0.5 and a panic multiplier of
    // 2, the top is (1.5 + 0.5) * 2 = 4, and each line must be able to exceed 4.
    const float topPanic = (v.humanSpeed + v.speedDelta) * v.panicSpeedMultiplier;
    EXPECT_LT(topPanic, slowestTopSpeed) << CharacterName(static_cast<Characters>(i));
    // The bottom of the same roll must stay above 0, or a human could be given no forward speed at
    // all.
    EXPECT_GT(v.humanSpeed - v.speedDelta, 0) << CharacterName(static_cast<Characters>(i));
  }
  // The sporty ones still flee fastest.
  const auto topPanic = [&](Characters c) {
    const CharacterVars& v = *roster->Vars(c);
    return (v.humanSpeed + v.speedDelta) * v.panicSpeedMultiplier;
  };
  EXPECT_GT(topPanic(Characters::LifeguardMale), 2 * topPanic(Characters::Grandma));
  EXPECT_GT(topPanic(Characters::JoggerFemale), topPanic(Characters::TouristFemale));
}

TEST_F(RosterTest, RecordsTakeTheirMembersPlaceWhateverTheFileOrder) {
  Json j = FullRoster();
  // After the swap, index 0 holds Alien's record and index 32 Civilian's. The loader has to go by
  // the "character" field and not by position.
  std::swap(j["characterVarsList"][0], j["characterVarsList"][32]);
  j["characterVarsList"][0]["maxSpeed"] = 7.5;  // now Alien's record
  LogCapture cap;
  CharactersDataObject r = CharactersDataObject::FromJson(j);
  EXPECT_EQ(cap.Count(LogLevel::Error), 0);
  EXPECT_FLOAT_EQ(r.Vars(Characters::Alien)->maxSpeed, 7.5f);
  // The default of 0 shows that 7.5 did not stay with position 0 of the file.
  EXPECT_FLOAT_EQ(r.Vars(Characters::Civilian)->maxSpeed, 0);
}

// Initialize pairs the two lists by index: charactersList[i] names the record
// characterVarsList[i]. Civilian stands at 0 and 2, so three entries give two keys and the record
// at 2 wins.
TEST_F(RosterTest, InitializeMapsListsAndLaterDuplicateReplaces) {
  CharactersDataObject r;
  r.charactersList = {Characters::Civilian, Characters::Grandma, Characters::Civilian};
  r.characterVarsList.resize(3);
  r.characterVarsList[2].icon = "second";
  r.Initialize();
  EXPECT_EQ(r.CharactersDict().size(), 2u);
  EXPECT_EQ(r.CharactersDict().at(Characters::Civilian)->icon, "second");
  // A copy's dictionary points into the copy.
  CharactersDataObject copy = r;
  // Copying the pointers as they are would leave this one aimed at r's vector, and it would dangle
  // once r is gone. The dictionary has to be made anew for the copy.
  EXPECT_EQ(copy.CharactersDict().at(Characters::Grandma), &copy.characterVarsList[1]);
}

TEST_F(RosterTest, EnabledOverridesOnlySwitchOnExactNames) {
  CharactersDataObject r = CharactersDataObject::FromJson(FullRoster());
  // Stands for a flag authored in the data file; the overrides below must leave it on.
  r.Vars(Characters::Grandma)->enabled = true;
  r.ApplyEnabledOverrides({});
  for (int i = 0; i < kCharacterCount; ++i)
    EXPECT_EQ(r.characterVarsList[i].enabled, i == 1) << "an empty list leaves the authored flags";

  // "alien" fails on case, "Nobody" is not a character, and the second "Alien" changes nothing, so
  // one record out of four names is switched on.
  r.ApplyEnabledOverrides({"alien", "Nobody", "Alien", "Alien"});
  EXPECT_TRUE(r.characterVarsList[32].enabled);
  int on = 0;
  // Each bool adds 0 or 1, so the sum is the number of enabled characters.
  for (auto& v : r.characterVarsList) on += v.enabled;
  EXPECT_EQ(on, 2);  // Grandma stays on; nothing is switched off
}

TEST_F(RosterTest, SavedValueOutsideTheRosterFallsBackToCivilian) {
  CharactersDataObject r = CharactersDataObject::FromJson(FullRoster());
  LogCapture cap;
  EXPECT_EQ(r.VarsForSavedValue(32), &r.characterVarsList[32]);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 0);
  // The fallback also logs: 99 and -1 each give one warning, which makes the count of 2 below.
  EXPECT_EQ(r.VarsForSavedValue(99), &r.characterVarsList[0]);
  EXPECT_EQ(r.VarsForSavedValue(-1), &r.characterVarsList[0]);
  EXPECT_EQ(cap.Count(LogLevel::Warning), 2);
  // Vars has no fallback and returns null outside the range, so a number taken from a save belongs
  // in VarsForSavedValue instead.
  EXPECT_EQ(r.Vars(static_cast<Characters>(52)), nullptr);
}

TEST_F(RosterTest, CollectionHooksAreNeutralUntilCollectionsExist) {
  CharactersDataObject r;
  // Without a source the bonus is 0 and the multiplier 1, the values that leave a sum and a
  // product unchanged.
  EXPECT_EQ(r.GetCollectionUnlockBonus(Characters::Pirate), 0);
  EXPECT_EQ(r.GetCollectionUpgradeBonusMultiplier(Characters::Pirate), 1);
  struct Fake : CollectionBonusSource {
    // Answers with the character's own number, so the 20 for Pirate below proves that the argument
    // reaches the source.
    int GetCollectionUnlockBonus(Characters c) const override { return static_cast<int>(c); }
    int GetCollectionUpgradeBonusMultiplier(Characters) const override { return 3; }
  } fake;
  r.SetCollectionSetList(&fake);
  EXPECT_EQ(r.GetCollectionUnlockBonus(Characters::Pirate), 20);
  EXPECT_EQ(r.GetCollectionUpgradeBonusMultiplier(Characters::Pirate), 3);
}

// A malformed record names the record and the field, keeps the field's default, and the roster still
// holds all 52 characters.
TEST_F(RosterTest, MalformedRecordsAreLoggedAndSkippedFieldByField) {
  Json j = FullRoster();
  auto& list = j["characterVarsList"];
  list[9]["maxSpeed"] = "fast";   // wrong kind
  list[9]["initialSpeed"] = 2.5;  // a good field of the same record is kept
  list[12]["specialAttributes"] = {"LimboDancer", "Flying"};
  list[14]["partyPointsBonus"] = {1, 2.5};
  // A number where a boolean is expected: 1 is reported as an error and not read as true.
  list[15]["enabled"] = 1;
  list[16]["maxSpeeed"] = 4;  // misspelt
  // Replaces Pirate's whole record, which gives two messages: one for the entry that is no record
  // and one for the character left without any.
  list[20] = "Pirate";        // not a record
  // This and the next entry land at indices 52 and 53. Both are refused, so the roster does not
  // grow past its 52 places.
  list.push_back(Json{{"character", "Nobody"}});
  list.push_back(Record("Grandma"));  // twice
  // Must stay after the last use of list. ordered_json keeps an object's members in a vector, so
  // adding a key can move them and leave that reference dangling.
  j["initialHumansAmount"] = 2.5;

  LogCapture cap;
  CharactersDataObject r = CharactersDataObject::FromJson(j, "characters.json");
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "characterVarsList[9] (Shaun): field \"maxSpeed\""));
  EXPECT_FLOAT_EQ(r.Vars(Characters::Shaun)->maxSpeed, 0);
  EXPECT_FLOAT_EQ(r.Vars(Characters::Shaun)->initialSpeed, 2.5f);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "(Yoga): field \"specialAttributes\": entry 1 \"Flying\""));
  // Here a bad entry is dropped on its own and the good one before it stays.
  EXPECT_EQ(r.Vars(Characters::Yoga)->specialAttributes, std::vector{SpecialZombieTypes::LimboDancer});
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "(Reporter): field \"partyPointsBonus\""));
  // A list of numbers is all or nothing: the 2.5 discards the valid 1 too, because a bonus list
  // with a gap would shift the levels.
  EXPECT_TRUE(r.Vars(Characters::Reporter)->partyPointsBonus.empty());
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "(CameraMale): field \"enabled\""));
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "(Dino): unknown field \"maxSpeeed\""));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "characterVarsList[20]: expected a record"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "\"Nobody\" is not a character"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "\"Grandma\" appears twice"));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "field \"initialHumansAmount\""));
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "no record for Pirate"));
  EXPECT_EQ(r.initialHumansAmount, 1);
  ASSERT_EQ(r.characterVarsList.size(), static_cast<size_t>(kCharacterCount));
  ASSERT_EQ(r.charactersList.size(), static_cast<size_t>(kCharacterCount));
  // Pirate's place is filled with a default record, so index and character number still agree.
  EXPECT_EQ(r.charactersList[20], Characters::Pirate);
}

// The game's own loader: a file that is not JSON at all still gives a full roster.
TEST_F(RosterTest, UnreadableFileGivesDefaultRoster) {
  const auto dir = std::filesystem::temp_directory_path() / "shamble_roster_test";
  std::filesystem::create_directories(dir);
  // The unnamed stream is destroyed at the end of the statement, which closes and flushes the file
  // before Load opens it. The text breaks off in the middle of a record.
  std::ofstream(dir / "characters.json") << "{ \"characterVarsList\": [ {\"character\": ";
  // Has to come before Load, which looks for characters.json in the directory set at that time.
  engine::Resources::SetAssetDir(dir.string());
  LogCapture cap;
  CharactersDataObject* r = CharactersDataObject::Load();
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "characters.json could not be read"));
  EXPECT_EQ(r->characterVarsList.size(), static_cast<size_t>(kCharacterCount));
  r->Initialize();
  EXPECT_EQ(r->CharactersDict().size(), static_cast<size_t>(kCharacterCount));
  engine::Resources::SetAssetDir("");  // forgets the cached records
  std::filesystem::remove_all(dir);
}

// The shipped file with one record broken: that record's field is named, the other records load.
TEST_F(RosterTest, ShippedFileWithOneBrokenFieldStillLoads) {
  std::string text;
  {
    // AssetDir still names the shipped directory here; it is read before the test switches to its
    // own.
    std::ifstream in(engine::Resources::AssetDir() + "/characters.json");
    ASSERT_TRUE(in);
    // Stream buffer iterators keep whitespace and line breaks, and the empty braces give the end
    // iterator, so the whole file is taken as it is.
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  Json j = Json::parse(text);
  j["characterVarsList"][27]["initialSpeed"] = "quick";  // JoggerMale
  const auto dir = std::filesystem::temp_directory_path() / "shamble_roster_broken_test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "characters.json") << j.dump(2);
  engine::Resources::SetAssetDir(dir.string());
  LogCapture cap;
  CharactersDataObject* r = CharactersDataObject::Load();
  ASSERT_NE(r, nullptr);
  // Exactly one error shows that the fault does not spread to other fields or records.
  EXPECT_EQ(cap.Count(LogLevel::Error), 1);
  EXPECT_TRUE(cap.Contains(
      LogLevel::Error,
      "characters.json: characterVarsList[27] (JoggerMale): field \"initialSpeed\": expected a number"));
  EXPECT_FLOAT_EQ(r->Vars(Characters::JoggerMale)->initialSpeed, 0);  // falls back to the line tuning
  // A neighbouring field of the broken record survives, as does the next record below.
  EXPECT_GT(r->Vars(Characters::JoggerMale)->maxSpeed, 0);
  EXPECT_GT(r->Vars(Characters::JoggerFemale)->initialSpeed, 0);
  EXPECT_EQ(r->characterVarsList.size(), static_cast<size_t>(kCharacterCount));
  engine::Resources::SetAssetDir("");
  std::filesystem::remove_all(dir);
}

// ---- the roster and the save ----

class RosterSaveTest : public RosterTest {
 protected:
  // The character lists as the zombie-of-the-cycle manager registers them: Civilian starts available.
  static void RegisterCharacterLists() {
    // Only stores the handler. It runs when the save manager initializes, so a test must register
    // before its first call to SaveManager::Instance.
    SaveManager::onInitialize.Add([] {
      for (int i = 0; i < kCharacterCount; ++i) {
        // Element 0 is the state: 2 marks an available character, and NumCharactersUnlocked counts
        // those. Civilian starts at 2, the others at 1. Each character gets its own list, so
        // changing one leaves the rest alone.
        auto list = std::make_shared<std::vector<std::int32_t>>(kCharacterSaveListLength, 0);
        (*list)[0] = i == 0 ? 2 : 1;
        (*list)[1] = i == 0 ? 1 : 0;
        SaveManager::Instance()->ForceSetListSaveData(CharacterName(static_cast<Characters>(i)), list);
      }
    });
  }
  // As a fixture member it is built before SetUp and destroyed after TearDown, so the directory
  // exists for both engine resets.
  engine::test_support::TempDataDir dir{"shamble_roster_save"};
};

TEST_F(RosterSaveTest, EnabledFlagsFollowTheSavedListAfterALoad) {
  // A first run buys Alien and writes the save.
  {
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    // The pointer leads to the list the save manager itself holds, so assigning through it below
    // is enough for SaveData to write the new names.
    StringList list = save->GetStringListSaveData(CharactersDataObject::kEnabledOverridesKey, nullptr);
    ASSERT_TRUE(list);
    *list = {"alien", "Alien", "Nobody", "Viking"};
    save->SaveData();
    engine::Engine::Frame(1.0 / 60.0);
    ASSERT_TRUE(std::filesystem::exists(dir.path() / "save.json"));
  }
  // Ends the first run and drops the save manager, so the names can come back only through the
  // file on disk.
  engine::Engine::Reset();

  // The next start: the roster subscribes before the save manager loads.
  CharactersDataObject roster = CharactersDataObject::FromJson(FullRoster());
  roster.Vars(Characters::Hula)->enabled = true;
  roster.Initialize();
  roster.Initialize();  // the second subscription is harmless
  // Initialize has merely subscribed so far; no save has been loaded, so Alien is still off.
  EXPECT_FALSE(roster.Vars(Characters::Alien)->enabled);
  // This call creates the save manager, which loads the file and triggers the roster's
  // subscription. The flags are checked after it for that reason.
  ASSERT_NE(SaveManager::Instance(), nullptr);
  for (int i = 0; i < kCharacterCount; ++i) {
    const auto c = static_cast<Characters>(i);
    // Alien and Viking come from the saved list and Hula from the authored flag. "alien" and
    // "Nobody" in the same list match nothing.
    const bool expected = c == Characters::Alien || c == Characters::Viking || c == Characters::Hula;
    EXPECT_EQ(roster.characterVarsList[i].enabled, expected) << CharacterName(c);
  }
  // The dictionary points at the same records, so it shows the new flag without being rebuilt.
  EXPECT_TRUE(roster.CharactersDict().at(Characters::Alien)->enabled);
}

// With no names saved, the load must neither switch anything on nor clear Pirate's authored flag.
TEST_F(RosterSaveTest, FreshSaveLeavesTheAuthoredFlags) {
  CharactersDataObject roster = CharactersDataObject::FromJson(FullRoster());
  roster.Vars(Characters::Pirate)->enabled = true;
  roster.Initialize();
  ASSERT_NE(SaveManager::Instance(), nullptr);
  int on = 0;
  for (auto& v : roster.characterVarsList) on += v.enabled;
  EXPECT_EQ(on, 1);
  EXPECT_TRUE(roster.Vars(Characters::Pirate)->enabled);
}

TEST_F(RosterSaveTest, NumCharactersUnlockedCountsAvailableCharacters) {
  // Registered before Instance creates the manager; otherwise the lists would not be there to
  // count.
  RegisterCharacterLists();
  CharactersDataObject roster = CharactersDataObject::FromJson(FullRoster());
  roster.Initialize();
  SaveManager* save = SaveManager::Instance();
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(roster.NumCharactersUnlocked(), 1);  // a fresh save owns only Civilian
  save->SetListFieldSaveData("Pirate", 0, 2);
  save->SetListFieldSaveData("Alien", 0, 2);
  // State 0 is not counted any more than state 1, so the total is Civilian, Pirate and Alien: 3.
  save->SetListFieldSaveData("Grandma", 0, 0);
  EXPECT_EQ(roster.NumCharactersUnlocked(), 3);
}

// A field is known when any step asks for it: "character" is read while the record finds its place,
// the list after the other top fields. A skipped record is not read, so nothing of it is warned about.
TEST_F(RosterTest, WarnsOnlyAboutFieldsNothingReads) {
  // Each case is a JSON text, a field in it and the expected warning, with null where none may
  // appear. A known field with a wrong value, such as "enabled": 1, is an error but not an unknown
  // field. "maxSpeed" is known inside a record and unknown at the top.
  engine::test_support::ExpectUnknownFieldWarnings(
      [](const Json& j) { CharactersDataObject::FromJson(j, "characters.json"); },
      {
          {R"({"characterVarsList": [{"character": "Dino"}]})", "character", nullptr},
          {R"({"maxLevels": 7, "characterVarsList": []})", "characterVarsList", nullptr},
          {R"({"characterVarsList": [{"character": "Dino", "enabled": 1}]})", "enabled", nullptr},
          {R"({"characterVarsList": [{"character": "Dino", "maxSpeeed": 4}]})", "maxSpeeed",
           "characters.json: characterVarsList[0] (Dino): unknown field \"maxSpeeed\" ignored"},
          {R"({"characterVarsList": [{"character": "Nobody", "maxSpeeed": 4}]})", "maxSpeeed", nullptr},
          {R"({"characterVarsList": [{"character": "Dino"}, {"character": "Dino", "hat": 1}]})", "hat",
           nullptr},
          {R"({"maxLevel": 7})", "maxLevel", "characters.json: unknown field \"maxLevel\" ignored"},
          {R"({"maxSpeed": 7})", "maxSpeed", "characters.json: unknown field \"maxSpeed\" ignored"},
      });
}

}  // namespace
