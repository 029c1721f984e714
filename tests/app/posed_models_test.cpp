// Posed character models in the running game, with the shipped roster (whose bodies the game builds
// in code): the main screen's card, the character-update banner's slot and the coin miner dialog's
// row of hunters each hold an inert model on the "ZombieUI" layer after boot.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/layer_mask.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/presentation/animator.h"
#include "engine/ui/model_slot.h"
#include "engine/ui/ui_lookup.h"
#include "foundation/core/game_manager.h"
#include "line/body/human.h"
#include "line/body/humanoid.h"
#include "line/body/zombie.h"
#include "menus/collection/zombie_collection_screen.h"
#include "menus/posing/zombie_poser.h"
#include "menus/posing/zombie_treasure_view.h"
#include "progression/timed/trusted_clock.h"
#include "screens/menu/main_menu_events.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/game_update_notification_events.h"
#include "screens/popups/dialog.h"
#include "screens/popups/popup_manager.h"
#include "screens/timed/mining_ui.h"
#include "tests/app/game_boot.h"
#include "tests/support/offline_http.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using S = UIScreenManager;

// Each test gets a freshly booted game and shuts it down afterwards. The two static helpers hold
// the checks the tests share; a fatal ASSERT inside a helper ends only that helper, and the test
// that called it goes on.
class PosedModels : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetPrintToStderr(false);
    test_support::BootPastTheTutorial(4.0);
    // The tests look up objects of the main screen and its overlays straight away, so a boot that
    // has not reached it stops here: a fatal failure in SetUp keeps the test body from running.
    ASSERT_TRUE(S::IsOnMainScreen());
  }
  void TearDown() override {
    // The game is shut before printing is turned back on, so the lines logged during shutdown stay
    // off the standard error too.
    test_support::ShutTheGame();
    engine::Log::SetPrintToStderr(true);
  }
  // An inert body shown in an interface: no behaviour, no physics, all of it on "ZombieUI", the
  // zombie or the human body shown.
  static void ExpectInertUiModel(engine::GameObject* model, bool human) {
    ASSERT_NE(model, nullptr);
    auto* body = model->GetComponent<Humanoid>();
    ASSERT_NE(body, nullptr) << model->name();
    EXPECT_TRUE(body->IsInUI());
    EXPECT_FALSE(body->enabled());
    ASSERT_NE(body->zombie.get(), nullptr);
    ASSERT_NE(body->human.get(), nullptr);
    EXPECT_FALSE(body->zombie->enabled());
    EXPECT_FALSE(body->human->enabled());
    // One of the two bodies is hidden, so the search passes true to take in inactive objects as
    // well; otherwise the hidden body's colliders would go unchecked.
    for (engine::Collider* c : model->GetComponentsInChildren<engine::Collider>(true))
      EXPECT_FALSE(c->enabled());
    // Both bodies exist, but exactly one is active. With human = true the zombie's model must be
    // inactive and the human's active; with false it is the reverse.
    EXPECT_EQ(body->zombie->model->activeSelf(), !human);
    EXPECT_EQ(body->human->model->activeSelf(), human);
    const int ui = engine::LayerMask::NameToLayer("ZombieUI");
    EXPECT_EQ(model->layer(), ui);
    // The hidden body must be on the layer too, since a later switch of bodies would bring it into
    // view.
    for (engine::GameObject* part : {body->zombie->model.get(), body->human->model.get()})
      EXPECT_EQ(part->layer(), ui);
    // This holds only if every ancestor is active as well, so a model under a hidden holder fails
    // here even when its own flag is set.
    EXPECT_TRUE(model->activeInHierarchy());
  }
  static void ExpectPosed(ZombiePoser& poser) {
    auto* animator = poser.obj()->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    // The expected controller and pose are read from the poser itself, so the same check serves
    // any slot, whatever pose it was given.
    EXPECT_EQ(animator->controller(), poser.controller);
    EXPECT_EQ(animator->GetInteger("pose"), poser.pose);
    // The main screen holds the time scale at 0, where a pose running on scaled time would stand
    // still.
    EXPECT_EQ(animator->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
  }
};

TEST_F(PosedModels, TheMainScreenCardHoldsTheCurrentCharactersModel) {
  auto* menu = S::mainScreen->GetComponentInChildren<MainMenuEvents>(true);
  ASSERT_NE(menu, nullptr);
  ASSERT_NE(menu->model(), nullptr) << "the main screen shows its zombie";
  ExpectInertUiModel(menu->model(), false);
  auto* slot = menu->zombieHolder->GetComponent<engine::ModelSlot>();
  ASSERT_NE(slot, nullptr);
  // The slot must draw the very object the menu holds, not an equal copy, so the pointers are
  // compared.
  EXPECT_EQ(slot->model(), menu->model());
}

