// Rollers and countdowns run every frame on screens that stay up for minutes: once warmed up they
// allocate nothing, and a label is written only when its number changes.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/ui/canvas.h"
#include "foundation/localization/language_data.h"
#include "screens/widgets/countdown.h"
#include "screens/widgets/ellipsis.h"
#include "screens/widgets/value_roller.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

using WidgetAllocations = engine::test_support::EngineTest;

TEST_F(WidgetAllocations, RollingCountingAndDotsAllocateNothingOnceWarmedUp) {
  engine::Resources::PutText("english", R"({"TIME_LEFT": "[1] s left", "SCORE": "Score [1]"})");
  LanguageData::Initialize();
  // On a canvas, so the interface's layout shapes the labels as it does on screen.
  auto* obj = engine::GameObject::Create("Widgets");
  obj->AddComponent<engine::Canvas>();
  auto* rollerLabel = engine::GameObject::Create("Score", obj)->AddComponent<engine::TextLabel>();
  auto* roller = obj->AddComponent<ValueRoller>();
  roller->label = rollerLabel;
  roller->textKey = "SCORE";
  roller->displayCode = "N0";
  auto* timerLabel = engine::GameObject::Create("Timer", obj)->AddComponent<engine::TextLabel>();
  auto* countdown = obj->AddComponent<Countdown>();
  countdown->timerLabel = timerLabel;
  countdown->timerTextKey = "TIME_LEFT";
  auto* dotsLabel = engine::GameObject::Create("Dots", obj)->AddComponent<engine::TextLabel>();
  auto* dots = obj->AddComponent<Ellipsis>();
  dots->label = dotsLabel;
  // Warm-up: the texts have had room for their longest form, the frame loop's lists are built.
  roller->setValue(999'999'999);
  countdown->SetTimer(99.0f);
  engine::Engine::RunSeconds(1.0);
  roller->setDisplayValue(0);
  roller->setValue(123'456'789);
  engine::Engine::RunSeconds(1.0);
  roller->setDisplayValue(0);
  long allocations = 0;
  {
    engine::test_support::CountAllocations count;
    roller->setValue(123'456'789);
    countdown->SetTimer(30.0f);
    engine::Engine::RunSeconds(2.0);
    allocations = count.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(rollerLabel->text(), "Score 123,456,789");
  EXPECT_EQ(timerLabel->text(), "28 s left");
  // An idle roller and an unchanged second leave their labels alone.
  rollerLabel->ForceMeshUpdate();
  const long shaped = rollerLabel->shapeCount();
  roller->setDisplayValue(123'456'789);
  engine::Engine::Frame(0.1);
  EXPECT_EQ(rollerLabel->shapeCount(), shaped);
  EXPECT_FALSE(rollerLabel->needsShaping());
}

}  // namespace
}  // namespace shamble
