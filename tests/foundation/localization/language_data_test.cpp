/*
 * Checks the lookup of display texts by key in a JSON table, with numbered placeholders such as
 * [1] filled from a list of values, and the component that writes such a text to a label. The
 * fixture supplies its own "english" table and then calls Initialize, which parses it into the
 * static CurrentLanguage. Lookups are expected to return something showable in every case: a
 * missing key, or a table that failed to load, gives the key itself.
 */
#include "foundation/localization/language_data.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/ui/ui.h"
#include "foundation/localization/text_localizer.h"

using namespace shamble;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// The order matters: the reset drops any table text put in earlier, and Initialize reads the text,
// so PutText has to stand between them. A_NUMBER and NESTED are there to be present but unusable
// as texts.
class LanguageDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    engine::Resources::PutText("english", R"({
      "SECONDS_LABEL": "[1] seconds",
      "OF_LABEL": "[1] of [2], [1] again",
      "CHAIN": "[1] then [2]",
      "A_NUMBER": 12,
      "NESTED": {"X": "y"}
    })");
    LanguageData::Initialize();
  }
  void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(LanguageDataTest, PlaceholdersFillFromTheValuesInOrder) {
  struct Case {
    const char* key;
    std::vector<std::string> values;
    const char* expected;
  };
  // Values are applied one after another over the whole text. For CHAIN, "[1] then [2]" becomes
  // "[2] then [2]" after the first value and "x then x" after the second. A value that contains
  // its own placeholder must not be scanned again for it, or the replacement would never finish.
  const Case cases[] = {
      {"SECONDS_LABEL", {"12"}, "12 seconds"},
      {"SECONDS_LABEL", {}, "[1] seconds"},
      {"OF_LABEL", {"A", "B"}, "A of B, A again"},
      {"OF_LABEL", {"A"}, "A of [2], A again"},   // beyond the values: unchanged
      {"CHAIN", {"[2]", "x"}, "x then x"},        // a value is replaced again on the growing text
      {"SECONDS_LABEL", {"[1]"}, "[1] seconds"},  // and a value holding its own placeholder ends
  };
  LogCapture log;
  for (const auto& c : cases)
    EXPECT_EQ(LanguageData::GetLocalizedString(c.key, c.values), c.expected) << c.key;
  // A placeholder left unfilled is not reported.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(LanguageDataTest, MissingKeyShowsTheKeyWithPlaceholdersFilledAndWarns) {
  LogCapture log;
  EXPECT_EQ(LanguageData::GetLocalizedString("NOT_IN_TABLE", {"x"}), "NOT_IN_TABLE");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No localized string found for key: NOT_IN_TABLE"));
  // The key stands in for the text and goes through the same filling, so its own [1] becomes x.
  EXPECT_EQ(LanguageData::GetLocalizedString("MISSING_[1]", {"x"}), "MISSING_x");
  EXPECT_EQ(LanguageData::GetLocalizedString("A_NUMBER"), "A_NUMBER");  // not a string: missing
  EXPECT_EQ(LanguageData::GetLocalizedString("NESTED"), "NESTED");
  // One warning for each of the four lookups above.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST_F(LanguageDataTest, EmptyKeyGivesEmptyTextSilently) {
  LogCapture log;
  EXPECT_EQ(LanguageData::GetLocalizedString("", {"x"}), "");
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(LanguageDataTest, MissingOrInvalidTableIsAnEmptyTableWithOneError) {
  // The last one nests 100,000 levels deep: refused before parsing, with the same one error.
  const std::string deep = "{\"Zzz\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  // In order: no table at all, broken JSON, valid JSON that is not an object, and the deep
  // nesting.
  const char* bodies[] = {nullptr, "{not json", "[\"an\", \"array\"]", deep.c_str()};
  for (const char* body : bodies) {
    engine::Engine::Reset();
    // Without this the first case could load the shipped table instead of finding none.
    engine::Resources::SetAssetDir("/nonexistent-shamble-assets");
    if (body) engine::Resources::PutText("english", body);
    LogCapture log;
    LanguageData::Initialize();
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << (body ? std::string(body).substr(0, 20) : "missing");
    ASSERT_TRUE(LanguageData::CurrentLanguage);
    EXPECT_TRUE(LanguageData::CurrentLanguage->empty());
    EXPECT_EQ(LanguageData::GetLocalizedString("SECONDS_LABEL", {"3"}), "SECONDS_LABEL");
    // Still 1: looking up a key in the empty table adds no further error.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    engine::Resources::SetAssetDir("");
  }
}

TEST_F(LanguageDataTest, LookupBeforeInitializeWorksOnAnEmptyTable) {
  engine::Engine::Reset();
  EXPECT_FALSE(LanguageData::CurrentLanguage);
  EXPECT_EQ(LanguageData::GetLocalizedString("SECONDS_LABEL", {"3"}), "SECONDS_LABEL");
}

TEST_F(LanguageDataTest, ShippedTableIsAnObjectOfTexts) {
  // Drops the fixture's table, so that Initialize loads the shipped one.
  engine::Engine::Reset();
  LogCapture log;
  LanguageData::Initialize();
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  ASSERT_TRUE(LanguageData::English);
  EXPECT_GT(LanguageData::English->size(), 0u);
  // A value that is not a string would count as missing and show its key to the player.
  for (const auto& [key, value] : LanguageData::English->items()) EXPECT_TRUE(value.is_string()) << key;
  EXPECT_EQ(LanguageData::GetLocalizedString("SECONDS_LABEL", {"12"}), "12 seconds");
}

class TextLocalizerTest : public LanguageDataTest {};

TEST_F(TextLocalizerTest, SetsItsLabelFromTheKeyWhenItStarts) {
  auto* g = engine::GameObject::Create("label");
  auto* label = g->AddComponent<engine::TextLabel>();
  label->setText("authored");
  auto* loc = g->AddComponent<TextLocalizer>();
  // The key is set after the component was added, which works because it is read only at the
  // start, in the first frame.
  loc->TextKey = "SECONDS_LABEL";
  EXPECT_EQ(label->text(), "authored");  // not before it starts
  engine::Engine::Frame(1.0 / 60);
  // The component passes no values, so the placeholder stays visible; code that has a value calls
  // GetLocalizedString itself.
  EXPECT_EQ(label->text(), "[1] seconds");
  EXPECT_EQ(TextLocalizer::GetLocalizedString("SECONDS_LABEL", {"5"}), "5 seconds");
}

TEST_F(TextLocalizerTest, EmptyKeyKeepsTheAuthoredTextAndNoLabelIsLeftAlone) {
  auto* g = engine::GameObject::Create("label");
  auto* label = g->AddComponent<engine::TextLabel>();
  label->setText("authored");
  g->AddComponent<TextLocalizer>();
  // Has a key but no label to write to, which must be neither an error nor a warning.
  engine::GameObject::Create("bare")->AddComponent<TextLocalizer>()->TextKey = "SECONDS_LABEL";
  LogCapture log;
  engine::Engine::Frame(1.0 / 60);
  EXPECT_EQ(label->text(), "authored");
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
