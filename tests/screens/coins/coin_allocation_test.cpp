// Coin presentations allocate nothing once warmed up: a second flight of 16 coins and a second header
// roll-out run frame by frame while this program's allocation counter counts.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "screens/coins/coin_presentation.h"
#include "screens/coins/header_coin_rollout.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

using engine::test_support::kPooledSequences;

// Both presentations raise the same event when they finish, so a complete run of Present() brings
// this to 2.
int ended = 0;
void OnDone() {
  ++ended;
}

class CoinAllocationTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    EventManager::StartListening("OnPresentationDone", &OnDone);
    auto* root = engine::GameObject::Create("UICanvas");
    root->AddComponent<engine::Canvas>();
    auto* spawner = engine::GameObject::Create("CoinSpawner", root);
    spawner->AddComponent<engine::RectTransform>()->Stretch();
    flights = spawner->AddComponent<CoinPresentation>();
    auto* target = engine::GameObject::Create("hud_coin", spawner);
    target->AddComponent<engine::RectTransform>()->anchoredPosition = engine::Vector2{300, 800};
    flights->hud_coin = target;
    flights->header = target;
    auto* panel = engine::GameObject::Create("RewardPresentation", root);
    panel->AddComponent<engine::RectTransform>();
    auto* anim = panel->AddComponent<engine::Animator>();
    anim->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    anim->setController(HeaderCoinRollout::MakeRollController(0.25f, 0.25f));
    rollout = panel->AddComponent<HeaderCoinRollout>();
    rollout->rewardAmountText = panel->AddComponent<engine::TextLabel>();
    // The panel starts hidden; starting a roll-out has to wake it.
    panel->SetActive(false);
    ended = 0;
  }
  // Both presentations to their ends, frame by frame; the allocations made meanwhile when armed.
  long Present(bool armed) {
    flights->StartPresentation(16, {500, 500, 0}, false, true, [](bool) {});
    rollout->StartCoinReward(1000, [](bool) {});
    // Counting starts after both presentations have been started, so what the start calls allocate
    // is left out and just the frames are measured.
    engine::test_support::CountAllocations count;
    // The loop goes on while either presentation is busy or an end is still unheard, so the work
    // of finishing is measured too. The cap of 240 frames is 4 seconds and stops a stuck
    // presentation from hanging the test.
    for (int i = 0; i < 240 && (rollout->presenting() || !flights->flying().empty() || ended < 2); ++i)
      engine::Engine::Frame(1.0 / 60);
    return armed ? count.count() : 0;
  }
  CoinPresentation* flights = nullptr;
  HeaderCoinRollout* rollout = nullptr;
};

TEST_F(CoinAllocationTest, ASecondFlightAndRollOutAllocateNothing) {
  if (!kPooledSequences) GTEST_SKIP() << "sequences allocate in a sanitizer build";
  Present(false);
  // If the warm-up had not finished, the measured run would start on top of it and its numbers
  // would mean nothing.
  ASSERT_GE(ended, 2);
  // Without this reset the first run's two ends would satisfy both the loop's condition and the
  // last check.
  ended = 0;
  EXPECT_EQ(Present(true), 0);
  EXPECT_GE(ended, 2) << "both ran to their ends";
}

}  // namespace
}  // namespace shamble
