// The number roller: jumps for small changes, eases over 0.7 s of real time otherwise, keeps its
// distance when jumped during a roll, and fires its threshold once the shown number passes it.
#include "screens/widgets/value_roller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "foundation/localization/language_data.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

class ValueRollerTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto* obj = engine::GameObject::Create("Roller");
    label = obj->AddComponent<engine::TextLabel>();
    roller = obj->AddComponent<ValueRoller>();
    roller->label = label;
  }
  static void Frame() { engine::Engine::Frame(1.0 / 60.0); }
  engine::TextLabel* label = nullptr;
  ValueRoller* roller = nullptr;
};

TEST_F(ValueRollerTest, AChangeOfOneJumpsAndALargerOneEasesOutToItsTargetOverSevenTenths) {
  roller->setDisplayValue(100);
  roller->setValue(101);
  EXPECT_EQ(label->text(), "101");
  EXPECT_EQ(roller->timer(), 0.0f);
  roller->setValue(201);
  EXPECT_EQ(label->text(), "101");  // the roll starts in the next frame
  std::vector<int> shown;
  for (int i = 0; i < 60 && roller->timer() > 0.0f; ++i) {
    Frame();
    shown.push_back(roller->DisplayValue());
  }
  ASSERT_EQ(shown.size(), 42u);  // 0.7 s of 1/60 s frames
  EXPECT_EQ(shown.back(), 201);
  EXPECT_EQ(label->text(), "201");
  // Fast at first, slower towards the end, never past the target.
  EXPECT_GT(shown[0] - 101, shown[41] - shown[40]);
  for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
  EXPECT_LE(*std::max_element(shown.begin(), shown.end()), 201);
}

TEST_F(ValueRollerTest, TheWidestRollsAndShiftsStayInRange) {
  constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  roller->displayCode = "N0";
  roller->setDisplayValue(lo);
  roller->setValue(hi);
  engine::Engine::RunSeconds(0.1);
  roller->setDisplayValue(lo);  // shifts the shown number down by the whole range: held at the bottom
  EXPECT_EQ(roller->DisplayValue(), lo);
  engine::Engine::RunSeconds(0.8);
  EXPECT_EQ(roller->DisplayValue(), lo);
  roller->setValue(hi);
  engine::Engine::RunSeconds(0.8);
  EXPECT_EQ(label->text(), "2,147,483,647");
}

TEST_F(ValueRollerTest, RollsGoOnInRealTimeWhileTheGameIsPaused) {
  engine::Time::setTimeScale(0.0f);
  roller->setValue(500);
  engine::Engine::RunSeconds(0.8);
  EXPECT_EQ(roller->DisplayValue(), 500);
}

TEST_F(ValueRollerTest, ANewTargetDuringARollStartsFromTheNumberShown) {
  roller->setValue(1000);
  engine::Engine::RunSeconds(0.2);
  const int mid = roller->DisplayValue();
  ASSERT_GT(mid, 0);
  ASSERT_LT(mid, 1000);
  roller->setValue(2000);
  EXPECT_EQ(roller->DisplayValue(), mid);
  EXPECT_FLOAT_EQ(roller->timer(), 0.7f);
  Frame();
  EXPECT_GT(roller->DisplayValue(), mid);
  engine::Engine::RunSeconds(0.75);
  EXPECT_EQ(roller->DisplayValue(), 2000);
}

TEST_F(ValueRollerTest, JumpingDuringARollKeepsTheDistanceToTheTargetAndRestartsTheRoll) {
  roller->setValue(1000);
  engine::Engine::RunSeconds(0.2);
  const int mid = roller->DisplayValue();
  roller->setDisplayValue(1500);  // the target moves by 500, and so does the shown number
  EXPECT_EQ(roller->Value(), 1500);
  EXPECT_EQ(roller->DisplayValue(), mid + 500);
  EXPECT_FLOAT_EQ(roller->timer(), 0.7f);
  engine::Engine::RunSeconds(0.75);
  EXPECT_EQ(roller->DisplayValue(), 1500);
  // Idle, it jumps.
  roller->setDisplayValue(7);
  EXPECT_EQ(label->text(), "7");
  EXPECT_EQ(roller->timer(), 0.0f);
}

TEST_F(ValueRollerTest, TheThresholdFiresOnceWhenTheShownNumberPassesItAndNeverOnTheWayDown) {
  int fired = 0;
  roller->setDisplayValue(100);
  // Armed at the number shown: nothing until it grows past it.
  roller->SetTriggerEvent(100, [&fired] { ++fired; });
  roller->setDisplayValue(100);
  EXPECT_EQ(fired, 0);
  // Armed at the target minus one, as the header does: it fires exactly when the target shows.
  roller->SetTriggerEvent(199, [&fired] { ++fired; });
  roller->setValue(200);
  while (roller->timer() > 0.0f) {
    EXPECT_EQ(fired, roller->DisplayValue() == 200 ? 1 : 0) << roller->DisplayValue();
    Frame();
  }
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(roller->HasTriggerEvent());
  roller->setValue(400);
  engine::Engine::RunSeconds(0.8);
  EXPECT_EQ(fired, 1) << "one-shot";
  // A roll down never passes a threshold above it.
  roller->SetTriggerEvent(450, [&fired] { ++fired; });
  roller->setValue(10);
  engine::Engine::RunSeconds(0.8);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(roller->HasTriggerEvent());
  // Without a label nothing shows and nothing fires.
  roller->label = nullptr;
  roller->setDisplayValue(1000);
  EXPECT_EQ(fired, 1);
}

TEST_F(ValueRollerTest, TheLabelShowsTheFormattedNumberWithItsPrefixOrInItsText) {
  engine::Resources::PutText("english", R"j({"SCORE_TEXT": "Score: [1] ([1])"})j");
  LanguageData::Initialize();
  struct Case {
    const char* code;
    const char* prefix;
    const char* key;
    int value;
    const char* text;
  };
  const Case cases[] = {
      {"N0", "", "", 1234567, "1,234,567"},
      {"", "", "", 1234567, "1234567"},
      {"N0", "x", "", -4200, "x-4,200"},
      {"N0", "ignored", "SCORE_TEXT", 9876, "Score: 9,876 (9,876)"},
      {"", "", "MISSING_KEY", 5, "MISSING_KEY"},
  };
  for (const Case& c : cases) {
    roller->displayCode = c.code;
    roller->prefix = c.prefix;
    roller->textKey = c.key;
    roller->setDisplayValue(c.value + 1);  // a new number, so the label is written again
    roller->setDisplayValue(c.value);
    EXPECT_EQ(label->text(), c.text) << c.code << " " << c.key;
  }
  // The manipulator changes the number shown, not the one rolled to.
  roller->textKey.clear();
  roller->displayCode.clear();
  roller->prefix.assign(1, 'x');
  roller->setValueManipulator([](int v) { return v * 2; });
  EXPECT_EQ(label->text(), "x10");
  EXPECT_EQ(roller->DisplayValue(), 5);
}

}  // namespace
}  // namespace shamble
