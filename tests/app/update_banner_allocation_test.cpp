// The character-update banner in the running game costs the heap nothing once it has shown: a request
// for another character with another (longer) message is queued, shown with the right name and
// message and shaped in the room its labels and the queue keep. With the game's card port the same
// character is posed again without being built anew; a character posed for the first time gets a
// new body, so the other-character case poses through a port that builds nothing.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "foundation/localization/language_data.h"
#include "screens/navigation/ui_screen_manager.h"
#include "screens/notifications/game_notifications.h"
#include "screens/notifications/game_update_notification_events.h"
#include "screens/ports.h"
#include "tests/app/game_boot.h"
#include "tests/engine/allocation_counter.h"
#include "tests/support/temp_data_dir.h"

namespace shamble {
namespace {

using engine::test_support::kPooledSequences;

// Poses nothing, counting the requests.
class CountedPoses : public DefaultScreensCardsPort {
 public:
  void PoseOnBanner(engine::GameObject&, Characters character, bool human) override {
    ++poses;
    last = character;
    lastHuman = human;
  }
  int poses = 0;
  Characters last = Characters::Civilian;
  bool lastHuman = false;
};

class UpdateBannerAllocations : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::BootPastTheTutorial(4.0);
    banner = UIScreenManager::GetGameUpdateControl();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->zombieName.get(), nullptr);
    ASSERT_NE(banner->description.get(), nullptr);
  }
  void TearDown() override { test_support::ShutTheGame(); }

  // Queues the banner and runs until both its labels have been shaped with the request's texts;
  // returns the allocations made from the request on, or -1 when it never showed.
  long Show(Characters character, bool human, const std::string& message) {
    engine::TextLabel* name = banner->zombieName.get();
    engine::TextLabel* description = banner->description.get();
    const long nameShapes = name->shapeCount(), descriptionShapes = description->shapeCount();
    engine::test_support::CountAllocations count;
    GameNotifications::AddMessage(character, human, message, GameNotificationType::CHARACTER_UPDATE);
    for (int frame = 0; frame < 10; ++frame) {
      engine::Engine::RunFrames(1);
      if (banner->IsPanelAnimating() && name->shapeCount() > nameShapes &&
          description->shapeCount() > descriptionShapes && !name->needsShaping() &&
          !description->needsShaping())
        return count.count();
    }
    return -1;
  }
  // Runs until the banner has slid out.
  bool Hide() {
    banner->OnForceHide();
    for (int frame = 0; frame < 240; ++frame) {
      if (!banner->gameObject()->activeSelf()) return true;
      engine::Engine::RunFrames(1);
    }
    return false;
  }
  // Shows the banner, expecting no allocation where sequences are pooled.
  void ShowWithoutAllocating(Characters character, bool human, const std::string& message) {
    const long allocations = Show(character, human, message);
    ASSERT_GE(allocations, 0) << "never shown";
    if (kPooledSequences) {
      EXPECT_EQ(allocations, 0);
    }
    ExpectShown(character, human, message);
  }
  void ExpectShown(Characters character, bool human, const std::string& message) {
    EXPECT_EQ(banner->zombieName->text(),
              LanguageData::GetLocalizedString(GameUpdateNotificationEvents::NameKey(character, human)));
    EXPECT_EQ(banner->description->text(), message);
  }

  engine::test_support::TempDataDir dir{"shamble-banner-allocations"};
  GameUpdateNotificationEvents* banner = nullptr;
};

TEST_F(UpdateBannerAllocations, ABannerForAnotherCharacterWithALongerMessageAllocatesNothing) {
  CountedPoses poses;
  ScreensPorts ports = screensPorts();
  ports.cards = &poses;
  ScopedScreensPorts scoped(ports);
  // The first banner wakes the panel.
  ASSERT_GE(Show(Characters::Grandma, false, "SURVIVE 3 WAVES IN ONE RUN"), 0);
  ASSERT_TRUE(Hide());
  // A name and its key longer than a short string holds, and a message on two lines.
  const std::string message = "HAVE 2 BODYBUILDERS IN YOUR CONGA LINE AND SURVIVE FOUR WAVES IN ONE RUN";
  ShowWithoutAllocating(Characters::VolleyballFemale, true, message);
  EXPECT_EQ(poses.poses, 2);
  EXPECT_EQ(poses.last, Characters::VolleyballFemale);
  EXPECT_TRUE(poses.lastHuman);
  EXPECT_TRUE(GameNotifications::Queue().empty());
  ASSERT_TRUE(Hide());
  // And back to a shorter one.
  ShowWithoutAllocating(Characters::Grandma, false, "RISEN");
}

TEST_F(UpdateBannerAllocations, TheSameCharacterPosedAgainByTheGameAllocatesNothing) {
  ASSERT_GE(Show(Characters::Grandma, false, "SURVIVE 3 WAVES IN ONE RUN"), 0);
  ASSERT_TRUE(Hide());
  const std::string message = "EAT 25 HUMANS IN ONE RUN WITHOUT LOSING A SINGLE ZOMBIE";
  ShowWithoutAllocating(Characters::Grandma, false, message);
}

}  // namespace
}  // namespace shamble
