/*
 * Shows the popup for a coin reward and follows the amount from its label to the header's roll-out
 * and back to the popup's closing. SetUp builds the canvas with a header panel and registers
 * BuildPopup as the template, so Show() has something to create. The order under test is the
 * popup's appearance, the roll-out, the roll-out's OnPresentationDone, and then the popup's own
 * UpdateCurrency. A listener pair writes the event names into the fixture's list through a
 * file-wide pointer that is set for the length of one test.
 */
#include "screens/coins/generic_coin_presentation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/core/tags.h"
#include "engine/ui/ui.h"
#include "foundation/core/event_manager.h"
#include "screens/coins/header_coin_rollout.h"
#include "screens/popups/dialog.h"
#include "tests/support/engine_test.h"

namespace shamble {
namespace {

std::vector<std::string>* heard = nullptr;
void OnUpdateCurrency() {
  heard->push_back("UpdateCurrency");
}
void OnPresentationDone() {
  heard->push_back("OnPresentationDone");
}

void BuildPopup(engine::GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* box = engine::GameObject::Create("Dialog_Box", &root);
  box->AddComponent<engine::RectTransform>();
  root.AddComponent<Dialog>()->Content = box;
  auto* coin = engine::GameObject::Create("Coin", box);
  coin->AddComponent<engine::RectTransform>();
  auto* text = engine::GameObject::Create("Amount", box);
  text->AddComponent<engine::RectTransform>();
  auto* p = root.AddComponent<GenericCoinPresentation>();
  p->coinImage = coin->AddComponent<engine::Image>();
  p->amountText = text->AddComponent<engine::TextLabel>();
  // The entries rise by minimum. As the last one that fits is taken, another order would give
  // large amounts the wrong picture.
  p->list = {{"coin", 0}, {"pile", 99}, {"bag", 999}};
}

class GenericCoinPresentationTest : public engine::test_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    heard = &events;
    EventManager::StartListening("UpdateCurrency", &OnUpdateCurrency);
    EventManager::StartListening("OnPresentationDone", &OnPresentationDone);
    // Show() is given an amount and nothing else, so the popup has to find its canvas and the
    // header by itself. The names, the tag and the nesting built here are its only leads and must
    // not be changed lightly.
    auto* canvas = engine::GameObject::Create("UICanvas");
    engine::Tags::Assign(*canvas, "UICanvas");
    canvas->AddComponent<engine::Canvas>();
    auto* notch = engine::GameObject::Create("NotchPosition", canvas);
    notch->AddComponent<engine::RectTransform>()->Stretch();
    engine::GameObject::Create("PopUpContainer", notch)->AddComponent<engine::RectTransform>()->Stretch();
    auto* header = engine::GameObject::Create("Header", notch);
    header->AddComponent<engine::RectTransform>();
    auto* coins = engine::GameObject::Create("CoinsContainer", header);
    coins->AddComponent<engine::RectTransform>();
    auto* panel = engine::GameObject::Create("RewardPresentation", coins);
    panel->AddComponent<engine::RectTransform>();
    rollout = panel->AddComponent<HeaderCoinRollout>();
    // Hidden from the start, so the popup must be able to find and start a roll-out whose object
    // is inactive.
    panel->SetActive(false);
    engine::Templates::Register("GenericCoinPresentation", BuildPopup);
  }
  void TearDown() override {
    heard = nullptr;
    EngineTest::TearDown();
  }
  GenericCoinPresentation* Popup(Dialog* d) {
    return d->gameObject()->GetComponent<GenericCoinPresentation>();
  }

  std::vector<std::string> events;
  HeaderCoinRollout* rollout = nullptr;
};

TEST_F(GenericCoinPresentationTest, TheCoinPictureIsTheLastWhoseMinimumIsBelowTheAmount) {
  // The amounts sit on both sides of each minimum. The minimum must be strictly below the amount:
  // 99 still shows "coin" and 100 shows "pile", 999 still shows "pile" and 1000 shows "bag".
  struct Case {
    int amount;
    const char* sprite;
  } cases[] = {{1, "coin"}, {99, "coin"}, {100, "pile"}, {999, "pile"}, {1000, "bag"}};
  for (const Case& c : cases) {
    Dialog* d = GenericCoinPresentation::Show(c.amount);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Popup(d)->coinImage->sprite, c.sprite) << c.amount;
    engine::Object::Destroy(d->gameObject());
    // A frame after Destroy lets the old popup go before the next one is shown.
    engine::Engine::Frame(1.0 / 60);
  }
}

TEST_F(GenericCoinPresentationTest, PopsInHandsTheAmountToTheHeaderAndClosesWhenThatRollOutIsDone) {
  Dialog* d = GenericCoinPresentation::Show(1250);
  ASSERT_NE(d, nullptr);
  // The raw pointer is of no use once the popup has been destroyed; the Ref then turns false,
  // which is what the last check reads.
  engine::Ref<Dialog> dialog = d;
  EXPECT_EQ(Popup(d)->amountText->text(), "1,250");
  engine::Engine::RunSeconds(0.2);
  EXPECT_FALSE(rollout->presenting()) << "the roll-out starts 0.2 s after the coin has popped in";
  // 0.35 s in all by now, enough for the pop-in and the wait of 0.2 s after it.
  engine::Engine::RunSeconds(0.15);
  EXPECT_TRUE(rollout->presenting());
  // Another presentation's end is not this popup's.
  EventManager::TriggerEvent("OnPresentationDone");
  engine::Engine::RunFrames(2);
  EXPECT_NE(d->phase(), Dialog::Phase::Closing);
  // Drops the foreign end raised above, so it cannot be mistaken for the roll-out's own.
  events.clear();
  engine::Engine::RunSeconds(3);
  // With fewer than two entries the unsigned size() - 2 would wrap round and read outside the
  // vector. The roll-out also announces UpdateCurrency early on, perhaps before the clear, so just
  // the last two entries are fixed.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2], "OnPresentationDone") << "the roll-out's own end";
  EXPECT_EQ(events.back(), "UpdateCurrency") << "then the popup's announcement";
  EXPECT_FALSE(dialog) << "closed and gone";
}

TEST_F(GenericCoinPresentationTest, WithoutAHeaderTheRewardStillClosesThePopup) {
  engine::Object::Destroy(rollout->gameObject());
  engine::Engine::Frame(1.0 / 60);
  engine::Ref<Dialog> dialog = GenericCoinPresentation::Show(30);
  engine::Engine::RunSeconds(2);
  EXPECT_FALSE(dialog);
  // With no roll-out there is no OnPresentationDone to wait for; the popup closes by itself and
  // makes its one announcement.
  EXPECT_EQ(events, std::vector<std::string>{"UpdateCurrency"});
}

}  // namespace
}  // namespace shamble