TEST_F(PosedModels, TheUpdateBannerPosesItsCharacterOnceWhicheverBodyItAsksFor) {
  engine::GameObject* toast = engine::UiLookup::Find(S::notchPositionObj.get(), "Toasts/QuestToast");
  ASSERT_NE(toast, nullptr);
  auto* banner = toast->GetComponent<GameUpdateNotificationEvents>();
  ASSERT_NE(banner, nullptr);
  engine::GameObject* slotObj = banner->zombiePoser.get();
  ASSERT_NE(slotObj, nullptr);
  auto* poser = slotObj->GetComponent<ZombiePoser>();
  ASSERT_NE(poser, nullptr);
  ASSERT_NE(poser->controller, nullptr) << "the slot's pose controller is authored";

  // The capture starts before the first update, so the two warning checks at the end cover both
  // banners.
  engine::LogCapture log;
  // The second argument chooses the body: true asks for the human one, false for the zombie.
  banner->UpdateInformation(Characters::Grandma, true, "Back on the beach");
  ASSERT_NE(poser->obj(), nullptr) << "the banner's slot holds a model";
  ExpectInertUiModel(poser->obj(), true);
  ExpectPosed(*poser);
  EXPECT_EQ(poser->obj()->GetComponent<Humanoid>()->MyType, Characters::Grandma);
  auto* slot = slotObj->GetComponent<engine::ModelSlot>();
  ASSERT_NE(slot, nullptr) << "the window draws it in the banner";
  EXPECT_EQ(slot->model(), poser->obj());
  EXPECT_FLOAT_EQ(poser->obj()->transform().localScale().x, poser->scale);

  // Two banners in one frame: one model, the zombie body this time.
  banner->UpdateInformation(Characters::Cop, false, "Risen");
  // No frame has run since the first update, so both requests fall in the same one. This frame
  // comes before the count so that a removal put off to the end of the frame has been carried out.
  engine::Engine::RunFrames(1);
  int models = 0;
  // Each comparison adds 0 or 1, so only direct children with a Humanoid count. If Grandma's model
  // stayed beside the Cop's, the sum would be 2.
  for (engine::GameObject* child : slotObj->children()) models += child->GetComponent<Humanoid>() != nullptr;
  EXPECT_EQ(models, 1);
  ExpectInertUiModel(poser->obj(), false);
  EXPECT_EQ(poser->obj()->GetComponent<Humanoid>()->MyType, Characters::Cop);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "[ZombiePoser]"));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Animator.SetInteger"));
}

TEST_F(PosedModels, TheMinerDialogShowsItsOnlyHunterEnlarged) {
  // The time server answers (the miner works only with it): the Civilian, the collection's only
  // owned member, goes hunting from the collection screen.
  engine::test_support::OfflineHttp::Install(engine::test_support::OfflineHttp::DatedNoContent());
  // Focus is dropped and regained only after the dated answer is installed. The clock then has up
  // to 300 frames, about 5 s at 60 a second, to receive it.
  engine::Engine::SetFocus(false);
  engine::Engine::RunFrames(1);
  engine::Engine::SetFocus(true);
  for (int i = 0; i < 300 && !TrustedClock::Received(); ++i) engine::Engine::RunFrames(1);
  ASSERT_TRUE(TrustedClock::Received());
  GameManager::Instance()->onButtonPressed("Collection");
  engine::Engine::RunSeconds(1.5);
  ASSERT_TRUE(S::IsOnZombipedia());
  // Whatever popups wait on the collection screen are closed one by one until none is active, so
  // that the active popup found later is the miner's dialog. The 0.6 s lets each one go before the
  // next lookup, which could otherwise return the same dialog.
  for (Dialog* top; (top = PopupManager::Instance()->ActivePopup());) {
    top->Close();
    engine::Engine::RunSeconds(0.6);
  }
  ZombieCollectionScreen* screen = ZombieCollectionScreen::instance.get();
  ASSERT_NE(screen, nullptr);

  screen->OnTreasureHuntDialogOpened();
  engine::Engine::RunSeconds(0.6);
  Dialog* dialog = PopupManager::Instance()->ActivePopup();
  ASSERT_NE(dialog, nullptr);
  auto* miner = dialog->GetComponent<MiningUI>();
  ASSERT_NE(miner, nullptr);
  EXPECT_FALSE(miner->waitingForTime());
  auto* row = miner->idleZombieView->GetComponent<ZombieTreasureView>();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(miner->idleZombieView->activeInHierarchy());
  EXPECT_FALSE(miner->finishedZombieView->activeSelf());
  // The second slot is read below to show that it stays empty, so the row needs at least two.
  ASSERT_GE(row->zombies.size(), 2u);
  auto* first = row->zombies[0]->GetComponent<ZombiePoser>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->obj(), nullptr) << "the hunter's slot holds a model";
  ExpectInertUiModel(first->obj(), false);
  ExpectPosed(*first);
  EXPECT_EQ(first->obj()->GetComponent<Humanoid>()->MyType, Characters::Civilian);
  // A lone hunter gets the row's own single scale, where the banner's model is compared with its
  // poser's scale.
  EXPECT_FLOAT_EQ(first->obj()->transform().localScale().x, ZombieTreasureView::kSingleScale);
  EXPECT_EQ(row->zombies[0]->GetComponent<engine::ModelSlot>()->model(), first->obj());
  EXPECT_EQ(row->zombies[1]->GetComponent<ZombiePoser>()->obj(), nullptr) << "one hunter, one model";
  dialog->Close();
  engine::Engine::RunSeconds(0.6);
}

}  // namespace
}  // namespace shamble
