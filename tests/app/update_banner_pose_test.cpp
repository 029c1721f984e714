// The character-update banner in the running game poses its character through the screens' card
// port: the menus' ZombiePoser in the banner's slot, with the human or the zombie body asked for.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/ui_lookup.h"
#include "menus/posing/zombie_poser.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/game_update_notification_events.h"
#include "tests/app/game_boot.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

TEST(UpdateBannerPose, TheBannerPosesItsCharacterThroughTheCardPort) {
  engine::test_support::TempDataDir dir{"shamble-banner-pose"};
  test_support::BootPastTheTutorial(4.0);
  engine::GameObject* toast =
      engine::UiLookup::Find(UIScreenManager::notchPositionObj.get(), "Toasts/QuestToast");
  ASSERT_NE(toast, nullptr);
  auto* banner = toast->GetComponent<GameUpdateNotificationEvents>();
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(banner->zombiePoser.get(), nullptr);
  banner->UpdateInformation(Characters::Grandma, true, "Back on the beach");
  auto* poser = banner->zombiePoser->GetComponent<ZombiePoser>();
  ASSERT_NE(poser, nullptr) << "posed by the menus' poser";
  EXPECT_TRUE(poser->human);
  banner->UpdateInformation(Characters::Grandma, false, "Risen");
  EXPECT_FALSE(poser->human);
  EXPECT_EQ(banner->zombiePoser->GetComponents<ZombiePoser>().size(), 1u);
  test_support::ShutTheGame();
}

}  // namespace
}  // namespace shamble
